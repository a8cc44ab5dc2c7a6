# Checks how loud and how bright the generated sounds are: taps and one-shots, the looping tool sounds under
# them and under the music, and water that is water rather than hiss. Prints each file's figures.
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
    window_means = np.convolve(power, np.ones(w) / w, "valid")
    spectrum = np.abs(np.fft.rfft(x)) ** 2
    freqs = np.fft.rfftfreq(len(x), 1.0 / rate)
    total = spectrum.sum()
    centroid = float((freqs * spectrum).sum() / total) if total > 0 else 0.0
    bright = float(spectrum[freqs > BRIGHT_HZ].sum() / total) if total > 0 else 0.0
    return Figures(dbfs(np.sqrt(power.mean())), dbfs(np.sqrt(window_means.max())), centroid, bright)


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
    figures, failed = {}, []
    print("%-24s %6s %10s %10s %12s %8s" % ("file", "kind", "RMS dBFS", "level", "centroid Hz", ">3 kHz"))
    for s in sounds.SOUNDS:
        path = os.path.join(assets, s.name)
        try:
            f = figures[s.name] = measure(decode(path), sounds.RATE)
        except (OSError, RuntimeError) as e:
            failed.append("%s: does not decode: %s" % (s.name, e))
            continue
        kind = "music" if s.name == MUSIC else "loop" if s.loop else "tap"
        print("%-24s %6s %10.1f %10.1f %12.0f %7.0f%%" % (
            s.name, kind, f.rms_dbfs, f.level_dbfs, f.centroid_hz, 100 * f.bright_share))
    problems = failed + judge(figures, {s.name for s in sounds.SOUNDS if s.loop and s.name != MUSIC})
    for p in problems:
        print(p)
    print("%d sounds measured, %d problems" % (len(figures), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
