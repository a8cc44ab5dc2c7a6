# Proves on small drawn fixtures that the density check passes twins drawn from the same drawing and names a
# missing twin, one of the wrong size, one drawn elsewhere and a twin without its 1x picture.
import math
import os
import subprocess
import sys
import tempfile
import unittest

import cairo

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_density.py")


def disc(path, density, shift=0.0, size=40):
    """A disc of radius 12 points in a size-point square, at density pixels a point, moved by shift points."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size * density, size * density)
    ctx = cairo.Context(surf)
    ctx.scale(density, density)
    ctx.arc(size / 2 + shift, size / 2, 12, 0, 2 * math.pi)
    ctx.set_source_rgb(0.9, 0.3, 0.5)
    ctx.fill()
    surf.write_to_png(path)


class DensityCheck(unittest.TestCase):
    def run_check(self, twins):
        """twins: name -> (1x drawn?, twin as (density, shift, size) or None)."""
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "2x"))
            for name, (one, two) in twins.items():
                if one:
                    disc(os.path.join(tmp, name), 1)
                if two:
                    disc(os.path.join(tmp, "2x", name), two[0], two[1], two[2])
            r = subprocess.run([sys.executable, CHECK, tmp, "2x"], capture_output=True, text=True)
            return r.returncode, r.stdout + r.stderr

    def test_twins_from_one_drawing_pass(self):
        code, out = self.run_check({"a.png": (True, (2, 0.0, 40)), "b.png": (True, (2, 0.0, 40))})
        self.assertEqual(code, 0, out)

    def test_each_disagreement_is_named(self):
        cases = [
            ("missing.png", (True, None), "has no twin"),
            ("small.png", (True, (2, 0.0, 39)), "not twice that"),
            ("undrawn.png", (True, (1, 0.0, 80)), "differs from its twin"),  # twice the size, the drawing not
            ("moved.png", (True, (2, 6.0, 40)), "differs from its twin"),
            ("stray.png", (False, (2, 0.0, 40)), "not in the 1x set"),
        ]
        for name, twin, words in cases:
            with self.subTest(name):
                code, out = self.run_check({"good.png": (True, (2, 0.0, 40)), name: twin})
                self.assertEqual(code, 1, out)
                self.assertIn(name, out)
                self.assertNotIn("good.png", out)
                if words:
                    self.assertIn(words, out)


if __name__ == "__main__":
    unittest.main()
