# The four particle property lists (gravity-mode emitters in the XML plist format the engine reads)
# and the textures they name.
import os
import plistlib

import paint as P

WATER_TEXTURE = "particle_water.png"
SMOKE_TEXTURE = "particle_steam.png"
SPARKLE_TEXTURE = "particle_sparkle.png"
STAR_TEXTURE = "particle_star.png"

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771
ENDLESS = -1.0


def water_texture(ctx, n=None):
    """A falling drop drawn as a short streak, so a stream of them reads as running water."""
    ctx.save()
    ctx.scale(0.55, 1.0)
    P.circle(ctx, 0, 0, 11)
    ctx.restore()
    ctx.set_source(P.rgrad(-2, 3, 11, [(0, (1, 1, 1, 1)), (0.45, (0.7, 0.88, 1, 0.95)), (1, (0.3, 0.6, 0.95, 0.2))]))
    ctx.fill()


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
    # a shower of streaks falling from the head down over the face, spread as wide as the head's rose
    "Water_Shawer.plist": emitter(WATER_TEXTURE, 320, ENDLESS, 1.1, 0.25, 282, 12, 280, 60, (0, -650),
                                  18, 6, 14, (0.7, 0.88, 1.0, 0.95), (0.05, 0.05, 0, 0.05),
                                  (0.55, 0.8, 1.0, 0.25), (34, 6), NORMAL, emission_rate=280),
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
