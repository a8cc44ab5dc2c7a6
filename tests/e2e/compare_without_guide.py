# Runs scripts through the headless game with the guide and with --no-guide, and checks that nothing but the
# guide's own nodes differs: the exit status, every output line (log, trace and audio lines, and the dumps of
# the scene's layer) and every snapshot saved into the writable folder, byte for byte. The frames are not drawn
# (--no-drawing): nothing compared depends on them (a snapshot draws its own picture), and the runs take half the time.
# Usage: compare_without_guide.py --binary STARLUME SCRIPT...
import argparse
import concurrent.futures
import glob
import os
import re
import shlex
import subprocess
import sys
import tempfile

RUN_SECONDS = 120
ARGS = re.compile(r"^# args: (.*)$")
DUMP = re.compile(r"^( *)\[dump\] (\S+) ")
GUIDE_KIND = "Guide"
SNAPSHOTS = "screenshot*.png"   # the game's own saved pictures; shots show the frame as it is, hand and all


def script_args(script):
    with open(script, encoding="utf-8") as f:
        return [a for line in f for m in [ARGS.match(line.rstrip("\n"))] if m for a in shlex.split(m.group(1))]


def without_guide_nodes(lines):
    """The output lines less the guide's dump lines (its node and everything below it)."""
    out, inside = [], None
    for line in lines:
        m = DUMP.match(line)
        if m and inside is not None and len(m.group(1)) > inside:
            continue
        inside = None
        if m and m.group(2) == GUIDE_KIND:
            inside = len(m.group(1))
            continue
        out.append(line)
    return out


def run(binary, script, guide):
    """(status, lines, {snapshot name: bytes}) of one run in a folder of its own."""
    with tempfile.TemporaryDirectory() as work:
        args = [binary, "--headless", "--trace", "--no-drawing", "--script", script, "--writable", work] + script_args(script)
        if not guide:
            args.append("--no-guide")
        r = subprocess.run(args, cwd=work, capture_output=True, text=True, timeout=RUN_SECONDS)
        pictures = {}
        for path in sorted(glob.glob(os.path.join(work, SNAPSHOTS))):
            with open(path, "rb") as f:
                pictures[os.path.basename(path)] = f.read()
    return r.returncode, without_guide_nodes(r.stdout.splitlines()), pictures


def differences(binary, script):
    name = os.path.basename(script)
    try:
        (s1, out1, pics1), (s2, out2, pics2) = run(binary, script, True), run(binary, script, False)
    except (OSError, subprocess.TimeoutExpired) as e:
        return ["%s: cannot run the game: %s" % (name, e)]
    found = []
    if s1 != s2:
        found.append("%s: exit status %d with the guide, %d without" % (name, s1, s2))
    if out1 != out2:
        first = next((i for i, (a, b) in enumerate(zip(out1, out2)) if a != b), min(len(out1), len(out2)))
        a = out1[first] if first < len(out1) else "(the end)"
        b = out2[first] if first < len(out2) else "(the end)"
        found.append("%s: output line %d differs: with the guide '%s', without '%s'" % (name, first + 1, a, b))
    if sorted(pics1) != sorted(pics2):
        found.append("%s: snapshots %s with the guide, %s without" % (name, sorted(pics1), sorted(pics2)))
    found += ["%s: %s differs from the one saved without the guide" % (name, p)
              for p in sorted(pics1) if p in pics2 and pics1[p] != pics2[p]]
    return found


def main(argv):
    ap = argparse.ArgumentParser(description="Compares runs with the guide and with --no-guide.")
    ap.add_argument("--binary", required=True)
    ap.add_argument("scripts", nargs="+")
    args = ap.parse_args(argv)
    # Each run works in a folder of its own: the paths given must not depend on where this one started.
    binary, scripts = os.path.abspath(args.binary), [os.path.abspath(s) for s in args.scripts]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        found = [d for ds in pool.map(lambda s: differences(binary, s), scripts) for d in ds]
    for line in found:
        print(line)
    print("%d scripts compared with and without the guide, %d differences" % (len(scripts), len(found)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
