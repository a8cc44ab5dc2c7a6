# Proves on a small tree that the layer check names the file and line of each include that points the wrong way,
# whatever its spelling, and lets every downward or same-layer include pass.
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

# (including file, include line, what the report must say, or None when the include is allowed)
CASES = [
    ("engine/scene/node.cpp", '#include "engine/base/ref.h"', None),
    ("engine/scene/node.cpp", '#include "Classes/GameState.h"',
     "engine/scene/node.cpp:3: includes Classes/GameState.h"),
    ("engine/scene/node.cpp", '#include "../../Classes/GameState.h"', "(the game)"),
    ("engine/scene/node.h", '#  include "hosts/host_options.h"',
     "engine/scene/node.h:3: includes hosts/host_options.h"),
    ("engine/scene/node.cpp", '#include "jni/main.cpp"', "(jni)"),
    ("engine/scene/node.cpp", '#include "tests/support/harness.h"', "(tests/, outside the layers)"),
    ("engine/scene/node.cpp", "#include <Classes/GameState.h>", "(the game)"),
    ("engine/render/image.cpp", "#include <SDL.h>", None),
    ("engine/audio/backend.h", "#include <SDL_mixer.h>", "engine/audio/backend.h:3: includes <SDL_mixer.h>"),
    ("Classes/GameState.cpp", '#include "GameState.h"', None),
    ("Classes/GameState.cpp", '#include "engine/base/ref.h"', None),
    ("Classes/GameState.cpp", '#include "hosts/host_options.h"', "Classes/GameState.cpp:3: includes hosts/"),
    ("Classes/GameState.cpp", "#include <SDL2/SDL.h>", "Classes/GameState.cpp:3: includes <SDL2/SDL.h>"),
    ("Classes/GameState.cpp", "#include <vector>", None),
    ("jni/main.cpp", '#include "Classes/GameState.h"', None),
    ("jni/main.cpp", '#include "hosts/host_options.h"', "jni/main.cpp:3: includes hosts/host_options.h"),
    ("jni/main.cpp", "#include <SDL.h>", "jni/main.cpp:3: includes <SDL.h>"),
    ("hosts/main.cpp", '#include "engine/base/ref.h"', None),
    ("hosts/desktop/host.cpp", "#include <SDL.h>", None),
    ("hosts/main.cpp", '#include "Classes/GameState.h"', "hosts/main.cpp:3: includes Classes/GameState.h"),
]
EXISTING = ["engine/base/ref.h", "Classes/GameState.h", "hosts/host_options.h", "jni/main.cpp",
            "tests/support/harness.h"]


def run(root):
    r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


class LayerCheck(unittest.TestCase):
    def tree(self, files):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        for name, text in files.items():
            path = os.path.join(tmp.name, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        return tmp.name

    def test_each_include_is_judged_by_where_it_lands(self):
        for source, include, report in CASES:
            with self.subTest(source=source, include=include):
                files = {name: "// fixture\n" for name in EXISTING}
                files[source] = "// fixture\n\n%s\n" % include
                code, out = run(self.tree(files))
                if report is None:
                    self.assertEqual(code, 0, out)
                else:
                    self.assertEqual(code, 1, out)
                    self.assertIn(report, out)

    def test_every_offence_is_reported_not_only_the_first(self):
        root = self.tree({"engine/a.cpp": '#include "Classes/x.h"\n', "Classes/b.h": "#include <SDL.h>\n"})
        code, out = run(root)
        self.assertEqual(code, 1, out)
        self.assertIn("engine/a.cpp:1:", out)
        self.assertIn("Classes/b.h:1:", out)
        self.assertIn("2 include(s) point the wrong way", out)


if __name__ == "__main__":
    unittest.main()
