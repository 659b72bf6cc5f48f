#!/usr/bin/env python3
"""Read the sound bank back and check every file.

Usage: python3 tools/make_sounds/check_sounds.py [DIR]   (DIR defaults to assets/sounds)

For each of the sixteen sounds:
  - the file is a RIFF/WAVE image whose chunks walk cleanly (sizes consistent, odd chunks
    padded), with a PCM "fmt " chunk giving exactly the stored rate, bits and channels,
    and a "data" chunk of exactly the expected number of frames;
  - it is not silent (RMS above -50 dBFS);
  - it does not clip (peak below -0.5 dBFS, no sample at either end of the scale) and
    peaks within 0.5 dB of its level (1.5 dB for the air-conditioning spool sounds);
  - a one-shot that should die away ends in silence (last 5 ms below -50 dBFS);
  - a loop runs from its end into its start without a jump: the step and the change of
    slope across the seam are no larger than the largest inside the file (the share of
    inside steps larger than the seam's is shown), and the level of the 20 ms either side
    of the seam agrees within 3 dB; and the short-time spectrum changes across the seam no
    more than 1.25 times (+0.5 dB) its largest change inside (this catches a phase slip in
    a steady tone);
  - the stereo air-conditioning channels are decorrelated (|correlation| below 0.5).
Prints one line per file and a closing "N passed, N failed" line; exits non-zero on failure.
"""

import math
import os
import struct
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as ms  # noqa: E402


def parse_riff(data):
    """Walks the chunks the way the sound bank's loader does; returns (fmt bytes, data bytes)."""
    if len(data) < 12 or data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a RIFF/WAVE image")
    riff_size = struct.unpack_from("<I", data, 4)[0]
    if riff_size + 8 != len(data):
        raise ValueError("RIFF size %d does not match file size %d" % (riff_size, len(data)))
    if riff_size & 1:
        raise ValueError("odd RIFF size %d (a chunk lacks its pad byte)" % riff_size)
    pos, end = 12, 8 + riff_size
    fmt = body = None
    while pos < end:
        if pos + 8 > len(data):
            raise ValueError("chunk header past the end")
        cid, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        chunk = data[pos + 8:pos + 8 + size]
        if len(chunk) != size:
            raise ValueError("chunk %r runs past the end" % cid)
        if cid == b"fmt " and fmt is None:
            if size < 14:
                raise ValueError("fmt chunk too small")
            fmt = chunk
        elif cid == b"data" and body is None:
            body = chunk
        if fmt is not None and body is not None:
            break
        pos += 8 + size + (size & 1)
    if fmt is None or body is None:
        raise ValueError("missing fmt or data chunk")
    return fmt, body


def samples(s, fmt, body):
    tag, nch, rate, byte_rate, align, bits = struct.unpack_from("<HHIIHH", fmt, 0)
    want = (1, s.channels, s.rate, s.rate * s.channels * s.bits // 8, s.channels * s.bits // 8, s.bits)
    got = (tag, nch, rate, byte_rate, align, bits)
    if got != want:
        raise ValueError("format (tag, ch, rate, bytes/s, align, bits) %r, expected %r" % (got, want))
    if len(body) % align:
        raise ValueError("data length %d not a whole number of frames" % len(body))
    frames = len(body) // align
    if frames != ms.frame_count(s):
        raise ValueError("%d frames, expected %d" % (frames, ms.frame_count(s)))
    if bits == 8:
        vals = [b - 128 for b in body]
        full = 128.0
        raw_ends = [b for b in body if b in (0, 255)]
    else:
        vals = list(struct.unpack("<%dh" % (len(body) // 2), body))
        full = 32768.0
        raw_ends = [v for v in vals if v in (-32768, 32767)]
    chans = [[v / full for v in vals[c::nch]] for c in range(nch)]
    return chans, len(raw_ends), full


def dbfs(x):
    return 20.0 * math.log10(x) if x > 0 else -999.0


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def seam_report(ch, rate, lsb):
    """Step and slope change across the loop seam against the same inside the file.

    A seamless loop makes the seam just another pair of neighbouring samples: its step and
    its change of slope must not exceed the largest found inside the file, and the share of
    inside samples with a larger step (its rank) is shown: a jump would sit at or near 0 %."""
    n = len(ch)
    steps = [abs(ch[i + 1] - ch[i]) for i in range(n - 1)]
    bends = [abs(ch[i + 1] - 2 * ch[i] + ch[i - 1]) for i in range(1, n - 1)]
    seam_step = abs(ch[0] - ch[-1])
    seam_bend = max(abs(ch[0] - 2 * ch[-1] + ch[-2]), abs(ch[1] - 2 * ch[0] + ch[-1]))
    max_step, max_bend = max(steps), max(bends)
    rank = 100.0 * sum(1 for v in steps if v > seam_step) / len(steps)
    w = int(0.02 * rate)
    lvl = abs(dbfs(rms(ch[-w:])) - dbfs(rms(ch[:w])))
    flux_ok, flux_seam, flux_inside = seam_flux(ch)
    ok = seam_step <= max_step + lsb and seam_bend <= max_bend + lsb and lvl <= 3.0 and flux_ok
    text = "seam step %.4f (max inside %.4f, %.0f %% of steps larger), bend %.4f (max %.4f), " \
        "spectral change %.2f dB (max inside %.2f), level %.1f dB" % (
            seam_step, max_step, rank, seam_bend, max_bend, flux_seam, flux_inside, lvl)
    return ok, text


def fft(x):
    """Radix-2 FFT of a list of floats (length a power of two); returns complex bins."""
    n = len(x)
    if n == 1:
        return [complex(x[0])]
    even, odd = fft(x[0::2]), fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = complex(math.cos(-2 * math.pi * k / n), math.sin(-2 * math.pi * k / n)) * odd[k]
        out[k] = even[k] + t
        out[k + n // 2] = even[k] - t
    return out


def seam_flux(ch, win=512, hop=256, range_db=80.0):
    """Spectral change across the seam against the largest change inside the file.

    Short Hann-windowed spectra (in dB, floored range_db under the loudest bin) are taken
    every hop samples round the loop; the change from one to the next is the mean absolute
    dB difference per bin. A tone that slips phase at the seam, or noise that jumps, splashes
    energy across the spectrum in the frames that straddle the seam, so their change stands
    out from a steady inside; a loop that joins is no worse than its inside (within a margin)."""
    n = len(ch)
    hann = [0.5 - 0.5 * math.cos(2 * math.pi * i / win) for i in range(win)]

    def spectrum(start):
        frame = [ch[(start + i) % n] * hann[i] for i in range(win)]
        return [abs(v) for v in fft(frame)[:win // 2 + 1]]

    seam_starts = [-win - hop + k * hop for k in range(0, (win + 2 * hop) // hop + 1)]
    inside_starts = list(range(0, n - win, hop))
    spectra = {st: spectrum(st) for st in seam_starts + inside_starts}
    top = max(max(sp) for sp in spectra.values()) or 1.0
    floor = top * 10 ** (-range_db / 20)
    db = {st: [20 * math.log10(max(v, floor)) for v in sp] for st, sp in spectra.items()}

    def change(s0, s1):
        return sum(abs(p - q) for p, q in zip(db[s0], db[s1])) / len(db[s0])

    seam = max(change(a, b) for a, b in zip(seam_starts, seam_starts[1:]))
    inside = max(change(a, b) for a, b in zip(inside_starts, inside_starts[1:]))
    # A quarter over the inside's largest change is allowed: where each strike of a bell has
    # its own random click, frames straddling one strike differ from those of the next by
    # about that much. A slip in a steady tone changes the spectrum tens of times more.
    return seam <= inside * 1.25 + 0.5, seam, inside


def correlation(a, b):
    ma, mb = sum(a) / len(a), sum(b) / len(b)
    num = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    da = math.sqrt(sum((x - ma) ** 2 for x in a))
    db = math.sqrt(sum((y - mb) ** 2 for y in b))
    return num / (da * db)


def check(s, path):
    problems, notes = [], []
    with open(path, "rb") as f:
        data = f.read()
    fmt, body = parse_riff(data)
    chans, at_ends, full = samples(s, fmt, body)
    lsb = 1.0 / full
    peak = max(max(abs(v) for v in ch) for ch in chans)
    level = dbfs(max(rms(ch) for ch in chans))
    notes.append("peak %6.2f dBFS, RMS %6.2f dBFS" % (dbfs(peak), level))
    if level < -50.0:
        problems.append("silent (RMS %.1f dBFS)" % level)
    if at_ends or dbfs(peak) > -0.5:
        problems.append("clips (%d samples at full scale, peak %.2f dBFS)" % (at_ends, dbfs(peak)))
    tol = 1.5 if s.name in ("AIRCONDENT", "AIRCONDSORT") else 0.5
    if abs(dbfs(peak) - s.peak_db) > tol:
        problems.append("peak %.2f dBFS, expected %.1f +/- %.1f" % (dbfs(peak), s.peak_db, tol))
    if s.quiet_end:
        tail = dbfs(max(rms(ch[-int(0.005 * s.rate):]) for ch in chans))
        if tail > -50.0:
            problems.append("does not end in silence (last 5 ms at %.1f dBFS)" % tail)
    if s.loop:
        for c, ch in enumerate(chans):
            ok, text = seam_report(ch, s.rate, lsb)
            notes.append(("ch%d " % c if len(chans) > 1 else "") + text)
            if not ok:
                problems.append("loop seam jumps: " + text)
    if s.channels == 2:
        r = correlation(chans[0], chans[1])
        notes.append("L/R correlation %.2f" % r)
        if abs(r) >= 0.5:
            problems.append("channels correlated (%.2f)" % r)
    return problems, notes


def main(argv):
    d = argv[1] if len(argv) > 1 else "assets/sounds"
    passed = failed = 0
    for s in ms.SOUNDS:
        path = os.path.join(d, ms.file_name(s))
        try:
            problems, notes = check(s, path)
        except (OSError, ValueError, struct.error) as e:
            problems, notes = [str(e)], []
        status = "ok  " if not problems else "FAIL"
        print("%s %-12s %s" % (status, s.name, "; ".join(notes)))
        for p in problems:
            print("     - " + p)
        if problems:
            failed += 1
        else:
            passed += 1
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
