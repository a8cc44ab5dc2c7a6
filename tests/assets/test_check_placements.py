# Proves on a stand-in game and generator that the placement check passes when the scenes show each picture
# where the generator places it, fails naming the file and both placements when they differ, and lists the
# placements no scene shows yet without failing.
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_placements.py")

# A spa dump with a picture at the top, one inside a picture, one through a scroll view's container and one in
# a menu, as the headless runner prints them.
SPA_DUMP = """\
[dump] Scene tag=-1 z=0 pos=(0.0,0.0) scale=(1.000,1.000) opacity=255 visible=1
  [dump] Spa_Girl tag=-1 z=0 pos=(0.0,0.0) scale=(1.000,1.000) opacity=255 visible=1
    [dump] Sprite tag=-1 z=1 pos=(395.0,491.0) scale=(1.000,1.000) opacity=255 visible=0 file=mask1.png
    [dump] Sprite tag=-1 z=10 pos=(210.0,50.0) scale=(1.000,1.000) opacity=255 visible=1 file=spa_plate.png
      [dump] Sprite tag=-1 z=0 pos=(68.0,84.0) scale=(1.000,1.000) opacity=255 visible=1 file=plate_pumpkin.png
    [dump] Label tag=-1 z=0 pos=(392.0,540.0) scale=(1.000,1.000) opacity=255 visible=1 text="0  %"
    [dump] ScrollView tag=-1 z=0 pos=(0.0,0.0) scale=(1.000,1.000) opacity=255 visible=1 offset=(0.0,-1024.0)
      [dump] Node tag=-1 z=0 pos=(0.0,-1024.0) scale=(1.000,1.000) opacity=255 visible=1
        [dump] Button tag=-1 z=0 pos=(350.0,1536.0) scale=(1.000,1.000) opacity=255 visible=1 file=ls_spaview.png
    [dump] Menu tag=-1 z=12 pos=(82.0,800.0) scale=(1.000,1.000) opacity=255 visible=1 enabled=1
      [dump] MenuItemImage tag=-1 z=0 pos=(0.0,0.0) scale=(0.800,0.800) opacity=255 visible=1 file=home_btn.png \
enabled=1
"""
AGREEING = [("mask1.png", "Spa_Girl", (395, 491), 1.0, None, True),
            ("plate_pumpkin.png", "Spa_Girl", (68, 84), 1.0, "spa_plate.png", False),
            ("ls_spaview.png", "Spa_Girl", (350, 512), 1.0, None, False),
            ("home_btn.png", "Spa_Girl", (82, 800), 0.8, None, False)]

# A game that prints the canned output beside its script and exits with the status written there.
FAKE_GAME = """\
import os, sys
script = sys.argv[sys.argv.index("--script") + 1]
sys.stdout.write(open(script + ".out").read())
sys.exit(int(open(script + ".status").read()) if os.path.exists(script + ".status") else 0)
"""
CATALOG = """\
import collections
Placement = collections.namedtuple("Placement", "file scene at scale within drawn")
def placements():
    return [Placement(*p) for p in %r]
"""


class PlacementCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        for folder in ("scenes", "generator", "assets"):
            os.makedirs(os.path.join(self.root, folder))
        self.game = self.write("game.py", FAKE_GAME)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        path = os.path.join(self.root, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def run_check(self, placements, scripts=(("spa", "# covers: Spa_Girl\ndump\n", SPA_DUMP, 0),)):
        self.write("generator/catalog.py", CATALOG % (placements,))
        for name, script, out, status in scripts:
            self.write("scenes/%s.script" % name, script)
            self.write("scenes/%s.script.out" % name, out)
            self.write("scenes/%s.script.status" % name, str(status))
        binary = self.write("game.sh", "#!/bin/sh\nexec %s %s \"$@\"\n" % (sys.executable, self.game))
        os.chmod(binary, 0o755)
        r = subprocess.run([sys.executable, CHECK, "--binary", binary, "--assets", os.path.join(self.root, "assets"),
                            "--generator", os.path.join(self.root, "generator"),
                            "--scenes", os.path.join(self.root, "scenes")], capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr

    def test_placements_the_scene_shows_agree_through_containers_and_parent_pictures(self):
        rc, out = self.run_check(AGREEING)
        self.assertEqual(rc, 0, out)
        self.assertIn("4 placements agree, 0 disagree, 0 not yet placed", out)

    def test_a_placement_the_scene_contradicts_fails_naming_the_file_and_both_placements(self):
        cases = [  # (placement, what the message must say)
            (("mask1.png", "Spa_Girl", (395, 490), 1.0, None, True),
             ["mask1.png in Spa_Girl", "(395, 490) scale 1, and draws it through",
              "shows it at (395.0, 491.0) scale 1.000"]),
            (("home_btn.png", "Spa_Girl", (82, 800), 1.0, None, False),
             ["home_btn.png in Spa_Girl", "(82, 800) scale 1;", "(82.0, 800.0) scale 0.800"]),
            (("plate_pumpkin.png", "Spa_Girl", (68, 85), 1.0, "spa_plate.png", False),
             ["(68, 85) scale 1 inside spa_plate.png", "(68.0, 84.0)"]),
            (("plate_pumpkin.png", "Spa_Girl", (68, 84), 1.0, "dot_remover_m4.png", False),
             ["inside dot_remover_m4.png; the scene shows it inside spa_plate.png"]),
            # A child of a picture is not guessed into design points: the dump lacks the picture's box.
            (("plate_pumpkin.png", "Spa_Girl", (168, 74), 1.0, None, False),
             ["inside spa_plate.png, whose content box the dump does not give"]),
        ]
        for placement, says in cases:
            with self.subTest(placement=placement):
                rc, out = self.run_check(AGREEING[:1] + [placement])
                self.assertEqual(rc, 1, out)
                for text in says:
                    self.assertIn(text, out)
                self.assertIn("1 placements agree, 1 disagree", out)

    def test_placements_no_dumped_scene_shows_are_listed_without_failing(self):
        family = [("Girl_Makeup_Use_Lips_%d.png" % n, "MakeUp_Girl", (368, 456), 1.0, None, True) for n in (1, 2, 3)]
        rc, out = self.run_check(AGREEING + family + [("spa_pimple.png", "Spa_Girl", (398, 566), 1.0, None, False)])
        self.assertEqual(rc, 0, out)
        self.assertIn("not yet placed by any scene (4 placements):", out)
        self.assertIn("Girl_Makeup_Use_Lips_{1..3}.png in MakeUp_Girl at (368, 456) scale 1", out)
        self.assertIn("spa_pimple.png in Spa_Girl at (398, 566) scale 1", out)

    def test_a_script_that_does_not_reach_its_scene_or_a_game_that_fails_is_an_error(self):
        cases = [
            (("makeup", "# covers: MakeUp_Girl\ndump\n", SPA_DUMP, 0),
             "makeup.script: covers MakeUp_Girl but dumps no such scene (dumped: Spa_Girl)"),
            (("broken", "dump\n", "", 2), "broken.script: the game exited with status 2"),
            (("silent", "wait 1\n", "", 0), "silent.script: dumps no scene"),
            (("garbled", "dump\n", "[dump] Sprite pos=(1,2)\n", 0), "garbled.script, output line 1: not a dump line"),
        ]
        for script, says in cases:
            with self.subTest(script=script[0]):
                rc, out = self.run_check(AGREEING, [("spa", "# covers: Spa_Girl\ndump\n", SPA_DUMP, 0), script])
                self.assertEqual(rc, 1, out)
                self.assertIn(says, out)
                os.remove(os.path.join(self.root, "scenes", script[0] + ".script"))

    def test_a_generator_whose_table_cannot_be_read_is_one_clear_error(self):
        self.write("generator/catalog.py", "import no_such_module\n")
        self.write("scenes/spa.script", "dump\n")
        r = subprocess.run([sys.executable, CHECK, "--binary", self.game, "--assets", self.root, "--generator",
                            os.path.join(self.root, "generator"), "--scenes", os.path.join(self.root, "scenes")],
                           capture_output=True, text=True)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("cannot read the generator's placement table", r.stdout + r.stderr)
        self.assertNotIn("Traceback", r.stderr)


if __name__ == "__main__":
    unittest.main()
