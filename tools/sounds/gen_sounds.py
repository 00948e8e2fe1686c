#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/Sounds/ (16-bit mono WAV, 22 050 Hz).

    python3 tools/sounds/gen_sounds.py            write the clips and print their table
    python3 tools/sounds/gen_sounds.py --check    fail when a committed clip differs (CTest)
    python3 tools/sounds/gen_sounds.py --table    print the table only

One clip per effect ("FX/<NAME>.wav", NAME as the effect is named in the game), the diamond's hit
("DiamondHit.wav") and the music loop ("Music/MainLoop.wav"). Everything is built here from
oscillators, filters and seeded noise: no recordings, no samples of anyone else's (CC0, see
assets/Sounds/LICENSE.md).

Same bytes on every machine: the samples are computed with +, -, *, / and sqrt only, which IEEE 754
rounds the same everywhere, added in a fixed order (never the built-in sum(), whose rounding
changed between Python versions); sine and exp are our own polynomials rather than the C
library's, whose last bits differ between platforms; the noise is an integer xorshift; and the
final samples are rounded with floor(x + 0.5) and packed little-endian.

Loudness: "gated RMS", the mean power of the 20 ms blocks that lie within 30 dB of the clip's
loudest block (the silent tail of a decaying sound does not count). Every effect is scaled to
EFFECT_LOUDNESS_DB and the loop to MUSIC_LOUDNESS_DB; a clip whose peak would pass PEAK_LIMIT_DB is
gently saturated until it fits. The run fails if a peak or the spread of the effects' loudness
is out of bounds.
"""
import argparse
import math
import struct
import sys
from pathlib import Path

RATE = 22050
EFFECT_LOUDNESS_DB = -17.0
MUSIC_LOUDNESS_DB = -19.0
PEAK_LIMIT_DB = -1.0
MAX_EFFECT_SPREAD_DB = 3.0

# 10^(dB/20) for the three levels above, written out so no library power function is involved.
EFFECT_LOUDNESS = 0.14125375446227545
MUSIC_LOUDNESS = 0.11220184543019636
PEAK_LIMIT = 0.8912509381337456
PEAK_CEILING = 0.87  # what the saturation aims for, a little under the limit

TAU = 6.283185307179586
LN2 = 0.6931471805599453

# [SECTION] Deterministic arithmetic


def _sin_poly(cycles):
    """sin(2*pi*cycles) for any real cycles, from a Taylor series on a quarter period."""
    x = cycles - math.floor(cycles)
    if x >= 0.5:
        x -= 1.0
    if x > 0.25:
        x = 0.5 - x
    elif x < -0.25:
        x = -0.5 - x
    t = x * TAU
    t2 = t * t
    return t * (1.0 + t2 * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040 + t2 * (
        1.0 / 362880 + t2 * (-1.0 / 39916800 + t2 * (1.0 / 6227020800 - t2 / 1307674368000)))))))


def fexp(x):
    """e^x: 2^k by ldexp (exact) times a Taylor series on |r| <= ln2 / 2."""
    k = math.floor(x / LN2 + 0.5)
    r = x - k * LN2
    p = 1.0
    term = 1.0
    for n in range(1, 14):
        term = term * r / n
        p += term
    return math.ldexp(p, int(k))


def midi(note):
    """Equal temperament, A4 = 440 Hz = note 69."""
    return 440.0 * fexp((note - 69) * LN2 / 12.0)


TABLE_SIZE = 4096
SINE = [_sin_poly(i / TABLE_SIZE) for i in range(TABLE_SIZE + 1)]
SINE_STEP = [SINE[i + 1] - SINE[i] for i in range(TABLE_SIZE)] + [0.0]


def plain_sum(values):
    """Left-to-right float addition. The built-in sum() compensates rounding on newer Pythons, which
    would change the last bits, and so the bytes, from one Python to the next."""
    total = 0.0
    for v in values:
        total += v
    return total


def sine(cycles):
    p = (cycles - math.floor(cycles)) * TABLE_SIZE
    i = int(p)
    return SINE[i] + (p - i) * SINE_STEP[i]


class Noise:
    """xorshift32: white noise in [-1, 1), the same sequence for a seed everywhere."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 1) & 0xFFFFFFFF or 1

    def next(self):
        s = self.state
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.state = s
        return s / 2147483648.0 - 1.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() * 0.5 + 0.5)

    def block(self, n):
        return [self.next() for _ in range(n)]


# [SECTION] Building blocks: every signal is a list of floats at RATE


def samples(seconds):
    return int(seconds * RATE + 0.5)


def silence(seconds):
    return [0.0] * samples(seconds)


def mix(dst, src, at_seconds=0.0, gain=1.0):
    """Adds src into dst from at_seconds on, growing dst when src runs past its end."""
    start = samples(at_seconds)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    dst[start:end] = [d + gain * v for d, v in zip(dst[start:end], src)]
    return dst


def envelope(points, n):
    """Piecewise-linear gain through (seconds, level) points; holds the last level."""
    out = [0.0] * n
    pts = [(samples(t), v) for t, v in points]
    for (i0, v0), (i1, v1) in zip(pts, pts[1:]):
        span = max(1, i1 - i0)
        for i in range(max(0, i0), min(n, i1)):
            out[i] = v0 + (v1 - v0) * (i - i0) / span
    last_i, last_v = pts[-1]
    for i in range(max(0, last_i), n):
        out[i] = last_v
    return out


def shape(sig, points):
    env = envelope(points, len(sig))
    return [s * e for s, e in zip(sig, env)]


def fade(sig, attack=0.002, release=0.01):
    """Short linear ramps at both ends, so no clip starts or stops with a click."""
    n = len(sig)
    a = max(1, samples(attack))
    r = max(1, samples(release))
    out = list(sig)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(r, n)):
        out[n - 1 - i] *= i / r
    return out


def decay_curve(n, per_second):
    """e^(-per_second * t), by a running product."""
    k = fexp(-per_second / RATE)
    out = [0.0] * n
    e = 1.0
    for i in range(n):
        out[i] = e
        e *= k
    return out


def glide(n, start_hz, end_hz, per_second):
    """A pitch that falls (or rises) exponentially from start_hz towards end_hz."""
    return [end_hz + (start_hz - end_hz) * e for e in decay_curve(n, per_second)]


_WAVE_TABLES = {}


def _wave_table(wave, harmonics):
    """One period of a band-limited wave from its first `harmonics` harmonics."""
    key = (wave, harmonics)
    if key not in _WAVE_TABLES:
        if wave == "saw":
            weights, norm = [(k, 1.0 / k) for k in range(1, harmonics + 1)], 0.55
        elif wave == "square":
            weights, norm = [(k, 1.0 / k) for k in range(1, harmonics + 1, 2)], 0.78
        elif wave == "tri":
            weights = [(k, (1.0 if (k // 2) % 2 == 0 else -1.0) / (k * k)) for k in range(1, harmonics + 1, 2)]
            norm = 0.81
        else:
            raise ValueError(wave)
        table = [norm * plain_sum(w * SINE[(k * j) % TABLE_SIZE] for k, w in weights) for j in range(TABLE_SIZE)]
        table.append(table[0])
        _WAVE_TABLES[key] = (table, [table[j + 1] - table[j] for j in range(TABLE_SIZE)] + [0.0])
    return _WAVE_TABLES[key]


def osc(freqs, wave="sine", phase=0.0):
    """An oscillator following one frequency per sample. 'saw', 'square' and 'tri' are band limited
    (harmonics under 0.45 * RATE at the highest frequency asked for) so high notes do not alias."""
    if wave == "sine":
        table, step = SINE, SINE_STEP
    else:
        top = max(freqs) if freqs else 1.0
        table, step = _wave_table(wave, max(1, min(32, int(0.45 * RATE / max(top, 1.0)))))
    out = [0.0] * len(freqs)
    ph = phase - math.floor(phase)
    for i, f in enumerate(freqs):
        p = ph * TABLE_SIZE
        j = int(p)
        out[i] = table[j] + (p - j) * step[j]
        ph += f / RATE
        if ph >= 1.0:
            ph -= 1.0
    return out


def tone(seconds, hz, wave="sine"):
    return osc([hz] * samples(seconds), wave)


def partials(seconds, hz, parts, attack=0.002):
    """Additive voice: parts are (ratio, level, decay per second). Bells, marimbas, glass, metal.
    Each partial is a damped resonator, y[n] = 2 r cos(w) y[n-1] - r^2 y[n-2], which is
    level * r^n * sin(w n) with two multiplications a sample; it stops once under -100 dB."""
    n = samples(seconds)
    out = [0.0] * n
    for ratio, level, per_second in parts:
        f = hz * ratio
        if f >= 0.45 * RATE or level == 0.0:
            continue
        w = f / RATE
        r = fexp(-per_second / RATE)
        c1 = 2.0 * r * sine(w + 0.25)
        c2 = -r * r
        y0 = 0.0
        y1 = level * r * sine(w)
        audible = n if per_second <= 0.0 else min(n, samples(11.5129 / per_second))
        for i in range(1, audible):
            out[i] += y1
            y0, y1 = y1, c1 * y1 + c2 * y0
    return fade(out, attack, 0.01)


def lowpass(sig, cutoff_hz):
    """One pole; cutoff may be a number or one value per sample."""
    out = [0.0] * len(sig)
    y = 0.0
    if isinstance(cutoff_hz, (int, float)):
        a = 1.0 - fexp(-TAU * cutoff_hz / RATE)
        for i, x in enumerate(sig):
            y += a * (x - y)
            out[i] = y
        return out
    for i, x in enumerate(sig):
        c = TAU * cutoff_hz[i] / RATE
        y += c * (1.0 - c * (0.5 - c * (1.0 / 6 - c / 24))) * (x - y)  # 1 - e^-c, to a few digits
        out[i] = y
    return out


def lowpass2(sig, cutoff_hz):
    """Two poles (12 dB an octave): noise that should sound dark, not hiss."""
    return lowpass(lowpass(sig, cutoff_hz), cutoff_hz)


def highpass(sig, cutoff_hz):
    low = lowpass(sig, cutoff_hz)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig, centre_hz, q=2.0, passes=2):
    """State-variable filter (Chamberlin), unity gain at the centre; centre may be a number or one
    value per sample. Keep centres under RATE / 6, where this filter stays stable. Two passes by
    default: one alone leaves too much hiss far from the centre."""
    for _ in range(passes - 1):
        sig = bandpass(sig, centre_hz, q, 1)
    out = [0.0] * len(sig)
    low = band = 0.0
    damp = 1.0 / q
    fixed = isinstance(centre_hz, (int, float))
    f = 2.0 * sine(centre_hz / (2.0 * RATE)) if fixed else 0.0
    for i, x in enumerate(sig):
        if not fixed:
            f = 2.0 * sine(centre_hz[i] / (2.0 * RATE))
        low += f * band
        high = x - low - damp * band
        band += f * high
        out[i] = damp * band
    return out


def saturate(sig, drive):
    """Soft clip with a rational tanh (exact arithmetic), for warmth and for peaks."""
    out = []
    for s in sig:
        x = s * drive
        if x > 3.0:
            x = 3.0
        elif x < -3.0:
            x = -3.0
        out.append(x * (27.0 + x * x) / (27.0 + 9.0 * x * x))
    return out


def scale(sig, gain):
    return [s * gain for s in sig]


def add(*sigs):
    out = []
    for s in sigs:
        mix(out, s)
    return out


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def thump(seconds, start_hz, end_hz, fall, decay):
    """A pitched drop with a fast decay: drum bodies, plops, knocks."""
    n = samples(seconds)
    return times(osc(glide(n, start_hz, end_hz, fall)), decay_curve(n, decay))


def burst(rng, seconds, decay, colour=None, q=1.5):
    """Decaying noise; colour: None (white), ('low', hz), ('high', hz) or ('band', hz)."""
    n = samples(seconds)
    sig = rng.block(n)
    if colour:
        kind, hz = colour
        sig = {"low": lambda s: lowpass2(s, hz), "high": lambda s: highpass(s, hz),
               "band": lambda s: bandpass(s, hz, q)}[kind](sig)
    return times(sig, decay_curve(n, decay))


def notes_in_sequence(seq, voice):
    """seq: (start seconds, note number, length seconds); voice(hz, seconds) makes each note."""
    out = []
    for at, note, length in seq:
        mix(out, voice(midi(note), length), at)
    return out


# [SECTION] Shared voices


def bell(hz, seconds, bright=1.0):
    return partials(seconds, hz, [(1.0, 1.0, 5.0), (2.0, 0.35 * bright, 9.0), (3.01, 0.2 * bright, 14.0),
                                  (4.2, 0.12 * bright, 22.0), (5.43, 0.08 * bright, 30.0)])


def marimba(hz, seconds):
    return partials(seconds, hz, [(1.0, 1.0, 9.0), (3.93, 0.3, 40.0), (9.2, 0.06, 80.0)], attack=0.001)


def glass(hz, seconds, decay=40.0):
    return partials(seconds, hz, [(1.0, 1.0, decay), (2.32, 0.5, decay * 1.4), (4.25, 0.25, decay * 2.0),
                                  (6.63, 0.12, decay * 2.6)], attack=0.0005)


def plop(rng, seconds, start_hz, end_hz, body=1.0):
    """A ball dropping into something soft: falling pitch, a hint of a thud."""
    sig = thump(seconds, start_hz, end_hz, 28.0, 18.0)
    thud = burst(rng, seconds, 60.0, ("low", 900.0))
    return fade(add(scale(sig, body), scale(thud, 0.6)), 0.001, 0.02)


def click(rng, hz, seconds=0.05):
    tick = partials(seconds, hz, [(1.0, 1.0, 90.0), (1.6, 0.4, 120.0)], attack=0.0003)
    grit = burst(rng, seconds, 180.0, ("band", min(hz, 3500.0)), 1.2)
    return fade(add(tick, scale(grit, 0.7)), 0.0003, 0.008)


# [SECTION] The effects, one per FxType name


def sample_1(rng):
    n = samples(0.2)
    sig = times(osc(glide(n, 880.0, 660.0, 30.0)), decay_curve(n, 14.0))
    return fade(add(sig, scale(partials(0.2, 1320.0, [(1.0, 1.0, 25.0)]), 0.25)), 0.002, 0.03)


def balls_1(rng):
    # The ball drops in and settles with a smaller second bounce.
    return mix(plop(rng, 0.26, 520.0, 190.0), plop(rng, 0.17, 440.0, 210.0), 0.09, 0.35)


def balls_2(rng):
    sig = plop(rng, 0.28, 600.0, 230.0)
    wood = partials(0.12, 610.0, [(1.0, 0.0, 1.0), (2.3, 0.5, 60.0), (3.7, 0.25, 90.0)], attack=0.0005)
    return mix(sig, wood, 0.0, 0.6)


def balls_3(rng):
    out = []
    for at, hz, level in [(0.0, 560.0, 1.0), (0.085, 520.0, 0.5), (0.14, 500.0, 0.28)]:
        mix(out, plop(rng, 0.16, hz, hz * 0.42), at, level)
    return fade(out, 0.001, 0.02)


def fail(rng):
    # "Wah wah wah waah": a muted brass line falling by semitones, the last note wobbling down.
    out = []
    steps = [(0.0, 67, 0.2), (0.22, 66, 0.2), (0.44, 65, 0.2), (0.66, 64, 0.62)]
    for at, note, length in steps:
        n = samples(length)
        hz = midi(note)
        last = note == 64
        freqs = []
        for i in range(n):
            t = i / RATE
            wobble = 1.0 + (0.012 * sine(5.5 * t) if last else 0.0)
            droop = 1.0 - (0.05 * t / length if last else 0.0)
            freqs.append(hz * wobble * droop)
        body = osc(freqs, "saw")
        mute = lowpass2(body, envelope([(0.0, 500.0), (0.05, 1600.0), (length, 700.0)], n))
        env = envelope([(0.0, 0.0), (0.02, 1.0), (length - 0.06, 0.8), (length, 0.0)], n)
        mix(out, times(mute, env), at)
    return fade(out, 0.002, 0.04)


def win(rng):
    out = []
    for i, note in enumerate([72, 76, 79]):
        mix(out, bell(midi(note), 0.5), 0.09 * i, 0.8)
    for note, level in [(84, 0.8), (88, 0.5), (91, 0.45), (72, 0.5)]:
        mix(out, bell(midi(note), 1.1), 0.27, level)
    sparkle = times(highpass(rng.block(samples(1.1)), 5000.0), envelope([(0.0, 0.0), (0.1, 0.03), (1.1, 0.0)],
                                                                        samples(1.1)))
    mix(out, sparkle, 0.27)
    return fade(out, 0.001, 0.08)


def plate(rng, hz, ring):
    n = samples(0.16)
    body = glass(hz, 0.16, ring)
    knock = burst(rng, 0.16, 300.0, ("band", 2400.0), 1.0)
    low = times(osc([hz * 0.25] * n), decay_curve(n, 45.0))
    return fade(add(body, scale(knock, 0.5), scale(low, 0.35)), 0.0003, 0.02)


def plate_1(rng):
    return plate(rng, 880.0, 32.0)


def plate_2(rng):
    return plate(rng, 1046.5, 38.0)


def plate_3(rng):
    return plate(rng, 1318.5, 44.0)


def whoosh(rng):
    n = samples(0.45)
    centre = envelope([(0.0, 350.0), (0.22, 2600.0), (0.45, 500.0)], n)
    air = bandpass(rng.block(n), centre, 2.5)
    return fade(times(air, envelope([(0.0, 0.0), (0.2, 1.0), (0.45, 0.0)], n)), 0.005, 0.03)


def marbles(rng, hits):
    out = []
    for at, hz, level in hits:
        mix(out, glass(hz, 0.06, 70.0), at, level)
        mix(out, burst(rng, 0.01, 500.0, ("high", 3000.0)), at, 0.4 * level)
    mix(out, silence(0.1))
    return fade(out, 0.0003, 0.01)


def marbles_1(rng):
    return marbles(rng, [(0.0, 3100.0, 1.0)])


def marbles_2(rng):
    return marbles(rng, [(0.0, 2600.0, 1.0), (0.028, 3400.0, 0.6)])


def marbles_3(rng):
    return marbles(rng, [(0.0, 3700.0, 0.9), (0.045, 2900.0, 0.7)])


def marbles_4(rng):
    return marbles(rng, [(0.0, 2800.0, 0.8), (0.022, 3300.0, 0.6), (0.05, 2450.0, 0.45)])


def shop_win(rng):
    out = []
    mix(out, bell(midi(79), 0.25), 0.0, 0.6)
    n = samples(1.1)
    for note in [60, 64, 67, 72]:
        hz = midi(note)
        brass = lowpass(osc([hz] * n, "saw"), envelope([(0.0, 800.0), (0.05, 3000.0), (1.1, 900.0)], n))
        mix(out, times(brass, envelope([(0.0, 0.0), (0.02, 0.5), (0.3, 0.32), (1.1, 0.0)], n)), 0.12)
    for i, note in enumerate([84, 88, 91, 96, 91, 96]):
        mix(out, bell(midi(note), 0.35, 0.6), 0.14 + 0.07 * i, 0.35)
    return fade(out, 0.001, 0.08)


def shop_tick(rng):
    return mix(click(rng, 1900.0, 0.055), silence(0.06))


def skin_unlock(rng):
    out = []
    for i, note in enumerate([72, 74, 76, 79, 81, 84, 86, 88, 91]):
        mix(out, bell(midi(note), 0.45, 0.7), 0.045 * i, 0.55)
    n = samples(0.9)
    swell = bandpass(rng.block(n), envelope([(0.0, 600.0), (0.5, 3400.0), (0.9, 3000.0)], n), 3.0)
    mix(out, times(swell, envelope([(0.0, 0.0), (0.4, 0.8), (0.9, 0.0)], n)))
    return fade(out, 0.002, 0.08)


def money_counter(rng):
    n = samples(0.08)
    # A two-operator FM ting: inharmonic like a small coin.
    out = [0.0] * n
    carrier, modulator = 2093.0, 2093.0 * 1.41
    env = decay_curve(n, 45.0)
    mod_env = decay_curve(n, 80.0)
    for i in range(n):
        t = i / RATE
        out[i] = env[i] * sine(carrier * t + 0.35 * mod_env[i] * sine(modulator * t))
    return fade(out, 0.0005, 0.01)


def collect_coin(rng):
    out = []
    for at, note, length in [(0.0, 83, 0.07), (0.065, 88, 0.24)]:
        n = samples(length)
        body = osc([midi(note)] * n, "square")
        env = envelope([(0.0, 0.0), (0.003, 1.0), (length, 0.0)], n) if note == 83 else decay_curve(n, 9.0)
        mix(out, fade(times(lowpass(body, 6000.0), env), 0.002, 0.01), at, 0.6)
    return fade(out, 0.001, 0.02)


def progress_tick(rng):
    return mix(marimba(midi(79), 0.12), silence(0.12))


def castle_hit(rng):
    n = samples(0.22)
    knock = thump(0.22, 180.0, 75.0, 35.0, 22.0)
    crack = times(lowpass2(rng.block(n), 1800.0), decay_curve(n, 35.0))
    grit = times(bandpass(rng.block(n), 900.0, 1.0), envelope([(0.0, 0.0), (0.02, 0.6), (0.22, 0.0)], n))
    return fade(add(knock, scale(crack, 1.1), scale(grit, 0.5)), 0.0005, 0.03)


def cannon_shot(rng):
    n = samples(0.42)
    boom = thump(0.42, 130.0, 42.0, 14.0, 9.0)
    puff = times(lowpass2(rng.block(n), glide(n, 3200.0, 250.0, 12.0)), decay_curve(n, 11.0))
    pop = burst(rng, 0.42, 120.0, ("band", 1400.0), 1.0)
    return fade(saturate(add(scale(boom, 1.0), scale(puff, 1.4), scale(pop, 0.6)), 1.3), 0.0005, 0.05)


def grinder(rng):
    seconds = 1.4
    n = samples(seconds)
    spin = envelope([(0.0, 45.0), (0.5, 95.0), (seconds, 105.0)], n)
    motor = lowpass2(osc(spin, "saw"), 1400.0)
    teeth = [0.55 + 0.45 * sine(18.0 * i / RATE) for i in range(n)]
    grind = bandpass(rng.block(n), envelope([(0.0, 800.0), (0.5, 1900.0), (seconds, 1700.0)], n), 1.6)
    body = add(times(motor, teeth), scale(grind, 1.4))
    return fade(times(body, envelope([(0.0, 0.0), (0.15, 1.0), (1.05, 0.9), (seconds, 0.0)], n)), 0.005, 0.05)


def diamond_explode(rng):
    seconds = 1.3
    n = samples(seconds)
    out = [0.0] * n
    mix(out, thump(0.5, 110.0, 40.0, 10.0, 8.0), 0.0, 0.9)
    mix(out, burst(rng, 0.6, 9.0, ("high", 2500.0)), 0.0, 0.9)
    for _ in range(26):
        at = rng.uniform(0.0, 0.45) * rng.uniform(0.2, 1.0)
        hz = rng.uniform(2200.0, 6000.0)
        mix(out, glass(hz, 0.35, rng.uniform(12.0, 30.0)), at, rng.uniform(0.12, 0.35))
    for i, note in enumerate([96, 100, 103, 108]):
        mix(out, bell(midi(note), 0.6, 0.4), 0.3 + 0.06 * i, 0.18)
    return fade(out[:n], 0.0005, 0.1)


def diamond_hit(rng):
    return fade(add(glass(1760.0, 0.3, 14.0), scale(bell(3520.0, 0.3, 0.3), 0.3)), 0.0005, 0.03)


# Value order of FxType; NONE never plays and has no clip.
EFFECTS = [
    ("SAMPLE_1", sample_1),
    ("BALLS_1", balls_1),
    ("BALLS_2", balls_2),
    ("BALLS_3", balls_3),
    ("FAIL", fail),
    ("WIN", win),
    ("PLATE_1", plate_1),
    ("PLATE_2", plate_2),
    ("PLATE_3", plate_3),
    ("WHOOSH", whoosh),
    ("MARBLES_1", marbles_1),
    ("MARBLES_2", marbles_2),
    ("MARBLES_3", marbles_3),
    ("MARBLES_4", marbles_4),
    ("SHOP_WIN", shop_win),
    ("SHOP_TICK", shop_tick),
    ("SKIN_UNLOCK_LEVELCOMPLETED", skin_unlock),
    ("MONEY_COUNTER", money_counter),
    ("COLLECT_COIN", collect_coin),
    ("PROGRESS_TICK", progress_tick),
    ("CASTLE_HIT", castle_hit),
    ("CANNON_SHOT", cannon_shot),
    ("GRINDER", grinder),
    ("DIAMOND_EXPLODE", diamond_explode),
]

# [SECTION] The music loop

BEAT = 10500  # samples: 126 beats a minute at 22 050 Hz, so every beat starts on a whole sample
BARS = 8
LOOP = BARS * 4 * BEAT

# One chord a bar: C, Am, F, G, twice. Bass root and the stab voicing.
CHORDS = [(48, [64, 67, 72]), (45, [64, 69, 72]), (41, [65, 69, 72]), (43, [62, 67, 71])] * 2

# The tune, in eighths: (bar, eighth in the bar, note, eighths long).
MELODY = [
    (0, 0, 76, 2), (0, 2, 79, 2), (0, 4, 84, 2), (0, 6, 79, 1), (0, 7, 81, 1),
    (1, 0, 84, 3), (1, 3, 81, 1), (1, 4, 79, 2), (1, 6, 76, 2),
    (2, 0, 77, 2), (2, 2, 81, 2), (2, 4, 84, 2), (2, 6, 81, 1), (2, 7, 84, 1),
    (3, 0, 86, 3), (3, 3, 84, 1), (3, 4, 83, 2), (3, 6, 79, 2),
    (4, 0, 76, 2), (4, 2, 79, 2), (4, 4, 84, 1), (4, 5, 86, 1), (4, 6, 88, 2),
    (5, 0, 86, 1), (5, 1, 84, 1), (5, 2, 81, 2), (5, 4, 84, 2), (5, 6, 88, 2),
    (6, 0, 86, 2), (6, 2, 84, 2), (6, 4, 81, 2), (6, 6, 77, 2),
    (7, 0, 79, 3), (7, 3, 81, 1), (7, 4, 83, 2), (7, 6, 86, 2),
]


def wrap_mix(loop, src, at_sample, gain):
    """Mixes src into the loop from at_sample, wrapping its tail round to the loop's start, so the
    last sample leads into the first exactly as any other two neighbours do."""
    n = len(loop)
    start = at_sample % n
    at = start
    rest = src
    while rest:
        take = min(len(rest), n - at)
        loop[at:at + take] = [d + gain * v for d, v in zip(loop[at:at + take], rest[:take])]
        rest = rest[take:]
        at = 0


def music():
    loop = [0.0] * LOOP
    eighth = BEAT // 2
    cache = {}

    def voice(key, make):
        if key not in cache:
            cache[key] = make()
        return cache[key]

    rng = Noise(9001)
    kick = voice("kick", lambda: fade(add(thump(0.2, 150.0, 52.0, 30.0, 16.0),
                                          scale(burst(rng, 0.01, 300.0, ("band", 3000.0)), 0.3)), 0.0005, 0.02))
    snare = voice("snare", lambda: fade(add(scale(thump(0.14, 240.0, 180.0, 40.0, 30.0), 0.5),
                                            burst(rng, 0.16, 24.0, ("band", 2200.0), 0.9)), 0.0005, 0.02))
    hats = [voice(("hat", k), lambda: fade(burst(rng, 0.04, 90.0, ("high", 7000.0)), 0.0003, 0.01))
            for k in range(2)]

    melody = [0.0] * LOOP
    for bar, at, note, length in MELODY:
        sig = voice(("lead", note, length),
                    lambda: fade(add(marimba(midi(note), length * eighth / RATE + 0.25),
                                     scale(bell(midi(note + 12), length * eighth / RATE + 0.25, 0.3), 0.12)),
                                 0.001, 0.05))
        wrap_mix(melody, sig, (bar * 8 + at) * eighth, 0.5)
    # A dotted-eighth echo, run round the loop until it settles so it too wraps seamlessly.
    delay = 3 * eighth // 2
    echoed = list(melody)
    for _ in range(3):
        for i in range(LOOP):
            echoed[i] = melody[i] + 0.28 * echoed[i - delay]
    mix(loop, echoed)

    for bar, (root, stab) in enumerate(CHORDS):
        bar_start = bar * 8 * eighth
        bass_line = [(0, root, 3), (3, root, 1), (4, root + 7, 2), (7, root + 12, 1)]
        for at, note, length in bass_line:
            sig = voice(("bass", note, length), lambda: fade(
                lowpass(saturate(partials(length * eighth / RATE, midi(note),
                                          [(1.0, 1.0, 4.0), (2.0, 0.5, 6.0), (3.0, 0.25, 9.0)]), 1.4), 1500.0),
                0.003, 0.03))
            wrap_mix(loop, sig, bar_start + at * eighth, 0.42)
        for off in (1, 3, 5, 7):
            for note in stab:
                sig = voice(("stab", note), lambda: partials(0.22, midi(note), [(1.0, 1.0, 14.0), (2.0, 0.3, 20.0),
                                                                             (3.0, 0.12, 28.0)], attack=0.004))
                wrap_mix(loop, sig, bar_start + off * eighth, 0.1)
        for beat in range(4):
            wrap_mix(loop, kick if beat % 2 == 0 else snare, bar_start + beat * BEAT, 0.55 if beat % 2 == 0 else 0.3)
        for e in range(8):
            wrap_mix(loop, hats[e % 2], bar_start + e * eighth, 0.07 if e % 2 == 0 else 0.12)
    return loop


# [SECTION] Levels, files and the table


def gated_power(sig):
    """Mean power of the 20 ms blocks within 30 dB of the loudest block."""
    block = RATE // 50
    powers = []
    for start in range(0, len(sig), block):
        chunk = sig[start:start + block]
        powers.append(plain_sum(s * s for s in chunk) / len(chunk))
    loudest = max(powers)
    if loudest <= 0.0:
        return 0.0
    kept = [p for p in powers if p >= loudest / 1000.0]
    return plain_sum(kept) / len(kept)


def level_to(sig, target_rms):
    """Scales to the loudness target; saturates (and rescales) while the peak is over the limit."""
    limited = False
    for _ in range(12):
        sig = scale(sig, target_rms / math.sqrt(gated_power(sig)))
        peak = max(abs(s) for s in sig)
        if peak <= PEAK_CEILING:
            break
        limited = True
        sig = scale(saturate(scale(sig, 1.0 / PEAK_CEILING), 1.0), PEAK_CEILING)
    return sig, limited


def quantise(sig):
    out = []
    for s in sig:
        v = math.floor(s * 32767.0 + 0.5)
        out.append(-32767 if v < -32767 else 32767 if v > 32767 else int(v))
    return out


def wav_bytes(ints):
    data = struct.pack("<%dh" % len(ints), *ints)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def db(x):
    return 20.0 * math.log10(x) if x > 0 else float("-inf")


def render():
    """name -> (relative path, wav bytes, facts for the table)."""
    clips = {}
    for index, (name, make) in enumerate(EFFECTS, start=1):
        rng = Noise(1000 + index)
        sig, limited = level_to(make(rng), EFFECT_LOUDNESS)
        clips[name] = ("FX/%s.wav" % name, quantise(sig), limited)
    sig, limited = level_to(diamond_hit(Noise(77)), EFFECT_LOUDNESS)
    clips["DiamondHit"] = ("DiamondHit.wav", quantise(sig), limited)
    sig, limited = level_to(music(), MUSIC_LOUDNESS)
    clips["MainLoop"] = ("Music/MainLoop.wav", quantise(sig), limited)

    out = {}
    for name, (path, ints, limited) in clips.items():
        peak = max(abs(v) for v in ints) / 32767.0
        loud = math.sqrt(gated_power([v / 32767.0 for v in ints]))
        out[name] = (path, wav_bytes(ints), {"seconds": len(ints) / RATE, "peak_db": db(peak),
                                             "loud_db": db(loud), "limited": limited})
    return out


def validate(clips):
    problems = []
    effects = [c for n, c in clips.items() if n != "MainLoop"]
    for name, (path, data, f) in clips.items():
        if f["peak_db"] > PEAK_LIMIT_DB:
            problems.append("%s: peak %.2f dBFS is over %.1f dBFS" % (path, f["peak_db"], PEAK_LIMIT_DB))
    louds = [f["loud_db"] for _, _, f in effects]
    if max(louds) - min(louds) > MAX_EFFECT_SPREAD_DB:
        problems.append("effects' loudness spreads %.2f dB, over %.1f dB" % (max(louds) - min(louds),
                                                                             MAX_EFFECT_SPREAD_DB))
    seen = {}
    for name, (path, data, f) in clips.items():
        if data in seen:
            problems.append("%s is the same sound as %s" % (path, seen[data]))
        seen[data] = path
    return problems


def table(clips):
    lines = ["%-34s %8s %9s %10s %8s" % ("clip", "seconds", "peak dBFS", "loud dBFS", "bytes")]
    for name, (path, data, f) in clips.items():
        lines.append("%-34s %8.3f %9.2f %10.2f %8d%s" % (path, f["seconds"], f["peak_db"], f["loud_db"], len(data),
                                                          "  (saturated)" if f["limited"] else ""))
    louds = [f["loud_db"] for n, (_, _, f) in clips.items() if n != "MainLoop"]
    lines.append("effects' loudness (gated RMS): %.2f .. %.2f dBFS, spread %.2f dB" % (min(louds), max(louds),
                                                                                      max(louds) - min(louds)))
    return "\n".join(lines)


def main():
    root = Path(__file__).resolve().parents[2]
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=str(root / "assets" / "Sounds"))
    ap.add_argument("--check", action="store_true", help="fail when the committed clips differ from the generator")
    ap.add_argument("--table", action="store_true", help="print each clip's length, peak and loudness only")
    args = ap.parse_args()
    out_dir = Path(args.out)
    clips = render()
    problems = validate(clips)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    if args.table:
        print(table(clips))
        return 0
    if args.check:
        expected = {path for path, _, _ in clips.values()}
        stale = [path for path, data, _ in clips.values()
                 if not (out_dir / path).is_file() or (out_dir / path).read_bytes() != data]
        extra = sorted(str(p.relative_to(out_dir).as_posix()) for p in out_dir.rglob("*.wav")
                       if p.relative_to(out_dir).as_posix() not in expected)
        if stale or extra:
            if stale:
                print("clips that differ from the generator (run tools/sounds/gen_sounds.py): " + ", ".join(stale),
                      file=sys.stderr)
            if extra:
                print("clips in %s that the generator does not make: %s" % (out_dir, ", ".join(extra)),
                      file=sys.stderr)
            return 1
        print("%d clips match the generator" % len(clips))
        return 0
    for path, data, _ in clips.values():
        target = out_dir / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
    print(table(clips))
    return 0


if __name__ == "__main__":
    sys.exit(main())
