#!/usr/bin/env python3
"""Synthesize the cockpit's sixteen sounds as plain PCM WAVE files.

Usage: python3 tools/make_sounds/make_sounds.py OUTDIR

Everything is made here from noise, sines and the espeak-ng voice; nothing is sampled.
The output is reproducible: every sound draws its noise from its own seeded generator.
Only the Python standard library is used, plus the espeak-ng program for the three
speed callouts.
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
from collections import namedtuple

TAU = 2.0 * math.pi

# One row per sound, in the order the sound bank loads them.
#   rate, bits, channels, seconds: the stored format and length
#   loop: played looping, so its last sample must run on into its first
#   peak_db: the peak level the sound is scaled to (dBFS)
#   quiet_end: a one-shot that dies away to silence before its end
Sound = namedtuple("Sound", "name rate bits channels seconds loop peak_db quiet_end")

LOUD = -3.0
AIRCOND_PEAK = -10.0

SOUNDS = [
    Sound("CLICK", 22050, 16, 1, 0.09, False, LOUD, True),
    Sound("HI", 22050, 16, 1, 0.91, False, LOUD, True),
    Sound("LO", 22050, 16, 1, 0.87, False, LOUD, True),
    Sound("GONGMONO", 22050, 16, 1, 0.99, False, LOUD, True),
    Sound("KLAXONCONT", 22050, 16, 1, 1.00, True, LOUD, False),
    Sound("SONNERIE", 22050, 16, 1, 1.12, True, LOUD, False),
    Sound("BRAKESSND", 22050, 8, 1, 3.11, True, LOUD, False),
    Sound("CRECELLE", 22050, 16, 1, 2.44, False, LOUD, True),
    Sound("KLAXONGEAR", 22050, 16, 1, 1.29, True, LOUD, False),
    Sound("CACHEMETAL", 44100, 16, 1, 0.06, False, LOUD, True),
    Sound("V80KTS", 11025, 8, 1, 1.01, False, LOUD, True),
    Sound("V1KTS", 11025, 8, 1, 1.17, False, LOUD, True),
    Sound("VRKTS", 11025, 8, 1, 1.14, False, LOUD, True),
    Sound("AIRCOND", 44100, 16, 2, 3.01, True, AIRCOND_PEAK, False),
    Sound("AIRCONDENT", 44100, 16, 2, 6.42, False, AIRCOND_PEAK, False),
    Sound("AIRCONDSORT", 44100, 16, 2, 5.00, False, AIRCOND_PEAK, True),
]

CALLOUTS = {"V80KTS": "eighty knots", "V1KTS": "V one", "VRKTS": "rotate"}


def frame_count(s):
    """Length in frames: the rate times the length in seconds, rounded."""
    return round(s.rate * s.seconds)


def file_name(s):
    return s.name + ".wav"


def seed_of(name):
    """A fixed seed per sound, so that changing one sound leaves the others as they were."""
    h = 2166136261
    for ch in name.encode("ascii"):
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return h


# ---------------------------------------------------------------------------------------------
# Small DSP kit

def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def noise(rng, n):
    return [rng.random() * 2.0 - 1.0 for _ in range(n)]


def biquad_coeffs(kind, fc, q, rate, gain_db=0.0):
    """Second-order section (b0, b1, b2, a1, a2), normalised so that a0 = 1."""
    w0 = TAU * fc / rate
    cw, sw = math.cos(w0), math.sin(w0)
    alpha = sw / (2.0 * q)
    if kind == "lowpass":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "highpass":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "bandpass":  # 0 dB at the centre
        b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "peak":
        a = 10.0 ** (gain_db / 40.0)
        b0, b1, b2 = 1 + alpha * a, -2 * cw, 1 - alpha * a
        a0, a1, a2 = 1 + alpha / a, -2 * cw, 1 - alpha / a
    else:
        raise ValueError(kind)
    return (b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0)


def biquad(x, coeffs):
    b0, b1, b2, a1, a2 = coeffs
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def filt(x, rate, *stages):
    """Runs x through a chain of (kind, fc, q[, gain_db]) sections."""
    for st in stages:
        x = biquad(x, biquad_coeffs(st[0], st[1], st[2], rate, *st[3:]))
    return x


def filt_periodic(x, rate, *stages):
    """Filters x as one period of an endless repetition of itself.

    Running the filter over repeated copies leaves it in its periodic steady state, so the
    result wraps round from its last sample to its first seamlessly."""
    n = len(x)
    return settled_period(filt(x * 3, rate, *stages), n)


def settled_period(y, n):
    """The last of three filtered periods, after making sure it equals the one before."""
    last, before = y[2 * n:], y[n:2 * n]
    drift = max(abs(a - b) for a, b in zip(last, before))
    if drift > 1e-9:
        raise RuntimeError("filter has not settled to a periodic state (%g)" % drift)
    return last


def add_at(dst, src, start, gain=1.0, wrap=False):
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        if j >= 0:
            dst[j] += gain * v


def mix(*parts):
    n = len(parts[0][1])
    out = [0.0] * n
    for g, p in parts:
        for i in range(n):
            out[i] += g * p[i]
    return out


def fade_out(x, seconds, rate):
    """Raised-cosine fade to exactly zero over the last `seconds`."""
    n = len(x)
    m = min(n, int(seconds * rate))
    for k in range(m):
        i = n - m + k
        x[i] *= 0.5 * (1.0 + math.cos(math.pi * (k + 1) / m))
    return x


def fade_in(x, seconds, rate):
    m = min(len(x), int(seconds * rate))
    for k in range(m):
        x[k] *= 0.5 * (1.0 - math.cos(math.pi * k / m))
    return x


def snap(freq, n, rate):
    """Nearest frequency that makes a whole number of cycles in n samples (for loops)."""
    k = max(1, round(freq * n / rate))
    return k * rate / n


def damped_partials(n, rate, partials, attack=0.0005, rng=None):
    """Sum of exponentially decaying sines: partials = [(freq, amp, tau_seconds), ...]."""
    out = [0.0] * n
    att = max(1, int(attack * rate))
    for freq, amp, tau in partials:
        if freq >= rate / 2:
            continue
        ph = rng.random() * TAU if rng else 0.0
        w = TAU * freq / rate
        d = math.exp(-1.0 / (tau * rate))
        e = amp
        for i in range(n):
            a = e if i >= att else e * (i / att)
            out[i] += a * math.sin(w * i + ph)
            e *= d
    return out


def peak_of(channels):
    return max(max(abs(v) for v in ch) for ch in channels)


def scale(channels, gain):
    return [[v * gain for v in ch] for ch in channels]


def normalise(channels, peak_db):
    p = peak_of(channels)
    if p <= 0.0:
        raise RuntimeError("silent sound")
    return scale(channels, db_to_gain(peak_db) / p)


# ---------------------------------------------------------------------------------------------
# The sounds. Each takes its table row and a seeded generator and returns its channels as
# lists of floats (any scale; they are normalised afterwards).

def make_click(s, rng):
    """Toggle switch: a filtered noise tick of a few ms, a weaker contact bounce, then silence."""
    n, r = frame_count(s), s.rate
    exc = [0.0] * n
    for start, amp, tau, length in ((0.0, 1.0, 0.0007, 0.005), (0.0046, 0.35, 0.0005, 0.003)):
        i0 = int(start * r)
        for i in range(int(length * r)):
            exc[i0 + i] += amp * (rng.random() * 2 - 1) * math.exp(-i / (tau * r))
    bright = filt(exc, r, ("bandpass", 3200, 0.9))
    body = filt(exc, r, ("bandpass", 1300, 4.0))
    y = mix((1.0, bright), (0.6, body))
    # Nothing rings past ~20 ms; close the rest to true silence.
    cut = int(0.03 * r)
    y = fade_out(y[:cut], 0.012, r) + [0.0] * (n - cut)
    return [y]


def make_cachemetal(s, rng):
    """Guard cover snapping shut: a hard tick plus a few ringing high partials, and the latch."""
    n, r = frame_count(s), s.rate
    ring = [(3150, 1.0, 0.009), (5470, 0.7, 0.006), (8230, 0.5, 0.004), (11900, 0.3, 0.0025)]
    y = [0.0] * n
    for start, amp in ((0.0, 1.0), (0.011, 0.3)):
        i0 = int(start * r)
        hit = damped_partials(n - i0, r, ring, attack=0.0002, rng=rng)
        tick = [(rng.random() * 2 - 1) * math.exp(-i / (0.0003 * r)) for i in range(int(0.003 * r))]
        tick = filt(tick + [0.0] * 64, r, ("highpass", 2000, 0.7))
        add_at(y, hit, i0, amp)
        add_at(y, tick, i0, 0.8 * amp)
    return [fade_out(y, 0.005, r)]


def chime(s, rng, f0):
    """Cockpit chime: a struck tone, mostly fundamental, with a faint bell-like overtone."""
    n, r = frame_count(s), s.rate
    partials = [(f0, 1.0, 0.42), (2.0 * f0, 0.22, 0.24), (2.76 * f0, 0.06, 0.13),
                (3.0 * f0, 0.07, 0.15), (5.40 * f0, 0.02, 0.06)]
    y = damped_partials(n, r, partials, attack=0.004, rng=rng)
    return [fade_out(y, 0.06, r)]


def make_hi(s, rng):
    return chime(s, rng, 880.0)  # A5


def make_lo(s, rng):
    return chime(s, rng, 698.46)  # F5: a major third under the high chime


def make_gongmono(s, rng):
    """One gong stroke: inharmonic partials, each a slowly beating pair, with a long decay."""
    n, r = frame_count(s), s.rate
    f0 = 196.0
    ratios = [1.00, 1.47, 2.09, 2.56, 3.03, 3.62, 4.22, 5.10, 6.37]
    amps = [1.0, 0.70, 0.55, 0.38, 0.30, 0.22, 0.15, 0.10, 0.06]
    taus = [0.75, 0.60, 0.48, 0.40, 0.32, 0.26, 0.20, 0.15, 0.10]
    partials = []
    for k, (ra, am, ta) in enumerate(zip(ratios, amps, taus)):
        beat = 0.6 + 0.35 * k
        partials.append((f0 * ra - beat / 2, am * 0.5, ta))
        partials.append((f0 * ra + beat / 2, am * 0.5, ta * 0.9))
    y = damped_partials(n, r, partials, attack=0.002, rng=rng)
    strike = [(rng.random() * 2 - 1) * math.exp(-i / (0.0015 * r)) for i in range(int(0.01 * r))]
    strike = filt(strike, r, ("lowpass", 3000, 0.7))
    add_at(y, strike, 0, 0.5)
    return [fade_out(y, 0.15, r)]


def make_sonnerie(s, rng):
    """Fire bell: a bright bell dome struck about twenty times a second by its hammer.

    The strikes fall on a whole number of periods of the loop and each ringing tail is folded
    back round the loop, so the repetition is seamless. The first strike is on the first
    sample: a play from silence opens on a hammer blow, not in the middle of the ringing."""
    n, r = frame_count(s), s.rate
    strikes = round(s.seconds * 21.0)
    period = n / strikes
    bell = [(2380, 1.0, 0.13), (3960, 0.55, 0.09), (5610, 0.40, 0.06),
            (7440, 0.22, 0.04), (1190, 0.25, 0.20)]
    bell = [(snap(f, n, r), a, t) for f, a, t in bell]
    tail = int(7.0 * max(t for _, _, t in bell) * r)  # every partial rings out to -60 dB
    y = [0.0] * n
    att = int(0.0004 * r)
    for k in range(strikes):
        i0 = int(round(period * k))
        amp = 1.0 + 0.08 * (rng.random() * 2 - 1)
        for f, a, tau in bell:
            w = TAU * f / r
            d = math.exp(-1.0 / (tau * r))
            e = amp * a
            for i in range(tail):
                j = (i0 + i) % n
                g = e if i >= att else e * (i / att)
                y[j] += g * math.sin(w * j)  # phase follows the loop clock, so wraps are smooth
                e *= d
        click = [(rng.random() * 2 - 1) * math.exp(-i / (0.0003 * r)) for i in range(int(0.003 * r))]
        click = filt(click, r, ("highpass", 3000, 0.7))
        add_at(y, click, i0, 0.35 * amp, wrap=True)
    return [y]


def harmonic_tone(n, rate, f0_cycles, weight, am=()):
    """Band-limited periodic tone: f0_cycles whole cycles in n samples, harmonics weighted by
    weight(k, freq); am = [(cycles, depth), ...] whole-cycle amplitude modulations."""
    y = [0.0] * n
    k = 1
    while k * f0_cycles * rate / n < rate / 2 - 400:
        fk = k * f0_cycles * rate / n
        a = weight(k, fk)
        if a:
            # Each harmonic is offset by half a cycle of the fundamental: the wave starts from
            # zero, and a saw-like wave starts on its ramp rather than on its flyback.
            w, ph = TAU * k * f0_cycles / n, math.pi * k
            for i in range(n):
                y[i] += a * math.sin(w * i + ph)
        k += 1
    for cycles, depth in am:
        w = TAU * cycles / n
        y = [v * (1.0 + depth * math.sin(w * i)) for i, v in enumerate(y)]
    return y


def make_klaxoncont(s, rng):
    """Continuous warning klaxon: a harsh square/saw tone near 440 Hz with a diaphragm
    resonance, a slightly detuned second voice and a fast buzz, one loop of whole cycles."""
    n, r = frame_count(s), s.rate

    def weight(k, fk):
        base = 1.0 / k if k % 2 else 0.55 / k
        return base * (1.0 + 1.6 * math.exp(-((fk - 2300.0) / 900.0) ** 2))

    c0 = round(440.0 * n / r)
    main = harmonic_tone(n, r, c0, weight, am=[(round(55 * n / r), 0.18)])
    second = harmonic_tone(n, r, c0 + round(3 * n / r), weight)
    return [mix((1.0, main), (0.3, second))]


def make_klaxongear(s, rng):
    """Gear warning horn: a lower, steady horn tone with two broad formants."""
    n, r = frame_count(s), s.rate

    def weight(k, fk):
        form = 1.0 + 2.0 * math.exp(-((fk - 800.0) / 350.0) ** 2) \
            + 1.2 * math.exp(-((fk - 2000.0) / 600.0) ** 2)
        roll = 1.0 / (1.0 + (fk / 4000.0) ** 2)
        return form * roll / k ** 0.9

    c0 = round(250.0 * n / r)
    return [harmonic_tone(n, r, c0, weight, am=[(round(25 * n / r), 0.04)])]


def make_crecelle(s, rng):
    """Rattle: ratchet teeth clicking against a wooden reed, about thirty a second."""
    n, r = frame_count(s), s.rate
    exc = [0.0] * n
    t = 0.004
    k = 0
    while t < s.seconds - 0.02:
        rate = 30.0 + 4.0 * math.sin(TAU * 0.7 * t)
        amp = (1.0 if k % 2 == 0 else 0.8) * (1.0 + 0.2 * (rng.random() * 2 - 1))
        i0 = int(t * r)
        for i in range(int(0.006 * r)):
            if i0 + i < n:
                exc[i0 + i] += amp * (rng.random() * 2 - 1) * math.exp(-i / (0.0010 * r))
        t += (1.0 / rate) * (1.0 + 0.06 * (rng.random() * 2 - 1))
        k += 1
    bright = filt(exc, r, ("bandpass", 2300, 3.0))
    body = filt(exc, r, ("bandpass", 900, 6.0))
    y = mix((1.0, bright), (0.7, body))
    return [fade_out(fade_in(y, 0.003, r), 0.04, r)]


def make_brakessnd(s, rng):
    """Brake hiss with a wavering squeal on top; periodic noise and whole-cycle modulations
    make one loop."""
    n, r = frame_count(s), s.rate
    hiss = filt_periodic(noise(rng, n), r, ("highpass", 1500, 0.7), ("lowpass", 7000, 0.7),
                         ("peak", 4200, 1.0, 4.0))
    w3, w7 = TAU * 3 / n, TAU * 7 / n
    hiss = [v * (0.8 + 0.12 * math.sin(w3 * i) + 0.08 * math.sin(w7 * i + 1.0))
            for i, v in enumerate(hiss)]
    # Squeal: f(t) = f0 + sum d_j sin(2 pi m_j t / T); its phase is integrated in closed form
    # and wraps to a whole number of cycles at the loop end.
    t_loop = n / r
    c0 = round(2900.0 * t_loop)
    mods = [(2, 40.0), (5, 15.0)]
    squeal = [0.0] * n
    for i in range(n):
        ph = TAU * c0 * i / n
        for m, d in mods:
            ph += (d * t_loop / m) * (1.0 - math.cos(TAU * m * i / n))
        env = 0.55 + 0.30 * math.sin(TAU * 2 * i / n + 0.5) + 0.15 * math.sin(TAU * 9 * i / n)
        squeal[i] = env * (math.sin(ph) + 0.25 * math.sin(2 * ph + 0.3))
    hiss_rms = math.sqrt(sum(v * v for v in hiss) / n)
    return [mix((0.225 / hiss_rms, hiss), (0.5, squeal))]


# Air conditioning: one noise chain with a "spool" parameter b in [0, 1] that sets its
# brightness; the steady loop is b = 1, the spool-up ends there and the spool-down starts
# there, at the same level, so the three join.

AC_LOW_HZ = 260.0
AC_HIGH_HZ = 2600.0


class Svf:
    """State-variable filter (trapezoidal), safe to retune every sample."""

    def __init__(self, q):
        self.k = 1.0 / q
        self.s1 = self.s2 = 0.0

    def step(self, v0, g):
        k = self.k
        a1 = 1.0 / (1.0 + g * (g + k))
        v3 = v0 - self.s2
        v1 = a1 * self.s1 + g * a1 * v3
        v2 = self.s2 + g * v1
        self.s1 = 2.0 * v1 - self.s1
        self.s2 = 2.0 * v2 - self.s2
        return v1, v2  # band, low


def aircond_channel(white, hiss_white, brightness, level, rate):
    """Rushing air: white noise through two tracking lowpass stages plus a duct resonance,
    with a little high hiss that comes up with the flow."""
    lp1, lp2, duct = Svf(0.6), Svf(0.7), Svf(1.8)
    hp = biquad_coeffs("highpass", 70.0, 0.7, rate)
    hb0, hb1, hb2, ha1, ha2 = hp
    hx1 = hx2 = hy1 = hy2 = 0.0
    out = [0.0] * len(white)
    g_cache_b = None
    for i, v in enumerate(white):
        b = brightness(i)
        if b != g_cache_b:
            fc = AC_LOW_HZ * (AC_HIGH_HZ / AC_LOW_HZ) ** b
            g1 = math.tan(math.pi * fc / rate)
            g2 = math.tan(math.pi * min(fc * 1.4, 0.45 * rate) / rate)
            gd = math.tan(math.pi * (fc * 0.22 + 150.0) / rate)
            g_cache_b = b
        _, low = lp1.step(v, g1)
        _, low = lp2.step(low, g2)
        band, _ = duct.step(v, gd)
        y = low + 0.35 * band + 0.05 * b * hiss_white[i]
        h = hb0 * y + hb1 * hx1 + hb2 * hx2 - ha1 * hy1 - ha2 * hy2
        hx2, hx1 = hx1, y
        hy2, hy1 = hy1, h
        out[i] = h * level(i)
    return out


def aircond_noise(rng, n, rate):
    """Two channels of largely independent noise (a little shared for a solid image)."""
    common = noise(rng, n)
    left = noise(rng, n)
    right = noise(rng, n)
    hl = noise(rng, n)
    hr = noise(rng, n)
    lw = [0.95 * a + 0.3 * c for a, c in zip(left, common)]
    rw = [0.95 * a + 0.3 * c for a, c in zip(right, common)]
    return (lw, hl), (rw, hr)


def aircond_steady(n, rate, rng):
    chans = []
    for white, hiss in aircond_noise(rng, n, rate):
        # Three periods through the filters, keep the last: a periodic steady state.
        y = aircond_channel(white * 3, hiss * 3, lambda i: 1.0, lambda i: 1.0, rate)
        chans.append(settled_period(y, n))
    return chans


def aircond_ramp(n, rate, rng, brightness, level):
    warm = int(0.3 * rate)  # let the filters settle on the first value before the file starts
    chans = []
    for white, hiss in aircond_noise(rng, n + warm, rate):
        y = aircond_channel(white, hiss,
                            lambda i: brightness(max(0, i - warm)),
                            lambda i: level(max(0, i - warm)), rate)
        chans.append(y[warm:])
    return chans


def quantised(x, steps=256):
    """Coarse steps for slowly moving parameters (keeps the filter retuning cheap)."""
    return round(x * steps) / steps


def make_aircond(s, rng):
    return aircond_steady(frame_count(s), s.rate, rng)


def make_aircondent(s, rng):
    """Spool-up: flow, level and brightness rise from a low rumble to the steady sound,
    quickly at first, then settling."""
    n, r = frame_count(s), s.rate
    norm = 1.0 - math.exp(-3.0)

    def progress(i):  # 0 at the start, 1 at the end
        return (1.0 - math.exp(-3.0 * i / (n - 1))) / norm

    def level(i):
        return db_to_gain(-35.0 * (1.0 - progress(i)) ** 1.2)

    chans = aircond_ramp(n, r, rng, lambda i: quantised(progress(i) ** 0.8), level)
    return [fade_in(ch, 0.02, r) for ch in chans]


def make_aircondsort(s, rng):
    """Spool-down: the fan slowing to a stop; level and brightness follow its speed."""
    n, r = frame_count(s), s.rate

    def speed(i):  # 1 at the start, 0 at the end
        u = i / (n - 1)
        return math.exp(-1.5 * u) * (1.0 - u) ** 0.4

    chans = aircond_ramp(n, r, rng, lambda i: quantised(speed(i)),
                         lambda i: speed(i) ** 1.5)
    return [fade_out(ch, 0.05, r) for ch in chans]


# ---------------------------------------------------------------------------------------------
# Speech callouts

def read_wav_mono(path):
    with wave.open(path, "rb") as w:
        rate, width, nch, nfr = w.getframerate(), w.getsampwidth(), w.getnchannels(), w.getnframes()
        raw = w.readframes(nfr)
    if width == 2:
        vals = struct.unpack("<%dh" % (len(raw) // 2), raw)
        vals = [v / 32768.0 for v in vals]
    elif width == 1:
        vals = [(b - 128) / 128.0 for b in raw]
    else:
        raise RuntimeError("unexpected sample width %d in %s" % (width, path))
    if nch > 1:
        vals = [sum(vals[i:i + nch]) / nch for i in range(0, len(vals), nch)]
    return rate, vals


def resample(x, src_rate, dst_rate, taps=32):
    """Windowed-sinc resampler with its cut-off just under the lower Nyquist frequency."""
    if src_rate == dst_rate:
        return list(x)
    ratio = dst_rate / src_rate
    fc = 0.92 * min(1.0, ratio)  # of the source Nyquist
    n_out = int(len(x) * ratio)
    out = [0.0] * n_out
    for m in range(n_out):
        t = m / ratio
        c = int(math.floor(t))
        acc = 0.0
        for k in range(c - taps + 1, c + taps + 1):
            if 0 <= k < len(x):
                d = t - k
                arg = math.pi * fc * d
                sinc = fc if d == 0 else math.sin(arg) / (math.pi * d)
                win = 0.42 + 0.5 * math.cos(math.pi * d / taps) + 0.08 * math.cos(2 * math.pi * d / taps)
                acc += x[k] * sinc * win
        out[m] = acc
    return out


def trim_silence(x, rate, rel_db=-40.0, margin=0.005):
    p = max(abs(v) for v in x)
    th = p * db_to_gain(rel_db)
    idx = [i for i, v in enumerate(x) if abs(v) > th]
    if not idx:
        raise RuntimeError("espeak-ng produced silence")
    m = int(margin * rate)
    a, b = max(0, idx[0] - m), min(len(x), idx[-1] + m + 1)
    return x[a:b]


def speak(text, speed):
    exe = shutil.which("espeak-ng")
    if not exe:
        raise RuntimeError("espeak-ng is not installed (apt-get install espeak-ng)")
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "tmp.wav")
        subprocess.run([exe, "-v", "en", "-s", str(speed), "-w", path, text], check=True)
        return read_wav_mono(path)


def make_callout(s, rng):
    """A spoken speed callout from espeak-ng, trimmed, resampled to the stored rate and laid
    into the exact length after a short lead-in; if it does not fit, it is spoken faster."""
    n, r = frame_count(s), s.rate
    lead, tail = int(0.04 * r), int(0.03 * r)  # a short breath before the word
    text = CALLOUTS[s.name]
    for speed in (160, 170, 180, 190, 200, 220):
        src_rate, x = speak(text, speed)
        x = trim_silence(x, src_rate)
        y = resample(x, src_rate, r)
        if len(y) <= n - lead - tail:
            break
    else:
        raise RuntimeError("%s: callout does not fit in %d frames" % (s.name, n))
    y = fade_out(fade_in(y, 0.003, r), 0.005, r)
    out = [0.0] * lead + y + [0.0] * (n - lead - len(y))
    make_callout.speeds[s.name] = speed
    return [out]


make_callout.speeds = {}


RENDER = {
    "CLICK": make_click, "HI": make_hi, "LO": make_lo, "GONGMONO": make_gongmono,
    "KLAXONCONT": make_klaxoncont, "SONNERIE": make_sonnerie, "BRAKESSND": make_brakessnd,
    "CRECELLE": make_crecelle, "KLAXONGEAR": make_klaxongear, "CACHEMETAL": make_cachemetal,
    "V80KTS": make_callout, "V1KTS": make_callout, "VRKTS": make_callout,
    "AIRCOND": make_aircond, "AIRCONDENT": make_aircondent, "AIRCONDSORT": make_aircondsort,
}


# ---------------------------------------------------------------------------------------------
# Output

def to_pcm(channels, bits):
    """Interleaves and quantises; 8-bit is unsigned around 128, 16-bit signed little-endian."""
    n = len(channels[0])
    inter = [ch[i] for i in range(n) for ch in channels]
    if bits == 8:
        return bytes(min(255, max(0, 128 + int(round(v * 128.0)))) for v in inter)
    vals = [min(32767, max(-32768, int(round(v * 32768.0)))) for v in inter]
    return struct.pack("<%dh" % len(vals), *vals)


def write_wav(path, s, channels):
    """A canonical RIFF/WAVE file: a 16-byte PCM "fmt " chunk, then "data" (padded to an even
    length as RIFF chunks are)."""
    assert len(channels) == s.channels
    assert all(len(ch) == frame_count(s) for ch in channels), s.name
    data = to_pcm(channels, s.bits)
    align = s.channels * s.bits // 8
    fmt = struct.pack("<HHIIHH", 1, s.channels, s.rate, s.rate * align, align, s.bits)
    pad = b"\0" if len(data) & 1 else b""
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt \
        + b"data" + struct.pack("<I", len(data)) + data + pad
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def build(outdir):
    os.makedirs(outdir, exist_ok=True)
    aircond_gain = None
    # The steady air-conditioning loop first: its gain is shared by the spool-up and -down.
    order = sorted(SOUNDS, key=lambda s: 0 if s.name == "AIRCOND" else 1)
    for s in order:
        rng = random.Random(seed_of(s.name))
        chans = RENDER[s.name](s, rng)
        if s.name == "AIRCOND":
            aircond_gain = db_to_gain(s.peak_db) / peak_of(chans)
            chans = scale(chans, aircond_gain)
        elif s.name in ("AIRCONDENT", "AIRCONDSORT"):
            # Same gain as the steady loop so that they meet it at its level; never hotter
            # than the loop's peak by more than a dB.
            chans = scale(chans, aircond_gain)
            limit = db_to_gain(s.peak_db + 1.0)
            if peak_of(chans) > limit:
                chans = scale(chans, limit / peak_of(chans))
        else:
            chans = normalise(chans, s.peak_db)
        path = os.path.join(outdir, file_name(s))
        write_wav(path, s, chans)
        extra = ""
        if s.name in make_callout.speeds:
            extra = " (espeak-ng -s %d)" % make_callout.speeds[s.name]
        print("%-12s %5d Hz %2d-bit %d ch %7d frames%s" %
              (s.name, s.rate, s.bits, s.channels, frame_count(s), extra))


def main(argv):
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 2
    build(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
