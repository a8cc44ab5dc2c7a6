# Checks how loud and how bright the generated sounds are: taps and one-shots, the looping tool sounds under
# them and under the music, water that is water rather than hiss, and a piece of music that does not wear out.
# Prints each file's figures and each section of the music's.
# Usage: check_sound_levels.py ASSETS_DIR TOOLS_ASSETGEN
import importlib
import os
import statistics
import subprocess
import sys

import numpy as np

MUSIC = "BG_Sound.mp3"
WATER = ("Shower.mp3", "wash1.mp3")
# A one-shot's level is that of its loudest stretch this long (a short tap's whole-file RMS says little).
LEVEL_WINDOW_S = 0.1
MUSIC_RMS_DBFS = (-20.0, -10.0)
ONE_SHOT_LEVEL_DBFS = (-24.0, -8.0)
LOOP_RMS_DBFS = (-30.0, -20.0)
# The looping tools sit this far under the music and under the taps (their median level).
LOOP_UNDER_MUSIC_DB = 6.0
LOOP_UNDER_TAPS_DB = 6.0
# The spray and shower once were hiss with centroids of 6 and 3 kHz and most of their energy above 3 kHz.
WATER_CENTROID_HZ = (600.0, 2000.0)
BRIGHT_HZ = 3000.0
WATER_MOST_ABOVE_BRIGHT = 0.2
SILENT_DBFS = -120.0
# The music plays for a whole visit: it may not come round again sooner than this, where a stretch as alike
# as this (correlation) to the one a lag before it is heard as the same music again.
MUSIC_MIN_REPEAT_S = 90.0
REPEAT_CORRELATION = 0.9
SHORTEST_LAG_S = 1.0
# Each section stays this close to the whole piece's level as heard (A-weighted RMS), and the loop's last
# second meets its first second within this much (RMS): no section or seam jumps out.
SECTION_LEVEL_DB = 3.0
SEAM_WINDOW_S = 1.0
SEAM_STEP_DB = 3.0
# An episode (a section whose letter is not the theme's) sounds unlike the theme: the shapes of their
# spectra, in octave bands with energy shares floored at BAND_FLOOR_DB, lie this far apart (RMS over bands).
CONTRAST_DB = 3.0
BAND_EDGES_HZ = (90.0, 180.0, 355.0, 710.0, 1420.0, 2840.0, 5680.0)
BAND_FLOOR_DB = -30.0
# The sections the generator names cover the file within this.
SECTIONS_SLACK_S = 0.1


class Figures:
    """A decoded file's measurements: RMS, loudest-window level (dBFS), spectral centroid (Hz), and the
    share of its energy above BRIGHT_HZ."""

    def __init__(self, rms_dbfs, level_dbfs, centroid_hz, bright_share):
        self.rms_dbfs, self.level_dbfs = rms_dbfs, level_dbfs
        self.centroid_hz, self.bright_share = centroid_hz, bright_share


def dbfs(value):
    return 20 * np.log10(value) if value > 0 else SILENT_DBFS


def measure(samples, rate):
    """Figures of mono samples in -1..1."""
    x = np.asarray(samples, dtype=float)
    power = x * x
    w = max(1, min(len(x), int(LEVEL_WINDOW_S * rate)))
    running = np.concatenate(([0.0], np.cumsum(power)))
    window_means = (running[w:] - running[:-w]) / w   # a running sum: the music is minutes of samples
    spectrum = np.abs(np.fft.rfft(x)) ** 2
    freqs = np.fft.rfftfreq(len(x), 1.0 / rate)
    total = spectrum.sum()
    centroid = float((freqs * spectrum).sum() / total) if total > 0 else 0.0
    bright = float(spectrum[freqs > BRIGHT_HZ].sum() / total) if total > 0 else 0.0
    return Figures(dbfs(np.sqrt(power.mean())), dbfs(np.sqrt(window_means.max())), centroid, bright)


def rms_dbfs(x):
    return dbfs(np.sqrt(np.mean(np.square(x)))) if len(x) else SILENT_DBFS


def a_weighted(x, rate):
    """x through the standard A-weighting curve (0 dB at 1 kHz), the ear's sensitivity at moderate levels."""
    f2 = np.square(np.fft.rfftfreq(len(x), 1.0 / rate))
    gain = 12194.0 ** 2 * f2 ** 2 / ((f2 + 20.6 ** 2) * np.sqrt((f2 + 107.7 ** 2) * (f2 + 737.9 ** 2))
                                     * (f2 + 12194.0 ** 2))
    return np.fft.irfft(np.fft.rfft(x) * gain * 10 ** (2.0 / 20), len(x))


def repeats_after(x, rate):
    """Seconds until the loop x first sounds again as it did (the shortest lag from SHORTEST_LAG_S on whose
    circular correlation reaches REPEAT_CORRELATION), or its whole length."""
    spectrum = np.fft.rfft(x)
    r = np.fft.irfft(np.abs(spectrum) ** 2, len(x))
    if r[0] <= 0:
        return len(x) / rate
    first = int(SHORTEST_LAG_S * rate)
    alike = np.nonzero(r[first:len(x) - first] >= REPEAT_CORRELATION * r[0])[0]
    return (first + alike[0]) / rate if len(alike) else len(x) / rate


def band_shape(x, rate):
    """Each octave band's share of x's energy, in dB, floored at BAND_FLOOR_DB."""
    spectrum = np.abs(np.fft.rfft(x)) ** 2
    freqs = np.fft.rfftfreq(len(x), 1.0 / rate)
    edges = (0.0, *BAND_EDGES_HZ, rate / 2 + 1)
    energy = np.array([spectrum[(freqs >= lo) & (freqs < hi)].sum() for lo, hi in zip(edges, edges[1:])])
    share = energy / max(energy.sum(), 1e-30)
    return np.maximum(10 * np.log10(np.maximum(share, 1e-30)), BAND_FLOOR_DB)


def judge_music(x, rate, sections, name=MUSIC, show=lambda line: None):
    """The problems with the music x, given its sections [(name, start s, length s)] as the generator plays
    them; shows a line per section. A section named with the theme's letter (A', A'') is a return of it."""
    x = np.asarray(x, dtype=float)
    problems, seconds = [], len(x) / rate
    covered = sum(length for _, _, length in sections)
    if abs(covered - seconds) > SECTIONS_SLACK_S:
        problems.append("%s: its sections last %.1f s, the file %.1f s" % (name, covered, seconds))
    again = repeats_after(x, rate)
    if again < MUSIC_MIN_REPEAT_S:
        problems.append("%s: repeats after %.1f s, under %g s" % (name, again, MUSIC_MIN_REPEAT_S))
    whole = rms_dbfs(a_weighted(x, rate))
    w = int(SEAM_WINDOW_S * rate)
    end, start = rms_dbfs(x[-w:]), rms_dbfs(x[:w])
    if abs(end - start) > SEAM_STEP_DB:
        problems.append("%s: the seam steps from %.1f to %.1f dBFS (at most %g dB)" % (
            name, end, start, SEAM_STEP_DB))
    theme = None
    show("%-7s %8s %10s %12s %12s %14s" % (
        "section", "start s", "RMS dBFS", "A-weighted", "centroid Hz", "from theme dB"))
    for part, at, length in sections:
        seg = x[int(at * rate):int((at + length) * rate)]
        if len(seg) == 0:
            problems.append("%s: section %s (from %.1f s) lies past the file's end" % (name, part, at))
            continue
        shape = band_shape(seg, rate)
        theme = (part[0], shape) if theme is None else theme
        apart = float(np.sqrt(np.mean((shape - theme[1]) ** 2)))
        level = rms_dbfs(a_weighted(seg, rate))
        show("%-7s %8.1f %10.1f %12.1f %12.0f %14.1f" % (
            part, at, rms_dbfs(seg), level, measure(seg, rate).centroid_hz, apart))
        if abs(level - whole) > SECTION_LEVEL_DB:
            problems.append("%s: section %s at %.1f dBFS A-weighted, the whole at %.1f (within %g dB)" % (
                name, part, level, whole, SECTION_LEVEL_DB))
        if part[0] != theme[0] and apart < CONTRAST_DB:
            problems.append("%s: section %s sounds like the theme (spectra %.1f dB apart, at least %g)" % (
                name, part, apart, CONTRAST_DB))
    return problems


def decode(path):
    """The file's samples through lame's decoder (raw 16-bit mono), or raises RuntimeError saying why."""
    r = subprocess.run(["lame", "--quiet", "--decode", "-t", path, "-"], capture_output=True)
    if r.returncode != 0 or not r.stdout:
        raise RuntimeError(r.stderr.decode(errors="replace").strip() or "lame exited with %d" % r.returncode)
    return np.frombuffer(r.stdout[: len(r.stdout) // 2 * 2], "<i2").astype(float) / 32768.0


def judge(figures, loops):
    """The problems with a set of figures {file name: Figures}; `loops` names the looping tool sounds."""
    problems = ["%s: missing" % n for n in sorted({MUSIC, *loops, *WATER}) if n not in figures]

    def outside(name, what, value, band, unit):
        if not band[0] <= value <= band[1]:
            problems.append("%s: %s %.1f %s, outside %g to %g" % (name, what, value, unit, *band))

    taps = {n: f for n, f in figures.items() if n != MUSIC and n not in loops}
    for name, f in sorted(taps.items()):
        outside(name, "level", f.level_dbfs, ONE_SHOT_LEVEL_DBFS, "dBFS")
    music = figures.get(MUSIC)
    if music is not None:
        outside(MUSIC, "RMS", music.rms_dbfs, MUSIC_RMS_DBFS, "dBFS")
    taps_level = statistics.median(f.level_dbfs for f in taps.values()) if taps else None
    for name in sorted(n for n in loops if n in figures):
        f = figures[name]
        outside(name, "RMS", f.rms_dbfs, LOOP_RMS_DBFS, "dBFS")
        if music is not None and f.rms_dbfs > music.rms_dbfs - LOOP_UNDER_MUSIC_DB:
            problems.append("%s: RMS %.1f dBFS, not %g dB under the music's %.1f" % (
                name, f.rms_dbfs, LOOP_UNDER_MUSIC_DB, music.rms_dbfs))
        if taps_level is not None and f.rms_dbfs > taps_level - LOOP_UNDER_TAPS_DB:
            problems.append("%s: RMS %.1f dBFS, not %g dB under the taps' median level %.1f" % (
                name, f.rms_dbfs, LOOP_UNDER_TAPS_DB, taps_level))
    for name in (n for n in WATER if n in figures):
        f = figures[name]
        outside(name, "spectral centroid", f.centroid_hz, WATER_CENTROID_HZ, "Hz")
        if f.bright_share > WATER_MOST_ABOVE_BRIGHT:
            problems.append("%s: %.0f %% of its energy above %g Hz: hiss, not water (at most %.0f %%)" % (
                name, 100 * f.bright_share, BRIGHT_HZ, 100 * WATER_MOST_ABOVE_BRIGHT))
    return problems


def load_sounds(generator):
    sys.dont_write_bytecode = True   # leave the generator's source folder as it is
    sys.path.insert(0, os.path.abspath(generator))
    return importlib.import_module("sounds")


def main(argv):
    if len(argv) != 2:
        print("usage: check_sound_levels.py ASSETS_DIR TOOLS_ASSETGEN", file=sys.stderr)
        return 2
    assets, generator = argv
    sounds = load_sounds(generator)
    figures, failed, music = {}, [], None
    print("%-24s %6s %10s %10s %12s %8s" % ("file", "kind", "RMS dBFS", "level", "centroid Hz", ">3 kHz"))
    for s in sounds.SOUNDS:
        path = os.path.join(assets, s.name)
        try:
            samples = decode(path)
            f = figures[s.name] = measure(samples, sounds.RATE)
        except (OSError, RuntimeError) as e:
            failed.append("%s: does not decode: %s" % (s.name, e))
            continue
        if s.name == MUSIC:
            music = samples
        kind = "music" if s.name == MUSIC else "loop" if s.loop else "tap"
        print("%-24s %6s %10.1f %10.1f %12.0f %7.0f%%" % (
            s.name, kind, f.rms_dbfs, f.level_dbfs, f.centroid_hz, 100 * f.bright_share))
    problems = failed + judge(figures, {s.name for s in sounds.SOUNDS if s.loop and s.name != MUSIC})
    if music is not None:
        problems += judge_music(music, sounds.RATE, sounds.music_sections(), show=print)
    for p in problems:
        print(p)
    print("%d sounds measured, %d problems" % (len(figures), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
