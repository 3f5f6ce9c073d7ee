"""Measures Vorpex Box's sound files, since nobody on the build machine can listen.

For each WAV or OGG file given (default: everything under game/Sound/) it prints
length, peak and RMS level, the share of energy in low/mid/high bands, the
spectral centroid, and for songs the step across the loop seam compared with
the typical sample-to-sample step. OGG files are decoded with oggdec.
"""

import pathlib
import subprocess
import sys
import tempfile

import numpy as np

from dsp import RATE, read_wav

ROOT = pathlib.Path(__file__).resolve().parents[2] / "game" / "Sound"


def decode(path):
    if path.suffix.lower() != ".ogg":
        return read_wav(path)
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "decoded.wav"
        subprocess.run(["oggdec", "-Q", "-o", str(wav), str(path)], check=True)
        return read_wav(wav)


def db(value):
    return 20 * np.log10(max(value, 1e-12))


def band_shares(mono):
    power = np.abs(np.fft.rfft(mono)) ** 2
    f = np.fft.rfftfreq(len(mono), 1.0 / RATE)
    total = power.sum() or 1.0
    shares = [power[(f >= lo) & (f < hi)].sum() / total
              for lo, hi in ((0, 200), (200, 2000), (2000, RATE))]
    centroid = (power * f).sum() / total
    return shares, centroid


def seam_ratio(x):
    """Step from the last frame to the first, over the 99th percentile of steps."""
    steps = np.abs(np.diff(x, axis=0)).max(axis=-1) if x.ndim > 1 else np.abs(np.diff(x))
    seam = np.abs(x[0] - x[-1]).max()
    return seam / max(np.percentile(steps, 99), 1e-9)


def describe(path):
    x = decode(path)
    mono = x.mean(axis=1) if x.ndim > 1 else x
    peak = np.max(np.abs(x))
    shares, centroid = band_shares(mono)
    line = (f"{path.name:28s} {len(x) / RATE:7.2f} s  peak {db(peak):6.1f} dBFS  "
            f"rms {db(np.sqrt(np.mean(mono ** 2))):6.1f} dBFS  "
            f"low/mid/high {shares[0]:.2f}/{shares[1]:.2f}/{shares[2]:.2f}  "
            f"centroid {centroid:6.0f} Hz")
    if path.suffix.lower() == ".ogg":
        line += f"  seam {seam_ratio(x):.2f}"
    return line


def main():
    paths = [pathlib.Path(p) for p in sys.argv[1:]] or sorted(
        p for p in ROOT.rglob("*") if p.suffix.lower() in (".wav", ".ogg"))
    for path in paths:
        print(describe(path))


if __name__ == "__main__":
    main()
