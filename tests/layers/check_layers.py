# Reads every include of the layers and names each one that points the wrong way, with its file and line:
#   check_layers.py ROOT    hosts -> jni -> Classes -> engine; SDL only in the engine's sources and the hosts;
#                           inside the engine, each floor (a folder) includes only itself and the floors below it,
#                           in the order engine/CMakeLists.txt lists them
# The build already refuses an upward include; this says where it is, and also catches the spellings the build
# cannot see (a relative path out of a folder, SDL reached through the system include folder).
import os
import re
import sys

# The folders each layer may include from, itself first.
ALLOWED = {
    "engine": ("engine",),
    "Classes": ("Classes", "engine"),
    "jni": ("jni", "Classes", "engine"),
    "hosts": ("hosts", "jni", "engine"),
}
NAMES = {"engine": "the engine", "Classes": "the game", "jni": "jni", "hosts": "the hosts"}
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_HEADER = re.compile(r"^(SDL2/)?SDL[A-Za-z0-9_]*\.h$")
# The engine's floors, bottom first, where the build declares them.
FLOORS_FILE = os.path.join("engine", "CMakeLists.txt")
FLOORS_LINE = re.compile(r"^\s*set\(LUME_ENGINE_FLOORS\s+([^)]*)\)", re.MULTILINE)


def engine_floors(root):
    """The floors bottom first, or None when the build file does not say."""
    try:
        with open(os.path.join(root, FLOORS_FILE), encoding="utf-8") as f:
            m = FLOORS_LINE.search(f.read())
    except OSError:
        return None
    return m.group(1).split() if m else None


def sdl_allowed(layer, path):
    # The engine's back ends keep SDL in their sources, out of every header the game can include.
    return layer == "hosts" or (layer == "engine" and not path.endswith((".h", ".hpp")))


def target_path(root, path, name):
    """The repository path an include lands in, as folder names: next to the including file first, then from the
    root, as the compiler looks. An include that finds nothing is judged by its spelling: a bare name is taken to
    be a neighbour, a path to start at the root."""
    for base in (os.path.dirname(path), root):
        candidate = os.path.join(base, name)
        if os.path.exists(candidate):
            break
    else:
        candidate = os.path.join(root if "/" in name else os.path.dirname(path), name)
    rel = os.path.relpath(os.path.realpath(candidate), os.path.realpath(root))
    return rel.split(os.sep)


def floor_problem(floors, rel_path, landed):
    """Why an include from one engine file to another points up, or None: a floor sees itself and those below."""
    own = rel_path.split(os.sep)[1] if rel_path.count(os.sep) >= 2 else None
    other = landed[1] if len(landed) >= 3 else None
    if own not in floors:
        return None  # not in a floor at all: the engine folder's own files are not built
    if other not in floors:
        return "(the engine, outside its floors): the %s floor may include only %s" % (
            own, ", ".join(floors[: floors.index(own) + 1]))
    if floors.index(other) <= floors.index(own):
        return None
    return "(the %s floor, above): the %s floor may include only %s" % (
        other, own, ", ".join(floors[: floors.index(own) + 1]))


def problems_in(root, layer, path, floors):
    rel_path = os.path.relpath(path, root)
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.readlines()
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        kind, name = m.groups()
        where = "%s:%d: " % (rel_path, number)
        if SDL_HEADER.match(name):
            if not sdl_allowed(layer, path):
                yield where + "includes <%s>: SDL stays in the engine's sources and the hosts" % name
            continue
        if kind == "<" and name.split("/")[0] not in ALLOWED:
            continue  # a system or library header
        landed = target_path(root, path, name)
        folder = landed[0]
        if folder not in ALLOWED[layer]:
            whose = "outside the repository" if folder == ".." else NAMES.get(folder, folder + "/, outside the layers")
            yield where + "includes %s (%s): %s may include only %s" % (
                name, whose, NAMES[layer], ", ".join(ALLOWED[layer]))
        elif layer == "engine" and folder == "engine":
            why = floor_problem(floors, rel_path, landed)
            if why:
                yield where + "includes %s %s" % (name, why)


def problems(root, floors):
    for layer in ALLOWED:
        for folder, _, files in sorted(os.walk(os.path.join(root, layer))):
            for file in sorted(files):
                if file.endswith(SOURCE_EXTENSIONS):
                    yield from problems_in(root, layer, os.path.join(folder, file), floors)


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check_layers.py REPOSITORY_ROOT", file=sys.stderr)
        return 2
    floors = engine_floors(argv[1])
    if not floors:
        print("cannot read the engine's floors: no set(LUME_ENGINE_FLOORS ...) in %s" % FLOORS_FILE, file=sys.stderr)
        return 2
    found = list(problems(argv[1], floors))
    for line in found:
        print(line)
    if found:
        print("%d include(s) point the wrong way" % len(found))
        return 1
    print("every include of the layers and of the engine's floors points down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
