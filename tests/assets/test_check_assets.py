# Proves on small fixtures that the asset checks fail, naming the culprit, when the game and the
# generated set disagree, and pass when they agree.
import os
import plistlib
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_assets.py")


def run(check, assets, classes):
    r = subprocess.run([sys.executable, CHECK, check, assets, classes], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


class Fixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.assets = os.path.join(self.tmp.name, "assets")
        self.classes = os.path.join(self.tmp.name, "Classes")
        os.makedirs(self.assets)
        os.makedirs(self.classes)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, folder, name, data=b""):
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


class NamesCheck(Fixture):
    SOURCE = (b'auto s = Sprite::create("bg.jpg");\n'
              b'snprintf(b, 64, "Girl_Use_Lips_%d.png", n); snprintf(b, 64, "Side_%zd.png", i + 1);\n'
              b'save("screenshot%d.png"); label("fonts/arial.ttf"); play("click.mp3"); // "not an asset"\n')

    def present(self):
        names = ["bg.jpg", "fonts/arial.ttf", "click.mp3"]
        names += ["Girl_Use_Lips_%d.png" % n for n in range(1, 9)] + ["Side_%d.png" % n for n in range(1, 9)]
        return names

    def test_empty_classes_pass(self):
        code, out = run("names", self.assets, self.classes)
        self.assertEqual(code, 0, out)

    def test_all_present_pass_and_written_files_are_not_required(self):
        self.write(self.classes, "Scene.cpp", self.SOURCE)
        for n in self.present():
            self.write(self.assets, n)
        code, out = run("names", self.assets, self.classes)
        self.assertEqual(code, 0, out)

    def test_missing_files_are_named_with_families_expanded(self):
        self.write(self.classes, "Scene.h", self.SOURCE)
        for n in self.present():
            if n not in ("Side_8.png", "click.mp3"):
                self.write(self.assets, n)
        code, out = run("names", self.assets, self.classes)
        self.assertEqual(code, 1)
        self.assertIn("missing asset: Side_8.png (used in Scene.h)", out)
        self.assertIn("missing asset: click.mp3", out)
        self.assertNotIn("Side_7.png", out)


class ParticlesCheck(Fixture):
    def plist(self, **overrides):
        d = {k: 0.0 for k in ("maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle",
                              "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
                              "radialAcceleration", "radialAccelVariance", "tangentialAcceleration",
                              "tangentialAccelVariance", "startParticleSize", "startParticleSizeVariance",
                              "finishParticleSize", "finishParticleSizeVariance", "startColorRed",
                              "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorRed",
                              "finishColorGreen", "finishColorBlue", "finishColorAlpha",
                              "sourcePositionVariancex", "sourcePositionVariancey", "blendFuncSource",
                              "blendFuncDestination")}
        d.update(emitterType=0, textureFileName="dot.png")
        d.update(overrides)
        return plistlib.dumps(d, fmt=plistlib.FMT_XML)

    def test_cases(self):
        png = b"\x89PNG\r\n\x1a\n" + b"\0" * 8
        cases = [  # (plist bytes, texture bytes or None, expected exit, expected text)
            (self.plist(), png, 0, "1 property lists checked"),
            (self.plist(), None, 1, "texture 'dot.png' does not exist"),
            (self.plist(), b"GIF89a", 1, "is not a PNG"),
            (self.plist(emitterType=1), png, 1, "expected gravity mode 0"),
            (b"<plist><dict><key>a</key>", png, 1, "does not parse"),
        ]
        for data, texture, code, text in cases:
            with self.subTest(text=text):
                self.tearDown()
                self.setUp()
                self.write(self.assets, "fx.plist", data)
                if texture is not None:
                    self.write(self.assets, "dot.png", texture)
                got, out = run("particles", self.assets, self.classes)
                self.assertEqual(got, code, out)
                self.assertIn(text, out)


class FormatsCheck(Fixture):
    @staticmethod
    def png(depth):
        return b"\x89PNG\r\n\x1a\n" + b"\0\0\0\x0dIHDR" + b"\0\0\0\x10\0\0\0\x10" + bytes([depth, 6, 0, 0, 0])

    @staticmethod
    def jpeg(w, h):
        sof = b"\xff\xc0\x00\x11\x08" + h.to_bytes(2, "big") + w.to_bytes(2, "big") + b"\x03" + b"\0" * 9
        return b"\xff\xd8" + b"\xff\xe0\x00\x04\0\0" + sof

    def test_cases(self):
        cases = [  # (files, expected exit, expected text)
            ({"a.png": self.png(8), "bg.jpg": self.jpeg(768, 1024)}, 0, "1 PNG and 1 JPEG files checked"),
            ({"a.png": self.png(16)}, 1, "a.png: 16 bits per channel"),
            ({"a.png": self.png(8), "bg.jpg": self.jpeg(640, 960)}, 1, "bg.jpg: (640, 960), expected a 768 x 1024"),
        ]
        for files, code, text in cases:
            with self.subTest(text=text):
                self.tearDown()
                self.setUp()
                for name, data in files.items():
                    self.write(self.assets, name, data)
                got, out = run("formats", self.assets, self.classes)
                self.assertEqual(got, code, out)
                self.assertIn(text, out)


class SoundsCheck(Fixture):
    def test_a_file_that_is_not_an_mp3_is_named(self):
        self.write(self.assets, "click.mp3", b"RIFF....WAVEfmt ")
        code, out = run("sounds", self.assets, self.classes)
        self.assertEqual(code, 1)
        self.assertIn("click.mp3: not an MP3 stream", out)

    def test_missing_asset_folder_is_one_clear_error(self):
        code, out = run("sounds", os.path.join(self.assets, "nope"), self.classes)
        self.assertEqual(code, 1)
        self.assertIn("does not exist", out)


if __name__ == "__main__":
    unittest.main()
