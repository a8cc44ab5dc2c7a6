# Draws the web app's icons (the page's favicon, the home-screen and install icons, a maskable one) into the site
# folder. Usage: /usr/bin/python3 web_icons.py SITE_DIR. They stay out of the game's assets: the game never reads them.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_icon as I  # noqa: E402
import paint as P  # noqa: E402

# (file, pixels, drawing); the manifest and index.html in hosts/web name these files.
ICONS = (
    ("icon-48.png", 48, I.icon),             # the tab's favicon
    ("icon-192.png", 192, I.icon),           # the launcher's icon
    ("icon-512.png", 512, I.icon),           # the install dialog and the splash screen
    ("icon-maskable-512.png", 512, I.maskable_icon),
    ("apple-touch-icon.png", 180, I.maskable_icon),  # iOS fills transparent corners black: no corners there
)


def main(argv):
    if len(argv) != 1:
        print("usage: web_icons.py SITE_DIR", file=sys.stderr)
        return 2
    out = os.path.abspath(argv[0])
    for name, pixels, draw in ICONS:
        surf, ctx = P.new_image(pixels, pixels, scale=I.scale_for(pixels), local=True)
        draw(ctx)
        P.save(surf, os.path.join(out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
