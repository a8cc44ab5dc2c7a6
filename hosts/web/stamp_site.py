#!/usr/bin/python3
"""Stamps the built site with its version: writes loader.js and sw.js from their templates with the size and hash
of every file the page downloads or the service worker keeps, under a version that is a hash of all of them.
Usage: stamp_site.py SITE_DIR LOADER_TEMPLATE SW_TEMPLATE VERSION_FILE"""
import hashlib
import json
import os
import sys

LOADER, WORKER = "loader.js", "sw.js"
# What the loader itself downloads with a progress bar; the rest of the site comes through the page's own tags.
DOWNLOADS = ("starlume.js", "starlume.wasm", "starlume.data")
PLACEHOLDER = "@STARLUME_SITE@"
VERSION_CHARS = 16


def describe(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return {"size": os.path.getsize(path), "sha256": digest.hexdigest()}


def site_files(site_dir):
    """Every file of the site by its path in URLs (relative, with slashes), folders included."""
    for folder, _, files in os.walk(site_dir):
        for name in files:
            yield os.path.relpath(os.path.join(folder, name), site_dir).replace(os.sep, "/")


def fill(template_path, site):
    with open(template_path, encoding="utf-8") as f:
        text = f.read()
    if PLACEHOLDER not in text:
        raise SystemExit("stamp_site: %s has no %s to fill in" % (template_path, PLACEHOLDER))
    return text.replace(PLACEHOLDER, json.dumps(site, sort_keys=True, separators=(",", ":")))


def write_if_changed(path, text):
    """Leaves an unchanged file alone, so nothing downstream rebuilds and its date stays."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    site_dir, loader_template, worker_template, version_file = argv
    names = sorted(n for n in site_files(site_dir) if n not in (LOADER, WORKER) and not n.endswith(".tmp"))
    missing = [n for n in DOWNLOADS if n not in names]
    if missing:
        raise SystemExit("stamp_site: %s lacks %s" % (site_dir, ", ".join(missing)))
    files = {n: describe(os.path.join(site_dir, n)) for n in names}
    # The version covers every kept file and both templates: a change to any of them is a new version.
    version = hashlib.sha256()
    for n in names:
        version.update(("%s %s\n" % (n, files[n]["sha256"])).encode())
    for template in (loader_template, worker_template):
        version.update(describe(template)["sha256"].encode())
    version = version.hexdigest()[:VERSION_CHARS]

    loader = fill(loader_template, {"version": version, "files": {n: files[n] for n in DOWNLOADS}})
    write_if_changed(os.path.join(site_dir, LOADER), loader)
    files[LOADER] = describe(os.path.join(site_dir, LOADER))
    write_if_changed(os.path.join(site_dir, WORKER), fill(worker_template, {"version": version, "files": files}))
    write_if_changed(version_file, version + "\n")
    print("stamp_site: version %s, %d files, %.2f MB" %
          (version, len(files), sum(f["size"] for f in files.values()) / 2 ** 20))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
