# Proves the sound level check on made-up figures and signals: it measures what it says, passes a balanced
# set and names the loop that is too loud and the water that is hiss.
import math
import os
import sys
import unittest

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


if __name__ == "__main__":
    unittest.main()
