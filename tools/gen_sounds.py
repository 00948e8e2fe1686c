#!/usr/bin/env python3
"""Writes the placeholder sound effects into assets/sounds/ as 16-bit mono WAV files.

Every sound is synthesised here from sine, square, triangle and seeded noise, so the output is
the same on every run and the files are ours (CC0, see assets/sounds/LICENSE.md).

    python3 tools/gen_sounds.py [OUTPUT_DIR]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
MAX_BYTES = 50 * 1024


def envelope(t, length, attack=0.005, release=0.03):
    """Linear attack and release so no sound starts or ends with a click."""
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(phase, shape):
    x = phase % 1.0
    if shape == "sine":
        return math.sin(2 * math.pi * x)
    if shape == "square":
        return 1.0 if x < 0.5 else -1.0
    if shape == "triangle":
        return 4 * x - 1 if x < 0.5 else 3 - 4 * x
    raise ValueError(shape)


def notes(sequence, shape, gap=0.0, decay=6.0):
    """sequence: [(frequency Hz, seconds)]; each note decays exponentially."""
    out = []
    for freq, dur in sequence:
        n = int(dur * RATE)
        phase = 0.0
        for i in range(n):
            t = i / RATE
            phase += freq / RATE
            out.append(0.5 * tone(phase, shape) * math.exp(-decay * t) * envelope(t, dur, 0.003, 0.02))
        out.extend([0.0] * int(gap * RATE))
    return out


def pop():
    length = 0.12
    out, phase = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        freq = 300 + 600 * math.exp(-t * 40)  # a quick downward chirp
        phase += freq / RATE
        out.append(0.8 * math.sin(2 * math.pi * phase) * math.exp(-t * 30) * envelope(t, length, 0.002, 0.01))
    return out


def click(rng):
    length = 0.04
    out, phase = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        phase += 2000 / RATE
        ping = 0.5 * math.sin(2 * math.pi * phase)
        noise = 0.4 * (rng.random() * 2 - 1)
        out.append((ping + noise) * math.exp(-t * 120) * envelope(t, length, 0.0005, 0.005))
    return out


def whoosh(rng):
    length = 0.6
    out, low = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        # Low-passed noise whose cutoff rises and falls with the swell.
        swell = math.sin(math.pi * t / length)
        alpha = 0.02 + 0.25 * swell
        low += alpha * ((rng.random() * 2 - 1) - low)
        out.append(1.6 * low * swell * envelope(t, length, 0.01, 0.05))
    return out


def coin():
    return notes([(988, 0.08), (1319, 0.27)], "square", decay=8.0)


def success():
    # C5 E5 G5, then a held C6.
    return notes([(523, 0.12), (659, 0.12), (784, 0.12), (1047, 0.5)], "triangle", decay=3.0)


def fail():
    out = []
    for freq, dur in [(392, 0.2), (311, 0.45)]:
        n = int(dur * RATE)
        phase = 0.0
        for i in range(n):
            t = i / RATE
            phase += freq * (1 + 0.01 * math.sin(2 * math.pi * 6 * t)) / RATE  # a little wobble
            out.append(0.45 * tone(phase, "triangle") * math.exp(-2.5 * t) * envelope(t, dur, 0.005, 0.04))
    return out


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    size = os.path.getsize(path)
    if size >= MAX_BYTES:
        raise SystemExit(f"{path}: {size} bytes, over the {MAX_BYTES} byte budget")
    print(f"{path}: {len(samples) / RATE:.3f} s, {size} bytes")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(20240611)
    sounds = {
        "pop": pop(),
        "click": click(rng),
        "whoosh": whoosh(rng),
        "coin": coin(),
        "success": success(),
        "fail": fail(),
    }
    for name, samples in sounds.items():
        write(os.path.join(out_dir, name + ".wav"), samples)


if __name__ == "__main__":
    main()
