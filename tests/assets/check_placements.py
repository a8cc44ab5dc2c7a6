# Checks that the scenes show each picture where the asset generator assumes they do: runs every scene script
# through the headless game, reads the scene dumps and compares them with the generator's placement table.
# Usage: check_placements.py --binary STARLUME --assets DIR --generator TOOLS_ASSETGEN --scenes DIR
#
# A scene script is a runner script (*.script) that reaches scenes and dumps them; "# covers: CLASS ..." names
# the scenes it must dump. A placement agrees when a dumped node of its scene shows its file at its position
# and scale, in any dump; one whose file its scene never shows yet is listed as not yet placed, not failed.
import argparse
import collections
import concurrent.futures
import glob
import importlib
import os
import re
import subprocess
import sys
import tempfile

POS_TOLERANCE = 0.11     # points: the dump rounds to 0.1, a position through a container is two such numbers
SCALE_TOLERANCE = 0.0011  # the dump rounds scales to 0.001
RUN_SECONDS = 120
SPOTS_SHOWN = 3           # a mismatch names this many of the spots the scene shows the file at, nearest first

LINE = re.compile(r"^(?P<indent> *)\[dump\] (?P<kind>\S+) .*?pos=\((?P<x>[-\d.]+),(?P<y>[-\d.]+)\) "
                  r"scale=\((?P<sx>[-\d.]+),(?P<sy>[-\d.]+)\) opacity=\d+ visible=[01](?: file=(?P<file>\S+))?")
COVERS = re.compile(r"^#\s*covers:(.*)$")
# Nodes anchored at their centre: their children's positions are in a content box the dump does not give.
# Every other kind (scenes, layers, menus, scroll views and their containers, table cells) is anchored at
# its bottom-left corner, so its children are placed from its own position.
CENTRED_KINDS = {"Sprite", "MenuItemImage", "Button", "Label", "ProgressTimer", "ParticleSystem", "RenderTexture"}


class Node:
    def __init__(self, kind, pos, scale, file, parent):
        self.kind, self.pos, self.scale, self.file, self.parent = kind, pos, scale, file, parent
        self.world = self.world_scale = None      # in design points, when every container above is known
        if parent is None:
            self.world, self.world_scale = pos, scale
        elif parent.origin is not None:
            (ox, oy), (kx, ky) = parent.origin, parent.world_scale
            self.world = (ox + kx * pos[0], oy + ky * pos[1])
            self.world_scale = (kx * scale[0], ky * scale[1])
        centred = file is not None or kind in CENTRED_KINDS
        self.origin = None if centred or self.world is None else self.world


class Dump:
    """One scene dump: the scene (the class of the scene's layer) and its nodes that show a picture."""

    def __init__(self):
        self.scene, self.shown = None, []


def parse_dumps(text, source):
    """The dumps in a run's output, in order. Raises ValueError on a dump line it cannot read."""
    dumps, stack = [], []
    for number, line in enumerate(text.splitlines(), 1):
        if "[dump] " not in line:
            continue
        m = LINE.match(line)
        if not m or len(m.group("indent")) % 2:
            raise ValueError("%s, output line %d: not a dump line: %s" % (source, number, line.strip()))
        depth = len(m.group("indent")) // 2
        if depth == 0:
            dumps.append(Dump())
            stack = []
        elif not dumps or depth > len(stack):
            raise ValueError("%s, output line %d: a dump line without its parent" % (source, number))
        del stack[depth:]
        node = Node(m.group("kind"), (float(m.group("x")), float(m.group("y"))),
                    (float(m.group("sx")), float(m.group("sy"))), m.group("file"), stack[-1] if stack else None)
        stack.append(node)
        if depth == 1 and dumps[-1].scene is None:
            dumps[-1].scene = node.kind
        if node.file:
            dumps[-1].shown.append(node)
    return dumps


def close(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def spot(node, within):
    """(position, scale) of a node for a placement: in its parent picture's pixels with `within`, else in design
    points; (None, None) when the dump cannot say."""
    if within:
        return (node.pos, node.scale) if node.parent.file == within else (None, None)
    return node.world, node.world_scale


def fits(node, p):
    at, scale = spot(node, p.within)
    return at is not None and close(at, p.at, POS_TOLERANCE) and close(scale, (p.scale, p.scale), SCALE_TOLERANCE)


def describe(at, scale, within=None):
    text = "(%g, %g) scale %g" % (at[0], at[1], scale)
    return text + (" inside %s" % within if within else "")


def where(node, within):
    at, k = spot(node, within)
    if at is None:
        parent = node.parent.file or node.parent.kind
        return "inside %s" % parent if within else "inside %s, whose content box the dump does not give" % parent
    text = "at (%.1f, %.1f) scale %.3f" % (at[0], at[1], k[0])
    return text if abs(k[0] - k[1]) <= SCALE_TOLERANCE else text + "x%.3f" % k[1]


def seen(nodes, p):
    """The distinct spots at which the nodes stand, nearest the placement first, for a message."""
    def distance(n):
        at = spot(n, p.within)[0]
        return float("inf") if at is None else abs(at[0] - p.at[0]) + abs(at[1] - p.at[1])

    out = []
    for n in sorted(nodes, key=distance):
        text = where(n, p.within)
        if text not in out:
            out.append(text)
    more = len(out) - SPOTS_SHOWN
    return "; ".join(out[:SPOTS_SHOWN]) + ("; and %d other spots" % more if more > 0 else "")


Report = collections.namedtuple("Report", "agree mismatches unplaced")


def compare(placements, dumps):
    """Each placement against the nodes its scene's dumps show."""
    shown = collections.defaultdict(list)
    for d in dumps:
        for n in d.shown:
            shown[(d.scene, n.file)].append(n)
    agree, mismatches, unplaced = 0, [], []
    for p in placements:
        nodes = shown.get((p.scene, p.file), [])
        if not nodes:
            unplaced.append(p)
        elif any(fits(n, p) for n in nodes):
            agree += 1
        else:
            drawn = ", and draws it through that placement" if p.drawn else ""
            mismatches.append("%s in %s: the generator places it at %s%s; the scene shows it %s" % (
                p.file, p.scene, describe(p.at, p.scale, p.within), drawn, seen(nodes, p)))
    return Report(agree, mismatches, unplaced)


def unplaced_lines(unplaced):
    """One line per placement; a numbered family at one spot is one line."""
    groups = collections.OrderedDict()
    for p in unplaced:
        m = re.match(r"^(.*?)(\d+)(\.\w+)$", p.file)
        stem, number = ((m.group(1), m.group(3)), m.group(2)) if m else ((p.file, ""), None)
        groups.setdefault((stem, p.scene, p.at, p.scale, p.within), []).append(number)
    lines = []
    for ((head, tail), scene, at, scale, within), numbers in groups.items():
        if numbers == [None]:
            name = head + tail
        elif len(numbers) == 1:
            name = head + numbers[0] + tail
        else:
            run = [int(n) for n in numbers] == list(range(int(numbers[0]), int(numbers[0]) + len(numbers)))
            name = "%s{%s}%s" % (head, "%s..%s" % (numbers[0], numbers[-1]) if run else ",".join(numbers), tail)
        lines.append("  %s in %s at %s" % (name, scene, describe(at, scale, within)))
    return lines


def covered(script):
    with open(script, encoding="utf-8") as f:
        return [name for line in f for m in [COVERS.match(line.strip())] if m for name in m.group(1).split()]


def run_script(binary, assets, script):
    """(dumps, error) of one scene script run through the headless game."""
    name = os.path.basename(script)
    with tempfile.TemporaryDirectory() as writable:
        try:
            r = subprocess.run([binary, "--headless", "--trace", "--script", script, "--assets", assets,
                                "--writable", writable], capture_output=True, text=True, timeout=RUN_SECONDS)
        except (OSError, subprocess.TimeoutExpired) as e:
            return [], "%s: cannot run the game: %s" % (name, e)
    if r.returncode != 0:
        return [], "%s: the game exited with status %d: %s" % (name, r.returncode, r.stderr.strip() or r.stdout[-500:])
    try:
        dumps = parse_dumps(r.stdout, name)
    except ValueError as e:
        return [], str(e)
    missing = [s for s in covered(script) if s not in {d.scene for d in dumps}]
    if missing:
        return dumps, "%s: covers %s but dumps no such scene (dumped: %s)" % (
            name, " ".join(missing), " ".join(sorted({d.scene or "?" for d in dumps})) or "nothing")
    if not dumps:
        return dumps, "%s: dumps no scene" % name
    return dumps, None


def load_placements(generator):
    sys.dont_write_bytecode = True   # leave the generator's source folder as it is
    sys.path.insert(0, os.path.abspath(generator))
    try:
        return importlib.import_module("catalog").placements()
    except Exception as e:  # whatever breaks the import is the generator's fault; say so once
        raise SystemExit("cannot read the generator's placement table from %s: %s: %s" % (
            generator, type(e).__name__, e))


def main(argv):
    ap = argparse.ArgumentParser(description="Compares the generator's placements with the scenes' dumps.")
    ap.add_argument("--binary", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--generator", required=True)
    ap.add_argument("--scenes", required=True, help="folder of scene scripts (*.script)")
    args = ap.parse_args(argv)
    scripts = sorted(glob.glob(os.path.join(args.scenes, "*.script")))
    if not scripts:
        print("no scene scripts in %s" % args.scenes)
        return 1
    placements = load_placements(args.generator)
    with concurrent.futures.ThreadPoolExecutor() as pool:
        runs = list(pool.map(lambda s: run_script(args.binary, args.assets, s), scripts))
    errors = [why for _dumps, why in runs if why]
    dumps = [d for run, _why in runs for d in run]
    report = compare(placements, dumps)
    for line in errors:
        print("error: " + line)
    for line in report.mismatches:
        print("mismatch: " + line)
    if report.unplaced:
        print("not yet placed by any scene (%d placements):" % len(report.unplaced))
        print("\n".join(unplaced_lines(report.unplaced)))
    print("%d placements agree, %d disagree, %d not yet placed by any scene; %d dumps from %d scripts" % (
        report.agree, len(report.mismatches), len(report.unplaced), len(dumps), len(scripts)))
    return 1 if errors or report.mismatches else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
