# Reads every include of the layers and names each one that points the wrong way, with its file and line:
#   check_layers.py ROOT    hosts -> jni -> Classes -> engine; SDL only in the engine's sources and the hosts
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


def sdl_allowed(layer, path):
    # The engine's back ends keep SDL in their sources, out of every header the game can include.
    return layer == "hosts" or (layer == "engine" and not path.endswith((".h", ".hpp")))


def target_folder(root, path, name):
    """The repository folder an include lands in: next to the including file first, then from the root,
    as the compiler looks. An include that finds nothing is judged by its spelling: a bare name is taken to be
    a neighbour, a path to start at the root."""
    for base in (os.path.dirname(path), root):
        candidate = os.path.join(base, name)
        if os.path.exists(candidate):
            break
    else:
        candidate = os.path.join(root if "/" in name else os.path.dirname(path), name)
    rel = os.path.relpath(os.path.realpath(candidate), os.path.realpath(root))
    return rel.split(os.sep)[0]


def problems_in(root, layer, path):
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
        folder = target_folder(root, path, name)
        if folder not in ALLOWED[layer]:
            whose = "outside the repository" if folder == ".." else NAMES.get(folder, folder + "/, outside the layers")
            yield where + "includes %s (%s): %s may include only %s" % (
                name, whose, NAMES[layer], ", ".join(ALLOWED[layer]))


def problems(root):
    for layer in ALLOWED:
        for folder, _, files in sorted(os.walk(os.path.join(root, layer))):
            for file in sorted(files):
                if file.endswith(SOURCE_EXTENSIONS):
                    yield from problems_in(root, layer, os.path.join(folder, file))


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check_layers.py REPOSITORY_ROOT", file=sys.stderr)
        return 2
    found = list(problems(argv[1]))
    for line in found:
        print(line)
    if found:
        print("%d include(s) point the wrong way" % len(found))
        return 1
    print("every include of the layers points down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
