# Proves the sound level check on made-up figures and signals: it measures what it says, passes a balanced
# set and names the loop that is too loud, the water that is hiss, and music that repeats, jumps or does not
# change.
import math
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_sound_levels as levels  # noqa: E402

RATE = 22050


def figures(rms, level=None, centroid=1000.0, bright=0.05):
    return levels.Figures(rms, rms if level is None else level, centroid, bright)


def balanced():
    return {levels.MUSIC: figures(-15), "tap.mp3": figures(-16, -12), "other tap.mp3": figures(-18, -14),
            "Shower.mp3": figures(-25, centroid=1200), "wash1.mp3": figures(-25, centroid=1800, bright=0.12)}


LOOPS = {"Shower.mp3", "wash1.mp3"}


class Measure(unittest.TestCase):
    def test_a_sine_has_its_rms_and_its_frequency_as_centroid(self):
        f = levels.measure([0.5 * math.sin(2 * math.pi * 1000 * i / RATE) for i in range(RATE)], RATE)
        self.assertAlmostEqual(f.rms_dbfs, 20 * math.log10(0.5 / math.sqrt(2)), places=2)
        self.assertAlmostEqual(f.centroid_hz, 1000, delta=5)
        self.assertLess(f.bright_share, 0.01)

    def test_a_short_tap_is_as_loud_as_its_loudest_stretch(self):
        tap = [0.5 * math.sin(2 * math.pi * 4000 * i / RATE) for i in range(RATE // 10)] + [0.0] * (RATE * 9 // 10)
        f = levels.measure(tap, RATE)
        self.assertAlmostEqual(f.level_dbfs, f.rms_dbfs + 10, delta=0.2)
        self.assertGreater(f.bright_share, 0.99)


class Judge(unittest.TestCase):
    def test_a_balanced_set_passes(self):
        self.assertEqual(levels.judge(balanced(), LOOPS), [])

    def test_a_loop_as_loud_as_the_music_and_the_taps_is_named(self):
        f = balanced()
        f["Shower.mp3"] = figures(-13, centroid=1200)
        problems = levels.judge(f, LOOPS)
        self.assertEqual(len(problems), 3, problems)  # outside the loops' band, over the music, over the taps
        self.assertTrue(all(p.startswith("Shower.mp3: RMS -13.0") for p in problems), problems)

    def test_water_that_is_hiss_is_named(self):
        f = balanced()
        f["wash1.mp3"] = figures(-25, centroid=6000, bright=0.88)
        problems = levels.judge(f, LOOPS)
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("spectral centroid 6000.0 Hz", problems[0])
        self.assertIn("88 % of its energy above 3000 Hz", problems[1])

    def test_a_missing_file_is_named(self):
        f = balanced()
        del f["Shower.mp3"]
        self.assertEqual(levels.judge(f, LOOPS), ["Shower.mp3: missing"])


# Made-up music at a low rate (its octave bands stop at 5.5 kHz): 16 s sections of noise, each in its own band.
MUSIC_RATE = 11025
SECTION_S = 16
THEME_BAND, EPISODE_BANDS = (750, 1350), ((1500, 2700), (3000, 5000))   # the ear hears them alike


def band_noise(seconds, band, seed, rms=0.1):
    n = int(seconds * MUSIC_RATE)
    spectrum = np.fft.rfft(np.random.default_rng(seed).standard_normal(n))
    freqs = np.fft.rfftfreq(n, 1.0 / MUSIC_RATE)
    spectrum[(freqs < band[0]) | (freqs > band[1])] = 0
    x = np.fft.irfft(spectrum, n)
    return x * rms / np.sqrt(np.mean(x * x))


def rondo(bands=(THEME_BAND, EPISODE_BANDS[0], THEME_BAND, EPISODE_BANDS[1], THEME_BAND, EPISODE_BANDS[0])):
    """A A-B-A'-C-A''-D piece of fresh noise per section, and its sections as the generator lists them."""
    names = ["A", "B", "A'", "C", "A''", "D"]
    x = np.concatenate([band_noise(SECTION_S, b, seed) for seed, b in enumerate(bands)])
    return x, [(n, i * SECTION_S, SECTION_S) for i, n in enumerate(names)]


class Music(unittest.TestCase):
    def test_a_rondo_of_contrasting_balanced_sections_passes(self):
        x, sections = rondo()
        self.assertEqual(levels.judge_music(x, MUSIC_RATE, sections), [])

    def test_what_wears_out_or_jumps_out_is_named(self):
        x, sections = rondo()
        short = np.tile(x[:24 * MUSIC_RATE], 4)
        quiet = x.copy()
        quiet[SECTION_S * MUSIC_RATE:2 * SECTION_S * MUSIC_RATE] *= 0.3
        faded = x * np.minimum(1.0, np.linspace(len(x) / MUSIC_RATE, 0, len(x)))
        same, _ = rondo(bands=[THEME_BAND] * 6)
        cases = [
            ("a 24 s loop four times", short, sections, "repeats after 24.0 s"),
            ("a section 10 dB down", quiet, sections, "section B at "),
            ("a fade at the end", faded, sections, "the seam steps from"),
            ("episodes in the theme's band", same, sections, "section B sounds like the theme"),
            ("sections past the file", x[:80 * MUSIC_RATE], sections, "its sections last 96.0 s, the file 80.0 s"),
        ]
        for what, signal, parts, expected in cases:
            with self.subTest(what):
                problems = levels.judge_music(signal, MUSIC_RATE, parts)
                self.assertTrue(problems and expected in problems[0], problems)


if __name__ == "__main__":
    unittest.main()
