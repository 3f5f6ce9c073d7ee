"""Arranges and mixes one Vorpex Box song from its sections into a seamless stereo loop.

A song is a list of sections; each section names its chords (one per bar), the
drum and bass patterns, and whether pad, arpeggio and lead play. Every bus is
mixed circularly, so note tails, echoes and reverb that run past the last bar
land on the first one and the loop point cannot be heard.
"""

from dataclasses import dataclass, field

import numpy as np

import instruments as inst
from dsp import RATE, noise, normalise, soft_clip, spectral_filter

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "sus": (0, 5, 7)}

# Drum patterns over one bar of sixteen steps: x = hit, o = softer hit.
DRUMS = {
    "half": {"kick": "x.........x.....", "snare": "........x.......", "hat": "x.x.x.x.x.x.x.x."},
    "rock": {"kick": "x.....x.x.....x.", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x.",
             "open": "..............x."},
    "disco": {"kick": "x...x...x...x...", "clap": "....x.......x...", "hat": "..x...x...x...x.",
              "open": "..x...x...x...x."},
    "bounce": {"kick": "x..x..x...x..x..", "clap": "....x.......x...", "hat": "xoxoxoxoxoxoxoxo"},
    "drive": {"kick": "x...x...x...x.x.", "snare": "....x..o....x..o", "hat": "xoxoxoxoxoxoxoxo",
              "open": "..x...x...x...x."},
    "hats": {"hat": "x.x.x.x.x.x.x.x."},
}
FILL = {"snare": "........xoxoxxxx", "tom": "............x.x."}

# Bass patterns: (step, length in steps, interval above the chord root).
BASS = {
    "roots": [(0, 16, 0)],
    "eighths": [(s, 2, 12 if s == 14 else 0) for s in range(0, 16, 2)],
    "offbeat": [(s, 2, 0) for s in range(2, 16, 4)] + [(0, 1, 0), (8, 1, 0)],
    "funk": [(0, 3, 0), (3, 1, 12), (6, 2, 0), (10, 2, 7), (12, 1, 12), (14, 2, 10)],
    "gallop": [(s, 1, 12 if s % 8 == 6 else 0) for s in range(16) if s % 4 != 1],
}


@dataclass
class Section:
    chords: list
    drums: str = None
    bass: str = None
    pad: bool = False
    arp: str = None
    melody: str = None
    lead_octave: bool = False
    fill: bool = False
    crash: bool = False
    pump: float = 0.0


@dataclass
class Song:
    name: str
    bpm: float
    sections: list
    lead_timbre: str = "saw"
    bass_brightness: float = 1.0
    bass_octave: bool = False
    kick_punch: float = 1.0
    mix: dict = field(default_factory=dict)


def note_number(name):
    """'C#5' -> 73, 'Bb4' -> 70 (C4 is 60)."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pitch + 12 * (int(rest) + 1)


def chord_notes(symbol):
    """'F#m' -> pitch classes of the chord, root first."""
    root_len = 2 if len(symbol) > 1 and symbol[1] in "#b" else 1
    root = note_number(symbol[:root_len] + "0") % 12
    return [(root + i) % 12 for i in CHORD_SHAPES[symbol[root_len:]]]


def in_range(pitch_class, low):
    return low + (pitch_class - low) % 12


def parse_melody(text):
    """Bars split by '|', eight tokens per bar; '.' holds, '-' rests, 'A/B' two sixteenths.

    Returns (start step, length in steps, midi note) for each note.
    """
    notes, step = [], 0
    for bar in text.split("|"):
        tokens = bar.split()
        assert len(tokens) == 8, f"bar needs eight eighths: {bar!r}"
        for token in tokens:
            if token == ".":
                if notes and notes[-1][0] + notes[-1][1] == step:
                    notes[-1][1] += 2
            elif token != "-":
                parts = token.split("/")
                for i, part in enumerate(parts):
                    notes.append([step + i * (2 // len(parts)), 2 // len(parts), note_number(part)])
            step += 2
    return notes


class Mixer:
    """Stereo buses of the whole loop; writes wrap around the end."""

    def __init__(self, song):
        self.song = song
        self.step_len = 60.0 / song.bpm / 4.0 * RATE
        self.bars = sum(len(s.chords) for s in song.sections)
        self.length = int(round(self.bars * 16 * self.step_len))
        self.buses = {name: np.zeros((self.length, 2))
                      for name in ("drums", "bass", "pad", "arp", "lead", "reverb")}
        self.kick_times = []

    def at(self, step):
        return int(round(step * self.step_len))

    def add(self, bus, sound, step, gain=1.0, pan=0.0, reverb=0.0):
        if sound.ndim == 1:
            sound = np.stack([sound * (1 - pan) ** 0.5, sound * (1 + pan) ** 0.5], axis=1) / 2 ** 0.5
        idx = (self.at(step) + np.arange(len(sound))) % self.length
        self.buses[bus][idx] += sound * gain
        if reverb:
            self.buses["reverb"][idx] += sound * gain * reverb


def play_drums(mix, section, bar_step, last_bar):
    pattern = dict(DRUMS[section.drums])
    if section.fill and last_bar:
        pattern.update(FILL)
    voices = {"kick": (lambda: inst.kick(mix.song.kick_punch), 1.0, 0.0, 0.0),
              "snare": (inst.snare, 0.55, 0.05, 0.25),
              "clap": (inst.clap, 0.5, -0.05, 0.25),
              "hat": (inst.hat, 0.3, 0.3, 0.05),
              "open": (lambda: inst.hat(True), 0.25, 0.3, 0.1),
              "tom": (lambda: inst.tom(45), 0.6, -0.3, 0.2)}
    for voice, hits in pattern.items():
        make, gain, pan, verb = voices[voice]
        for s, mark in enumerate(hits):
            if mark == ".":
                continue
            velocity = 1.0 if mark == "x" else 0.55
            mix.add("drums", make(), bar_step + s, gain * velocity, pan, verb)
            if voice == "kick":
                mix.kick_times.append(mix.at(bar_step + s))


def play_bar(mix, section, chord, bar_step, last_bar, voicing):
    song = mix.song
    if section.drums:
        play_drums(mix, section, bar_step, last_bar)
    if section.crash and bar_step == section.first_step:
        mix.add("drums", inst.crash(), bar_step, 0.25, -0.2, 0.3)
    root = chord[0]
    if section.bass:
        for s, length, interval in BASS[section.bass]:
            note = in_range(root, 33) + interval
            sound = inst.bass(note, mix.at(length), song.bass_brightness, song.bass_octave)
            mix.add("bass", sound, bar_step + s, 0.5)
    if section.pad:
        for i, note in enumerate(voicing):
            mix.add("pad", inst.pad(note, mix.at(16), i), bar_step, 0.1, 0.0, 0.5)
    if section.arp:
        tones = sorted(in_range(pc, 64) for pc in chord[:3])
        order = tones + [tones[0] + 12] + tones[::-1][1:]
        rate = 1 if section.arp == "sixteenths" else 2
        for i, s in enumerate(range(0, 16, rate)):
            pan = 0.5 if i % 2 else -0.5
            mix.add("arp", inst.pluck(order[i % len(order)]), bar_step + s, 0.16, pan, 0.3)


def voice_lead(chords):
    """Close voicings kept in one octave window so the pad moves smoothly."""
    return [sorted(in_range(pc, 55) for pc in chord) for chord in chords]


def play_lead(mix, section, start_step):
    for step, length, note in parse_melody(section.melody):
        sound = inst.lead(note, mix.at(length) - 1, mix.song.lead_timbre)
        mix.add("lead", sound, start_step + step, 0.28, 0.0, 0.25)
        if section.lead_octave:
            low = inst.lead(note - 12, mix.at(length) - 1, mix.song.lead_timbre)
            mix.add("lead", low, start_step + step, 0.13, 0.0, 0.15)


def pump_envelope(mix, depth_per_sample):
    """Duck the sustained parts after each kick: the breathing of dance music."""
    train = np.zeros(mix.length)
    train[np.array(mix.kick_times, dtype=int) % mix.length] = 1.0
    t = np.arange(mix.length) / RATE
    kernel = np.exp(-t / 0.09)
    kernel[t > 0.4] = 0.0
    curve = np.fft.irfft(np.fft.rfft(train) * np.fft.rfft(kernel), mix.length)
    return 1.0 - depth_per_sample * np.clip(curve, 0, 1)


def circular_echo(x, delay, feedback, repeats):
    out = x.copy()
    for i in range(1, repeats + 1):
        echo = np.roll(x, i * delay, axis=0) * feedback ** i
        out += echo[:, ::-1] if i % 2 else echo
    return out


def circular_reverb(x, seconds, seed):
    n = len(x)
    t = np.arange(int(seconds * RATE)) / RATE
    out = np.empty_like(x)
    for ch in range(2):
        ir = np.zeros(n)
        tail = noise(len(t), seed + ch) * np.exp(-t / (seconds / 6.9))
        ir[:len(t)] = spectral_filter(tail, 200, 6000)
        ir /= np.sqrt(np.sum(ir ** 2))
        out[:, ch] = np.fft.irfft(np.fft.rfft(x[:, ch]) * np.fft.rfft(ir), n)
    return out


def render(song):
    mix = Mixer(song)
    step = 0
    pump = np.zeros(mix.length)
    for section in song.sections:
        section.first_step = step
        chords = [chord_notes(c) for c in section.chords]
        voicings = voice_lead(chords)
        for bar, chord in enumerate(chords):
            play_bar(mix, section, chord, step + bar * 16, bar == len(chords) - 1, voicings[bar])
        if section.melody:
            play_lead(mix, section, step)
        end = step + len(chords) * 16
        pump[mix.at(step):mix.at(end)] = section.pump
        step = end
    ducking = pump_envelope(mix, pump)[:, None]
    level = dict(drums=1.0, bass=1.0, pad=1.0, arp=1.0, lead=1.0, reverb=1.0)
    level.update(song.mix)
    delay = mix.at(3)
    lead = circular_echo(mix.buses["lead"], delay, 0.3, 4)
    wet = circular_reverb(mix.buses["reverb"], 2.2, 77)
    master = (mix.buses["drums"] * level["drums"] + mix.buses["bass"] * level["bass"]
              + (mix.buses["pad"] * level["pad"] + mix.buses["arp"] * level["arp"]) * ducking
              + lead * level["lead"] + wet * level["reverb"])
    for ch in range(2):
        master[:, ch] = spectral_filter(master[:, ch], 28, None, 2)
    master = soft_clip(normalise(master, 0.0) * 1.1, 1.3)
    return normalise(master, -1.5)
