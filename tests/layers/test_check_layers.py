# Proves on a small tree that the layer check names the file and line of each include that points the wrong way,
# whatever its spelling, between the layers and between the engine's floors, and lets every downward or same-layer
# include pass.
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
    # The engine's floors (base, scene, platform in the fixture): down and sideways pass, up is named.
    ("engine/platform/director.cpp", '#include "engine/scene/node.h"', None),
    ("engine/scene/sprite.cpp", '#include "node.h"', None),
    ("engine/scene/node.cpp", '#include "engine/platform/director.h"',
     "engine/scene/node.cpp:3: includes engine/platform/director.h (the platform floor, above): "
     "the scene floor may include only base, scene"),
    ("engine/scene/node.cpp", '#include "../platform/director.h"', "(the platform floor, above)"),
    ("engine/base/ref.h", "#include <engine/scene/node.h>", "engine/base/ref.h:3: includes engine/scene/node.h"),
    ("engine/scene/node.cpp", '#include "engine/stray.h"', "(the engine, outside its floors)"),
]
EXISTING = ["engine/base/ref.h", "engine/scene/node.h", "engine/platform/director.h", "engine/stray.h",
            "Classes/GameState.h", "hosts/host_options.h", "jni/main.cpp", "tests/support/harness.h"]
FLOORS = "set(LUME_ENGINE_FLOORS base scene platform)\n"


def run(root):
    r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


class LayerCheck(unittest.TestCase):
    def tree(self, files, floors=FLOORS):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        if floors is not None:
            files = {"engine/CMakeLists.txt": floors, **files}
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

    def test_a_tree_whose_build_names_no_floors_is_refused_not_passed(self):
        for floors in (None, "add_library(starlume_engine INTERFACE)\n"):
            with self.subTest(floors=floors):
                code, out = run(self.tree({"engine/base/ref.h": "// fixture\n"}, floors))
                self.assertEqual(code, 2, out)
                self.assertIn("cannot read the engine's floors", out)


if __name__ == "__main__":
    unittest.main()
