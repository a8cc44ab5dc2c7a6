# The game's launcher, window and home-screen icons: the home screen's girl, framed in a rounded pink tile. Drawn
# in a 256-point square around its centre, so the small sizes are the same drawing at a smaller scale.
import art_ui as U
import girl as G
import paint as P

SIDE = 256.0                       # points; the large icon is one pixel a point
SIZES = (256, 48)                  # pixels: the launcher's large icon and the window's small one
CORNER = 52.0                      # points, the tile's rounded corners
FACE = G.Girl((0.0, -4.0), 0.30)  # her face fills the tile with the hair and the star inside it
TILE_TOP, TILE_BOTTOM = P.rgb("#ffe3f1"), P.rgb("#ff9cc8")
FRAME = P.rgb("#c43f9b")
# A maskable icon is cut to the launcher's own shape, at the smallest a circle of 80 % of its side: the portrait
# is drawn smaller, so her face and the star stay inside that circle, on a background reaching every edge.
MASKABLE_SCALE = 0.72  # the star's tips then reach 99 of the 102 points the circle allows


def scale_for(pixels):
    """The placement scale that draws the 256-point tile into `pixels` pixels."""
    return SIDE / pixels


def _tile_fill():
    half = SIDE / 2.0
    return P.vgrad(half, -half, [(0, TILE_TOP), (1, TILE_BOTTOM)])


def _portrait(ctx, clip):
    """The girl and the star, inside the clip path `clip(ctx)` draws."""
    ctx.save()
    clip(ctx)
    ctx.clip()
    G.draw_portrait(ctx, FACE, U.HOME_TOP, straps=True)
    ctx.restore()
    P.star(ctx, 78, 80, 26, 11)
    P.glossy(ctx, U.GOLD, (78, 80, 26), 3, P.rgb("#b07a1a"))


def icon(ctx, n=None):
    half = SIDE / 2.0
    P.rrect(ctx, -half + 4, -half + 4, SIDE - 8, SIDE - 8, CORNER)
    ctx.set_source(_tile_fill())
    ctx.fill_preserve()
    P.stroke(ctx, FRAME, 6)
    _portrait(ctx, lambda c: P.rrect(c, -half + 7, -half + 7, SIDE - 14, SIDE - 14, CORNER - 3))


def maskable_icon(ctx, n=None):
    """The tile without its frame for launchers that cut icons to their own shape (a circle, a squircle)."""
    half = SIDE / 2.0
    ctx.rectangle(-half, -half, SIDE, SIDE)
    ctx.set_source(_tile_fill())
    ctx.fill()
    ctx.save()
    ctx.scale(MASKABLE_SCALE, MASKABLE_SCALE)
    edge = half / MASKABLE_SCALE  # the clip reaches the picture's edges through the smaller scale
    _portrait(ctx, lambda c: c.rectangle(-edge, -edge, 2 * edge, 2 * edge))
    ctx.restore()


def file_name(pixels):
    """The icon's file among the assets; the desktop host and the install rules use the same names."""
    return "starlume_icon_%d.png" % pixels
