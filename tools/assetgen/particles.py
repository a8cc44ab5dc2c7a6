# The four particle property lists (gravity-mode emitters in the XML plist format the engine reads)
# and the textures they name.
import os
import plistlib

import paint as P

WATER_TEXTURE = "particle_water.png"
SMOKE_TEXTURE = "particle_steam.png"
SPARKLE_TEXTURE = "particle_sparkle.png"
STAR_TEXTURE = "particle_star.png"

# The shower's water leaves the head's rose (SHOWER_ROSE_HALF points either side of the emitter, which the
# scene holds where the in-hand picture draws the rose) straight down, in a fan SHOWER_FAN degrees either side.
SHOWER_ANGLE = 270.0
SHOWER_FAN = 18.0
SHOWER_ROSE_HALF = 40.0

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771
ENDLESS = -1.0


def water_texture(ctx, n=None):
    """A falling streak, thin and vertical with a round bright drop at its foot: the engine draws particles
    square and upright, so the picture keeps its margins (never cropped) and a fall of them reads as a shower."""
    ctx.move_to(0, -13)
    ctx.curve_to(-5, -13, -5.2, -7, -3.4, -2)
    ctx.line_to(-0.8, 15)
    ctx.line_to(0.8, 15)
    ctx.line_to(3.4, -2)
    ctx.curve_to(5.2, -7, 5, -13, 0, -13)
    ctx.close_path()
    ctx.set_source(P.vgrad(15, -13, [(0, (0.35, 0.65, 0.95, 0.0)), (0.5, (0.45, 0.75, 1, 0.8)),
                                     (1, (0.35, 0.65, 0.98, 1))]))
    ctx.fill_preserve()
    ctx.set_source(P.vgrad(15, -13, [(0, (1, 1, 1, 0.0)), (1, (1, 1, 1, 0.9))]))
    ctx.set_line_width(1.2)
    ctx.save()
    ctx.clip()
    P.ellipse(ctx, -0.6, -6, 2.2, 8)
    ctx.fill()
    ctx.restore()
    ctx.new_path()
    P.circle(ctx, -1.2, -10, 1.4)
    P.fill(ctx, (1, 1, 1))


def smoke_texture(ctx, n=None):
    """A puff with a dense white core and a faint blue-grey rim, so that it reads even on pale skin."""
    for dx, dy, r in ((0, 0, 30), (-11, 7, 19), (11, -5, 21)):
        P.circle(ctx, dx, dy, r)
        ctx.set_source(P.rgrad(dx, dy, r, [(0, (1, 1, 1, 0.95)), (0.6, (0.93, 0.96, 1, 0.7)),
                                           (1, (0.78, 0.85, 0.93, 0.0))]))
        ctx.fill()


def sparkle_texture(ctx, n=None):
    """A bold star with a four-point glint; the emitter tints it gold or pink."""
    P.soft_dot(ctx, 0, 0, 15, (1, 1, 1), 0.45)
    P.star(ctx, 0, 0, 15, 6.5)
    P.fill(ctx, (1, 1, 1))
    P.sparkle(ctx, 0, 0, 15)


def star_texture(ctx, n=None):
    P.soft_dot(ctx, 0, 0, 19, (1, 1, 1), 0.4)
    P.star(ctx, 0, 0, 17, 7.5)
    P.fill(ctx, (1, 1, 1))


def _colour(prefix, rgba):
    return {prefix + "Red": rgba[0], prefix + "Green": rgba[1], prefix + "Blue": rgba[2], prefix + "Alpha": rgba[3]}


def emitter(texture, max_particles, duration, life, life_var, angle, angle_var, speed, speed_var,
            gravity, size, size_var, end_size, start, start_var, finish, source_var, blend,
            emission_rate=None, radial=(0.0, 0.0), tangential=(0.0, 0.0), auto_remove=False):
    d = {
        "emitterType": 0, "maxParticles": max_particles, "duration": float(duration),
        "particleLifespan": float(life), "particleLifespanVariance": float(life_var),
        "angle": float(angle), "angleVariance": float(angle_var),
        "speed": float(speed), "speedVariance": float(speed_var),
        "gravityx": float(gravity[0]), "gravityy": float(gravity[1]),
        "radialAcceleration": float(radial[0]), "radialAccelVariance": float(radial[1]),
        "tangentialAcceleration": float(tangential[0]), "tangentialAccelVariance": float(tangential[1]),
        "startParticleSize": float(size), "startParticleSizeVariance": float(size_var),
        "finishParticleSize": float(end_size), "finishParticleSizeVariance": 0.0,
        "sourcePositionVariancex": float(source_var[0]), "sourcePositionVariancey": float(source_var[1]),
        "blendFuncSource": blend[0], "blendFuncDestination": blend[1],
        "textureFileName": texture, "autoRemoveOnFinish": 1 if auto_remove else 0,
    }
    d.update(_colour("startColor", start))
    d.update(_colour("startColorVariance", start_var))
    d.update(_colour("finishColor", finish))
    d.update(_colour("finishColorVariance", (0.0, 0.0, 0.0, 0.0)))
    if emission_rate is not None:
        d["emissionRate"] = float(emission_rate)
    return d


NORMAL = (GL_ONE, GL_ONE_MINUS_SRC_ALPHA)
ADDITIVE = (GL_SRC_ALPHA, GL_ONE)

PLISTS = {
    # a shower: streaks leave the whole rose of the head straight down and fan out as they fall on the face
    "Water_Shawer.plist": emitter(WATER_TEXTURE, 460, ENDLESS, 1.0, 0.2, SHOWER_ANGLE, SHOWER_FAN, 260, 60,
                                  (0, -700), 32, 8, 26, (0.85, 0.95, 1.0, 1.0), (0.05, 0.05, 0, 0.0),
                                  (0.7, 0.88, 1.0, 0.35), (SHOWER_ROSE_HALF - 4, 3), NORMAL, emission_rate=400),
    # a dense plume of steam rising from the steamer's nozzle for the whole scene
    "Smoke.plist": emitter(SMOKE_TEXTURE, 80, ENDLESS, 2.6, 0.5, 90, 16, 70, 20, (0, 18),
                           44, 12, 140, (1.0, 1.0, 1.0, 0.9), (0, 0, 0, 0.05), (0.92, 0.95, 1.0, 0.0),
                           (12, 4), NORMAL, emission_rate=28),
    # gold and pink stars bursting over the clean, dry face for about three seconds
    "MV_ToolCompleteParticle.plist": emitter(SPARKLE_TEXTURE, 180, 1.2, 2.0, 0.5, 90, 360, 190, 70,
                                             (0, -70), 40, 14, 14, (1.0, 0.62, 0.45, 1.0), (0, 0.2, 0.25, 0),
                                             (1.0, 0.45, 0.75, 0.0), (130, 100), NORMAL,
                                             emission_rate=110, auto_remove=True),
    # a short star burst over a newly worn item
    "star_1.plist": emitter(STAR_TEXTURE, 30, 0.25, 0.9, 0.3, 90, 360, 130, 50, (0, -80),
                            26, 10, 4, (1.0, 0.85, 0.4, 1.0), (0, 0.1, 0.4, 0), (1.0, 0.5, 0.85, 0.0),
                            (20, 20), ADDITIVE, emission_rate=120, tangential=(40, 20), auto_remove=True),
}


def write_all(out_dir):
    for name, d in PLISTS.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            plistlib.dump(d, f, fmt=plistlib.FMT_XML)
    return list(PLISTS)
