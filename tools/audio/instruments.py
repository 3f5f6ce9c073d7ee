"""The synthesised band that plays Vorpex Box's songs: drums, bass, pad, arpeggio, lead.

Each function renders one note or hit as a mono buffer. Songs repeat the same
notes many times, so every voice is cached by its arguments and rendered once.
"""

import functools

import numpy as np

from dsp import (RATE, adsr, additive, exp_decay, midi_to_hz, noise, phase_of, samples, seconds,
                 saw_amps, soft_clip, spectral_filter, square_amps)


@functools.lru_cache(maxsize=None)
def kick(punch=1.0):
    t = np.arange(samples(0.45)) / RATE
    f = 48 + 120 * exp_decay(t, 0.035)
    body = np.sin(phase_of(f, len(t))) * exp_decay(t, 0.18)
    click = spectral_filter(noise(len(t), 1), 1500, 8000) * exp_decay(t, 0.004)
    return soft_clip(body * punch + 0.35 * click, 1.0 + punch)


@functools.lru_cache(maxsize=None)
def snare():
    t = np.arange(samples(0.3)) / RATE
    tone = (np.sin(2 * np.pi * 185 * t) + 0.5 * np.sin(2 * np.pi * 330 * t)) * exp_decay(t, 0.05)
    rattle = spectral_filter(noise(len(t), 2), 1200, 9000) * exp_decay(t, 0.09)
    return 0.7 * tone + 0.9 * rattle


@functools.lru_cache(maxsize=None)
def clap():
    t = np.arange(samples(0.25)) / RATE
    src = spectral_filter(noise(len(t), 3), 900, 5000)
    env = sum(np.where(t >= d, exp_decay(np.maximum(t - d, 0), 0.006), 0) for d in (0.0, 0.011, 0.022))
    return src * (env + 0.6 * exp_decay(t, 0.07) * (t >= 0.022))


@functools.lru_cache(maxsize=None)
def hat(open_hat=False):
    t = np.arange(samples(0.35 if open_hat else 0.08)) / RATE
    metal = sum(np.sign(np.sin(2 * np.pi * f * t)) for f in (3140, 4530, 5870, 7210)) * 0.15
    x = spectral_filter(noise(len(t), 4) + metal, 7000, None, 3)
    return x * exp_decay(t, 0.12 if open_hat else 0.022)


@functools.lru_cache(maxsize=None)
def crash():
    t = np.arange(samples(2.0)) / RATE
    metal = sum(np.sign(np.sin(2 * np.pi * f * t)) for f in (2210, 3270, 4410, 5930, 6850)) * 0.2
    return spectral_filter(noise(len(t), 5) + metal, 4000, None, 2) * exp_decay(t, 0.55)


@functools.lru_cache(maxsize=None)
def tom(note):
    t = np.arange(samples(0.35)) / RATE
    f = midi_to_hz(note) * (1 + 0.6 * exp_decay(t, 0.03))
    return np.sin(phase_of(f, len(t))) * exp_decay(t, 0.12)


@functools.lru_cache(maxsize=None)
def bass(note, length, brightness=1.0, octave_square=False):
    """Saw bass with a plucked filter; length in samples of the held note."""
    n = length + samples(0.04)
    t = np.arange(n) / RATE
    cutoff = 180 + 1400 * brightness * exp_decay(t, 0.09)
    f = midi_to_hz(note)
    x = additive(f, n, saw_amps(60), cutoff, 2, 0.6)
    if octave_square:
        x += 0.35 * additive(2 * f, n, square_amps(30), cutoff * 1.5)
    x = soft_clip(1.4 * x, 1.5) + 0.5 * np.sin(phase_of(f, n))
    return x * adsr(n, 0.003, 0.04)


@functools.lru_cache(maxsize=None)
def pad(note, length, seed):
    """Soft chord voice: two slightly detuned saws, one per stereo side."""
    n = length + samples(0.35)
    t = np.arange(n) / RATE
    f = midi_to_hz(note)
    cutoff = 900 + 500 * np.sin(np.pi * np.clip(t / max(seconds(length), 0.1), 0, 1))
    env = adsr(n, 0.12, 0.35)
    left = additive(f * 0.997, n, saw_amps(40), cutoff, 2, start_phase=seed)
    right = additive(f * 1.003, n, saw_amps(40), cutoff, 2, start_phase=seed * 2.1)
    return np.stack([left * env, right * env], axis=1)


@functools.lru_cache(maxsize=None)
def pluck(note, brightness=1.0):
    n = samples(0.3)
    t = np.arange(n) / RATE
    cutoff = 500 + 4000 * brightness * exp_decay(t, 0.06)
    x = additive(midi_to_hz(note), n, square_amps(40), cutoff, 2, 0.5)
    return x * exp_decay(t, 0.09) * adsr(n, 0.002, 0.02)


@functools.lru_cache(maxsize=None)
def lead(note, length, timbre):
    """Singing lead: saw or square body with delayed vibrato; 'super' stacks detuned saws."""
    n = length + samples(0.08)
    t = np.arange(n) / RATE
    vibrato = 1 + 0.006 * np.sin(2 * np.pi * 5.6 * t) * np.clip((t - 0.15) / 0.2, 0, 1)
    f = midi_to_hz(note) * vibrato
    cutoff = 2500 + 2500 * exp_decay(t, 0.15)
    if timbre == "square":
        x = additive(f, n, square_amps(40), cutoff, 2)
    elif timbre == "super":
        x = sum(additive(f * d, n, saw_amps(40), cutoff, 2, start_phase=i)
                for i, d in enumerate((0.993, 1.0, 1.007))) / 2.0
        x = soft_clip(1.5 * x, 1.6)
    else:
        x = additive(f, n, saw_amps(40), cutoff, 2) + 0.3 * additive(f, n, square_amps(20), cutoff)
    return x * adsr(n, 0.008, 0.08)
