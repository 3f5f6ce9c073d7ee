"""Signal building blocks shared by Vorpex Box's sound-effect and music generators.

Everything works on float64 numpy arrays at 44100 Hz. Band-limited tones are
built additively (harmonic by harmonic) so that no filter loop is needed over a
whole song; the per-sample state-variable filter is kept for short effects.
"""

import wave

import numpy as np

RATE = 44100


def seconds(n_samples):
    return n_samples / RATE


def samples(duration):
    return int(round(duration * RATE))


def timeline(duration):
    return np.arange(samples(duration)) / RATE


def midi_to_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def exp_decay(t, time_constant):
    return np.exp(-t / time_constant)


def adsr(n, attack, release, sustain_samples=None):
    """Linear attack, flat hold and linear release; the whole thing lasts n samples."""
    env = np.ones(n)
    a = min(n, max(1, samples(attack)))
    env[:a] = np.linspace(0.0, 1.0, a, endpoint=False)
    r = min(n, max(1, samples(release)))
    env[n - r:] *= np.linspace(1.0, 0.0, r)
    if sustain_samples is not None and sustain_samples < n - r:
        env[sustain_samples:n - r] = 1.0
    return env


def phase_of(frequency, n):
    """Running phase in radians for a constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(frequency, dtype=float), (n,))
    return 2.0 * np.pi * np.cumsum(f) / RATE


def lowpass_gain(freq, cutoff, order=2, resonance=0.0):
    """Magnitude of a smooth lowpass at freq; resonance adds a bump at the cutoff."""
    ratio = freq / np.maximum(cutoff, 1.0)
    gain = 1.0 / np.sqrt(1.0 + ratio ** (2 * order))
    if resonance:
        gain = gain * (1.0 + resonance * np.exp(-((np.log(ratio + 1e-9)) ** 2) * 8.0))
    return gain


def additive(frequency, n, harmonic_amps, cutoff=None, order=2, resonance=0.0,
             start_phase=0.0):
    """Sum of harmonics k*f with amplitude harmonic_amps[k-1], skipping any above Nyquist.

    cutoff may be a constant or a per-sample array; it shapes each harmonic like
    a lowpass filter following the tone, which keeps bright sounds alias-free.
    """
    f = np.broadcast_to(np.asarray(frequency, dtype=float), (n,))
    phase = phase_of(f, n) + start_phase
    top = float(np.max(f))
    out = np.zeros(n)
    for k, amp in enumerate(harmonic_amps, start=1):
        if amp == 0.0:
            continue
        if k * top > RATE * 0.45:
            break
        partial = amp * np.sin(k * phase)
        if cutoff is not None:
            partial *= lowpass_gain(k * f, cutoff, order, resonance)
        out += partial
    return out


def saw_amps(count):
    return [1.0 / k for k in range(1, count + 1)]


def square_amps(count):
    return [(1.0 / k if k % 2 else 0.0) for k in range(1, count + 1)]


def triangle_amps(count):
    return [((-1) ** ((k - 1) // 2) / (k * k) if k % 2 else 0.0) for k in range(1, count + 1)]


def noise(n, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, n)


def spectral_filter(x, low=None, high=None, order=2):
    """Zero-phase band filter applied through the FFT of the whole buffer (circular)."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    gain = np.ones_like(f)
    if high is not None:
        gain *= 1.0 / np.sqrt(1.0 + (f / high) ** (2 * order))
    if low is not None:
        gain *= 1.0 / np.sqrt(1.0 + (low / np.maximum(f, 1e-3)) ** (2 * order))
    return np.fft.irfft(spectrum * gain, len(x))


def svf(x, cutoff, q=0.7, mode="low"):
    """State-variable filter with a per-sample cutoff, for sweeps in short effects."""
    n = len(x)
    fc = np.clip(np.broadcast_to(np.asarray(cutoff, dtype=float), (n,)), 10.0, RATE * 0.45)
    g = np.tan(np.pi * fc / RATE)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    out = np.empty(n)
    s1 = s2 = 0.0
    xs, a1s, a2s, a3s = x.tolist(), a1.tolist(), a2.tolist(), a3.tolist()
    for i in range(n):
        v3 = xs[i] - s2
        v1 = a1s[i] * s1 + a2s[i] * v3
        v2 = s2 + a2s[i] * s1 + a3s[i] * v3
        s1 = 2.0 * v1 - s1
        s2 = 2.0 * v2 - s2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1
        else:
            out[i] = xs[i] - k * v1 - v2
    return out


def soft_clip(x, drive=1.0):
    return np.tanh(drive * x) / np.tanh(drive)


def normalise(x, peak_db):
    peak = np.max(np.abs(x))
    return x if peak == 0 else x * (db_to_gain(peak_db) / peak)


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    """Short ramps so a one-shot never starts or stops on a step."""
    x = x.copy()
    a, b = samples(fade_in), samples(fade_out)
    if a:
        x[:a] *= np.linspace(0.0, 1.0, a)
    if b:
        x[-b:] *= np.linspace(1.0, 0.0, b)
    return x


def write_wav(path, x):
    """16-bit PCM, mono for a 1-D array, stereo for an (n, 2) array."""
    data = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as f:
        f.setnchannels(1 if data.ndim == 1 else 2)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(str(path), "rb") as f:
        channels, n = f.getnchannels(), f.getnframes()
        data = np.frombuffer(f.readframes(n), dtype="<i2").astype(float) / 32768.0
    return data.reshape(-1, channels) if channels > 1 else data
