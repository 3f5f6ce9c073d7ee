"""Synthesises every sound effect of Vorpex Box into game/Sound/Effects/.

Each effect is a small recipe of tones, noise and filter sweeps; all randomness
is seeded so the files come out byte-identical on every run. Run with
/usr/bin/python3 tools/audio/effects.py from the repository root.
"""

import pathlib
import sys

import numpy as np

from dsp import (RATE, adsr, additive, exp_decay, fade_edges, midi_to_hz, noise,
                 normalise, phase_of, saw_amps, samples, soft_clip, spectral_filter,
                 square_amps, svf, timeline, write_wav)

OUT = pathlib.Path(__file__).resolve().parents[2] / "game" / "Sound" / "Effects"


def thump(duration, start_hz, end_hz, sweep_time, decay):
    """Pitched body of an impact: a sine falling from start_hz to end_hz."""
    t = timeline(duration)
    f = end_hz + (start_hz - end_hz) * exp_decay(t, sweep_time)
    return np.sin(phase_of(f, len(t))) * exp_decay(t, decay)


def burst(duration, seed, low, high, decay):
    t = timeline(duration)
    return spectral_filter(noise(len(t), seed), low, high) * exp_decay(t, decay)


def whoosh(duration, seed, f_from, f_to, q=1.5, peak_at=0.5):
    """Air rushing past: band noise whose centre sweeps while it swells and fades."""
    t = timeline(duration)
    x = noise(len(t), seed)
    centre = f_from * (f_to / f_from) ** (t / duration)
    body = svf(x, centre, q, "band")
    rise = np.clip(t / (duration * peak_at), 0, 1) ** 1.5
    fall = np.clip((duration - t) / (duration * (1 - peak_at)), 0, 1) ** 2
    return body * rise * fall


def place(dest, src, at):
    start = samples(at)
    end = min(len(dest), start + len(src))
    dest[start:end] += src[:end - start]
    return dest


def hit(seed, pitch):
    body = thump(0.28, 180 * pitch, 55 * pitch, 0.03, 0.07)
    smack = burst(0.28, seed, 700, 6000 * pitch, 0.02)
    crunch = burst(0.28, seed + 1, 200, 1200, 0.05)
    return soft_clip(body + 2.5 * smack + 1.2 * crunch, 2.5)


def punch(seed, pitch, swing):
    out = whoosh(0.22, seed, 500 * pitch, 2200 * pitch, 1.2, 0.6) * 0.8
    impact = hit(seed + 10, pitch * 1.2)[:samples(0.18)] * 0.8
    return place(out, impact, 0.22 * swing)


def heavy_whoosh(duration, seed, f_from, f_to):
    low = whoosh(duration, seed, f_from * 0.5, f_to * 0.5, 1.0, 0.55)
    return low + 0.6 * whoosh(duration, seed + 1, f_from, f_to, 2.0, 0.5)


def explosion(duration, seed, depth):
    t = timeline(duration)
    boom = thump(duration, 110 * depth, 32 * depth, 0.12, duration * 0.25)
    roar = spectral_filter(noise(len(t), seed), 30, 1400, 2) * exp_decay(t, duration * 0.22)
    crackle_src = noise(len(t), seed + 1)
    sparks = (np.random.default_rng(seed + 2).random(len(t)) > 0.9985).astype(float)
    crackle = spectral_filter(sparks * crackle_src, 1500, 7000) * exp_decay(t, duration * 0.3) * 6
    attack = burst(duration, seed + 3, 200, 9000, 0.02)
    return soft_clip(1.6 * boom + 1.4 * roar + crackle + attack, 2.0)


def tone(note, duration, amps, cutoff, attack=0.005, release=0.1, vibrato=0.0):
    n = samples(duration)
    t = np.arange(n) / RATE
    f = midi_to_hz(note) * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.2, 0, 1))
    return additive(f, n, amps, cutoff) * adsr(n, attack, release)


def bell(freq, duration, decay):
    """Metallic ring: inharmonic partials with shorter lives for higher ones."""
    t = timeline(duration)
    out = np.zeros(len(t))
    for ratio, amp in ((1.0, 1.0), (2.76, 0.5), (5.4, 0.3), (8.93, 0.15)):
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * exp_decay(t, decay / ratio ** 0.7)
    return out


def brass_chord(notes, duration, cutoff_peak):
    n = samples(duration)
    t = np.arange(n) / RATE
    cutoff = 400 + cutoff_peak * exp_decay(t, 0.25)
    out = np.zeros(n)
    for i, note in enumerate(notes):
        for detune in (-0.004, 0.004):
            f = midi_to_hz(note) * (1 + detune)
            out += additive(f, n, saw_amps(40), cutoff, start_phase=i * 1.3)
    return out * adsr(n, 0.01, duration * 0.6)


def attack_hit(variant):
    return hit(100 + variant * 7, (0.9, 1.0, 1.15)[variant])


def player_punch(side):
    return punch(200 + side, 1.0 if side == 0 else 1.12, 0.55)


def backhand():
    return punch(220, 0.85, 0.7)


def spin_throw():
    t = timeline(0.55)
    swirl = 0.6 + 0.4 * np.sin(2 * np.pi * 9 * t)
    return heavy_whoosh(0.55, 230, 300, 1800) * swirl


def spin_kick():
    out = np.zeros(samples(0.5))
    place(out, heavy_whoosh(0.22, 240, 400, 1400), 0.0)
    place(out, heavy_whoosh(0.24, 242, 500, 1900), 0.2)
    return place(out, hit(244, 0.95)[:samples(0.15)] * 0.7, 0.38)


def roundhouse():
    out = heavy_whoosh(0.38, 250, 250, 1100)
    return place(out, hit(252, 0.8)[:samples(0.2)], 0.3)


def dash():
    t = timeline(0.45)
    air = whoosh(0.45, 260, 700, 4500, 0.8, 0.35)
    step = thump(0.45, 120, 60, 0.02, 0.05) * 0.5
    return air + step * (t < 0.2)


def thug_punch():
    out = whoosh(0.2, 270, 300, 1200, 1.0, 0.6) * 0.6
    return place(out, hit(272, 0.75)[:samples(0.18)] * 1.1, 0.13)


def box_explode():
    out = explosion(2.6, 300, 0.8)
    for i, at in enumerate((0.15, 0.3, 0.42, 0.6, 0.75, 0.95)):
        place(out, hit(310 + i, 1.1 + 0.1 * (i % 3))[:samples(0.2)] * 0.35, at)
    return out


def bomb_explode():
    return explosion(1.6, 320, 1.0)


def bowling():
    t = timeline(2.0)
    roll = spectral_filter(noise(len(t), 330), 40, 300) * (0.5 + 0.5 * np.sin(2 * np.pi * 14 * t))
    roll *= np.clip(t / 0.5, 0, 1) * (t < 0.75)
    out = roll * 4.0
    place(out, thump(0.5, 150, 70, 0.02, 0.1) * 2.0, 0.75)
    rng = np.random.default_rng(331)
    for i in range(10):
        at = 0.76 + rng.random() * 0.35
        clack = bell(700 + rng.random() * 900, 0.5, 0.05) + burst(0.5, 340 + i, 1500, 8000, 0.008)
        place(out, clack * (0.5 + 0.4 * rng.random()), at)
    return out


def bomber_stinger():
    t = timeline(1.8)
    fall = 2400 * (600 / 2400) ** (np.clip(t / 0.9, 0, 1))
    whistle = np.sin(phase_of(fall, len(t))) * (t < 0.9) * 0.35
    out = fade_edges(whistle, 0.05, 0.0)
    place(out, explosion(0.9, 350, 1.1) * 0.8, 0.9)
    return place(out, brass_chord([57, 60, 64, 69], 0.9, 3000) * 0.12, 0.9)


def kungfu_stinger():
    out = np.zeros(samples(1.8))
    gong = bell(110, 1.8, 1.2) + 0.4 * bell(164, 1.8, 0.9)
    place(out, gong * 0.5, 0.0)
    flute = square_amps(10)
    for i, note in enumerate((81, 79, 76, 74, 76, 79, 81)):
        place(out, tone(note, 0.16, flute, 3000, release=0.05) * 0.35, 0.05 + i * 0.09)
    return place(out, tone(86, 0.7, flute, 3500, release=0.4, vibrato=0.01) * 0.35, 0.7)


def whirlwind_stinger():
    t = timeline(1.8)
    x = noise(len(t), 360)
    centre = 300 + 2500 * (0.5 + 0.5 * np.sin(2 * np.pi * (1.5 * t + 1.5 * t * t)))
    wind = svf(x, centre, 3.0, "band") * adsr(len(t), 0.3, 0.6) * 0.8
    out = wind
    arp = saw_amps(20)
    for i, note in enumerate((62, 66, 69, 74, 78, 81, 86)):
        place(out, tone(note, 0.25, arp, 4000, release=0.15) * 0.18, 0.15 + i * 0.1)
    return place(out, brass_chord([62, 66, 69, 74], 0.9, 4000) * 0.1, 0.85)


def menu_swish():
    return whoosh(0.16, 380, 1500, 6000, 1.5, 0.3)


def crowd():
    """Cheering crowd under a short choir 'hallelujah' chord."""
    t = timeline(2.8)
    n = len(t)
    rng = np.random.default_rng(390)
    voices = np.zeros(n)
    for v in range(24):
        formant = 500 + rng.random() * 1500
        swell = np.clip(np.sin(np.pi * np.clip((t - rng.random() * 0.4) / (1.6 + rng.random()), 0, 1)), 0, 1)
        warble = 1 + 0.5 * np.sin(2 * np.pi * (3 + rng.random() * 4) * t + rng.random() * 6)
        voices += spectral_filter(noise(n, 400 + v), formant * 0.6, formant * 1.4, 3) * swell * warble
    claps = np.zeros(n)
    for _ in range(90):
        at = rng.random() * 2.2
        place(claps, burst(0.05, int(rng.integers(1 << 30)), 800, 4000, 0.008) * (0.3 + rng.random()), at)
    choir = np.zeros(n)
    for note in (60, 64, 67, 72, 76):
        for detune in (-0.006, 0.0, 0.006):
            f = midi_to_hz(note) * (1 + detune) * (1 + 0.004 * np.sin(2 * np.pi * 5 * t + note))
            choir += additive(f, n, saw_amps(30), 1200 + 600 * (note % 2))
    held = samples(2.2)
    choir[:held] *= adsr(held, 0.15, 0.8)
    choir[held:] = 0.0
    return voices * 0.25 + claps * 0.6 + choir * 0.015


def escape_fanfare():
    """The player climbs out of the box: a quick rising arpeggio over a bright chord, and a
    bell on top, over in about a second and a half so the tally can follow."""
    out = np.zeros(samples(1.6))
    for i, note in enumerate((60, 64, 67, 72)):
        place(out, tone(note, 0.22, saw_amps(12), 2500, release=0.08) * 0.3, i * 0.08)
    place(out, brass_chord([60, 64, 67, 72], 1.2, 3500) * 0.14, 0.32)
    return place(out, bell(1046.5, 1.2, 0.6) * 0.25, 0.32)


def chain_click():
    t = timeline(0.06)
    tick = bell(2600, 0.06, 0.012) + burst(0.06, 410, 3000, 12000, 0.003)
    return tick * (t < 0.06)


def cha_ching():
    out = np.zeros(samples(1.1))
    clunk = thump(0.15, 300, 120, 0.01, 0.03) + burst(0.15, 420, 400, 3000, 0.015)
    place(out, clunk, 0.0)
    place(out, bell(1318, 1.0, 0.45) * 0.6, 0.12)
    return place(out, bell(1760, 0.9, 0.4) * 0.6, 0.22)


def thunder(seed, duration, crack_at):
    t = timeline(duration)
    rumble = spectral_filter(noise(len(t), seed), 20, 260, 3)
    rng = np.random.default_rng(seed + 1)
    swells = np.zeros(len(t))
    for _ in range(7):
        at, width = rng.random() * duration * 0.6, 0.1 + rng.random() * 0.5
        swells += np.exp(-((t - at - crack_at) / width) ** 2) * (0.5 + rng.random())
    body = rumble * (0.3 + swells) * np.clip((duration - t) / (duration * 0.6), 0, 1)
    crack = burst(duration, seed + 2, 300, 9000, 0.05) * (t >= 0) * 1.5
    out = np.zeros(len(t))
    place(out, crack, crack_at)
    return soft_clip(out + 3.0 * body, 1.5)


# (file name, recipe, peak in dBFS). Frequent small sounds sit lower so that
# clicks and swishes never shout over the fight.
EFFECTS = [
    ("AttackHit1.wav", lambda: attack_hit(0), -1.0),
    ("AttackHit2.wav", lambda: attack_hit(1), -1.0),
    ("AttackHit3.wav", lambda: attack_hit(2), -1.0),
    ("PlayerPunchL1.wav", lambda: player_punch(0), -3.0),
    ("PlayerPunchR1.wav", lambda: player_punch(1), -3.0),
    ("PlayerBackhandR1.wav", backhand, -3.0),
    ("PlayerSpinThrow1.wav", spin_throw, -3.0),
    ("PlayerSpinKick1.wav", spin_kick, -3.0),
    ("PlayerRoundhouseKick1.wav", roundhouse, -3.0),
    ("PlayerDash.wav", dash, -4.0),
    ("ThugPunch1.wav", thug_punch, -3.0),
    ("BoxExplode.wav", box_explode, -1.0),
    ("Explodey.wav", bomb_explode, -1.0),
    ("Bowling.wav", bowling, -1.0),
    ("mad_bomber.wav", bomber_stinger, -1.0),
    ("kungfu.wav", kungfu_stinger, -1.0),
    ("whirlwind.wav", whirlwind_stinger, -1.0),
    ("menuswish.wav", menu_swish, -6.0),
    ("hallelujah_crowd.wav", crowd, -1.0),
    ("chain_click.wav", chain_click, -6.0),
    ("cha_ching.wav", cha_ching, -2.0),
    ("escape_fanfare.wav", escape_fanfare, -2.0),
    ("thunder1.wav", lambda: thunder(500, 3.5, 0.0), -1.0),
    ("thunder2.wav", lambda: thunder(520, 4.0, 0.15), -1.0),
]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    only = set(sys.argv[1:])
    for name, recipe, peak in EFFECTS:
        if only and name not in only:
            continue
        write_wav(OUT / name, normalise(fade_edges(recipe()), peak))
        print("wrote", name)


if __name__ == "__main__":
    main()
