# The game's launcher and window icon: the home screen's girl, framed in a rounded pink tile. Drawn in a
# 256-point square around its centre, so the small sizes are the same drawing at a smaller scale.
import art_ui as U
import girl as G
import paint as P

SIDE = 256.0                       # points; the large icon is one pixel a point
SIZES = (256, 48)                  # pixels: the launcher's large icon and the window's small one
CORNER = 52.0                      # points, the tile's rounded corners
FACE = G.Girl((0.0, -4.0), 0.30)  # her face fills the tile with the hair and the star inside it


def scale_for(pixels):
    """The placement scale that draws the 256-point tile into `pixels` pixels."""
    return SIDE / pixels


def icon(ctx, n=None):
    half = SIDE / 2.0
    P.rrect(ctx, -half + 4, -half + 4, SIDE - 8, SIDE - 8, CORNER)
    ctx.set_source(P.vgrad(half, -half, [(0, P.rgb("#ffe3f1")), (1, P.rgb("#ff9cc8"))]))
    ctx.fill_preserve()
    P.stroke(ctx, P.rgb("#c43f9b"), 6)
    ctx.save()
    P.rrect(ctx, -half + 7, -half + 7, SIDE - 14, SIDE - 14, CORNER - 3)
    ctx.clip()
    G.draw_back_hair(ctx, FACE, G.HAIR, -200)
    G.draw_shoulders(ctx, FACE, P.rgb("#ff7eb3"), straps=True)
    U._made_up_face(ctx, FACE)
    G.draw_bangs(ctx, FACE)
    ctx.restore()
    P.star(ctx, 78, 80, 26, 11)
    P.glossy(ctx, U.GOLD, (78, 80, 26), 3, P.rgb("#b07a1a"))


def file_name(pixels):
    """The icon's file among the assets; the desktop host and the install rules use the same names."""
    return "starlume_icon_%d.png" % pixels
