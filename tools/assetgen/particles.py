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
    P.circle(ctx, 0, 0, 11)
    ctx.set_source(P.rgrad(-3, 3, 11, [(0, (1, 1, 1, 1)), (0.5, (0.75, 0.9, 1, 0.9)), (1, (0.5, 0.75, 1, 0))]))
    ctx.fill()


def smoke_texture(ctx, n=None):
    for dx, dy, r in ((0, 0, 30), (-10, 6, 18), (10, -4, 20)):
        P.soft_dot(ctx, dx, dy, r, (1, 1, 1), 0.55)


def sparkle_texture(ctx, n=None):
    P.soft_dot(ctx, 0, 0, 15, (1, 1, 1), 0.7)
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
    # a jet of water falling from the shower head onto the face
    "Water_Shawer.plist": emitter(WATER_TEXTURE, 160, ENDLESS, 0.9, 0.2, 250, 12, 260, 50, (0, -500),
                                  14, 5, 8, (0.75, 0.9, 1.0, 0.95), (0.05, 0.05, 0, 0.05),
                                  (0.6, 0.85, 1.0, 0.0), (14, 6), NORMAL, emission_rate=170),
    # soft steam rising from the steamer's nozzle for the whole scene
    "Smoke.plist": emitter(SMOKE_TEXTURE, 40, ENDLESS, 2.2, 0.5, 90, 18, 45, 15, (0, 12),
                           34, 10, 90, (1.0, 1.0, 1.0, 0.55), (0, 0, 0, 0.1), (1.0, 1.0, 1.0, 0.0),
                           (10, 4), NORMAL, emission_rate=16),
    # a short burst of sparkles when the face is clean and dry
    "MV_ToolCompleteParticle.plist": emitter(SPARKLE_TEXTURE, 70, 0.4, 1.2, 0.4, 90, 360, 170, 70,
                                             (0, -60), 30, 12, 6, (1.0, 0.95, 0.7, 1.0), (0, 0.05, 0.3, 0),
                                             (1.0, 0.6, 0.9, 0.0), (120, 90), ADDITIVE,
                                             emission_rate=175, auto_remove=True),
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
