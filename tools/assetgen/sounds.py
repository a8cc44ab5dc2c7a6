# Every sound effect and the background music, synthesised with the standard library (math, random,
# wave) and encoded to MP3 by lame. Loops are made periodic and fade to silence at their seams, so a
# seam (with or without the MP3 encoder's padding) never clicks.
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050
LAME = "lame"
EFFECT_KBPS = 48
MUSIC_KBPS = 64
SEAM_FADE_S = 0.008
PEAK = 0.85


class Sound:
    def __init__(self, name, make, loop=False, kbps=EFFECT_KBPS):
        self.name, self.make, self.loop, self.kbps = name, make, loop, kbps


def silence(dur):
    return [0.0] * int(dur * RATE)


def add(dst, src, at=0.0, gain=1.0):
    o = int(at * RATE)
    if len(dst) < o + len(src):
        dst.extend([0.0] * (o + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[o + i] += v * gain
    return dst


def env(n, attack, decay_rate):
    """Fast attack then exponential decay (per second)."""
    a = max(1, int(attack * RATE))
    return [min(1.0, i / a) * math.exp(-decay_rate * i / RATE) for i in range(n)]


def tone(freq, dur, decay=6.0, attack=0.004, harmonics=(1.0,), vibrato=0.0, glide=None):
    n = int(dur * RATE)
    e = env(n, attack, decay)
    out, phase = [0.0] * n, 0.0
    for i in range(n):
        t = i / RATE
        f = freq if glide is None else freq * (glide / freq) ** (t / dur)
        f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += 2 * math.pi * f / RATE
        s = 0.0
        for k, h in enumerate(harmonics):
            s += h * math.sin((k + 1) * phase)
        out[i] = s * e[i]
    return out


def bell(freq, dur, decay=5.0):
    """Inharmonic partials: chimes, jingles and metal."""
    out = silence(dur)
    for ratio, gain, dk in ((1.0, 1.0, 1.0), (2.76, 0.45, 1.6), (5.4, 0.25, 2.4), (8.9, 0.12, 3.5)):
        add(out, tone(freq * ratio, dur, decay * dk), 0, gain)
    return out


def noise(dur, seed, lowpass=1.0, highpass=0.0, decay=0.0, attack=0.002):
    """White noise through one-pole filters (coefficients 0..1) with an optional decay envelope."""
    rnd = random.Random(seed)
    n = int(dur * RATE)
    e = env(n, attack, decay)
    out, lp, hp_prev, hp = [0.0] * n, 0.0, 0.0, 0.0
    for i in range(n):
        x = rnd.uniform(-1, 1)
        lp += lowpass * (x - lp)
        hp = (1 - highpass) * (hp + lp - hp_prev) if highpass > 0 else lp
        hp_prev = lp
        out[i] = hp * e[i]
    return out


def shape(samples, fn):
    """Multiply by an amplitude curve fn(t seconds)."""
    return [v * fn(i / RATE) for i, v in enumerate(samples)]


def chime(notes, step=0.09, dur=0.6, decay=5.0):
    out = []
    for i, f in enumerate(notes):
        add(out, bell(f, dur, decay), i * step, 0.6)
    return out


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12.0)


def N(*names):
    return [note(x) for x in names]


# ---- effects ------------------------------------------------------------------------------------

def click():
    return add(tone(2200, 0.04, 90, 0.001), noise(0.012, 1, 0.8, 0.3, 200), 0, 0.5)


def button():
    return tone(520, 0.14, 18, 0.003, (1.0, 0.3), glide=980)


def bottoms():
    return chime(N("E6", "B6"), 0.07, 0.35, 7)


def camera():
    out = add(noise(0.05, 2, 0.9, 0.2, 60), tone(1500, 0.02, 150), 0, 0.6)
    add(out, noise(0.09, 3, 0.6, 0.1, 40), 0.11, 0.9)
    return add(out, tone(900, 0.03, 120), 0.11, 0.5)


def scrub_stroke(seed, dur=0.16):
    return shape(noise(dur, seed, 0.35, 0.05), lambda t: math.sin(math.pi * t / dur) ** 2)


def scrub_start():
    out = []
    for i in range(3):
        add(out, scrub_stroke(10 + i), 0.17 * i, 0.9)
    return out


def scrub_loop():
    return shape(noise(2.0, 12, 0.4, 0.04), lambda t: 0.25 + 0.75 * math.sin(math.pi * 4 * t) ** 2)


def shower_start():
    return shape(noise(0.9, 20, 0.55, 0.01), lambda t: min(1.0, t / 0.35) * (1 - max(0, t - 0.6) / 0.3))


def shower_loop():
    out = shape(noise(3.0, 21, 0.5, 0.01), lambda t: 0.55 + 0.08 * math.sin(2 * math.pi * t))
    rnd = random.Random(22)
    for _ in range(40):
        add(out, tone(rnd.uniform(1500, 3500), 0.03, 120), rnd.uniform(0, 2.95), 0.15)
    return out


def towel_loop():
    return shape(noise(2.0, 30, 0.12, 0.02), lambda t: 0.3 + 0.7 * math.sin(math.pi * 3 * t) ** 2)


def spray_loop():
    return shape(noise(2.0, 40, 0.9, 0.6), lambda t: 0.35 + 0.65 * max(0.0, math.sin(2 * math.pi * 2 * t)) ** 0.5)


def tweezer_ting():
    return bell(2100, 0.35, 9)


def pluck():
    return add(noise(0.02, 50, 0.9, 0.4, 150), tone(700, 0.09, 30, glide=1600), 0.01, 0.7)


def remover_clink():
    return bell(1300, 0.3, 10)


def pop():
    return add(tone(650, 0.12, 30, 0.001, glide=140), noise(0.04, 60, 0.7, 0.2, 90), 0, 0.5)


def squish():
    return add(tone(240, 0.22, 14, 0.01, (1.0, 0.4), glide=110), noise(0.12, 70, 0.15, 0.0, 25), 0, 0.6)


def pencil():
    return add(tone(900, 0.05, 60, 0.001, (1.0, 0.5, 0.2)), bell(3100, 0.25, 12), 0.04, 0.3)


def compact():
    out = tone(1800, 0.03, 110, 0.001)
    return add(out, tone(1400, 0.04, 100, 0.001), 0.08, 0.9)


def cap_pop():
    return add(tone(400, 0.09, 35, 0.001, glide=900), noise(0.02, 80, 0.8, 0.3, 150), 0, 0.5)


def kiss():
    return add(shape(noise(0.12, 90, 0.5, 0.2), lambda t: math.sin(math.pi * t / 0.12)),
               tone(900, 0.1, 25, 0.005, glide=1500), 0.06, 0.6)


def swish(seed=100, dur=0.35, lp0=0.08, lp1=0.6):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out, lp = [0.0] * n, 0.0
    for i in range(n):
        t = i / n
        lp += (lp0 + (lp1 - lp0) * t) * (rnd.uniform(-1, 1) - lp)
        out[i] = lp * math.sin(math.pi * t) ** 1.5
    return out


def bloop():
    out = []
    for i, f in enumerate((500, 700, 950)):
        add(out, tone(f, 0.1, 25, 0.003, glide=f * 1.5), 0.07 * i, 0.6)
    return out


def sparkle_run(notes, step=0.05):
    return chime(notes, step, 0.45, 8)


def jingle(seed=110, count=7):
    rnd = random.Random(seed)
    out = []
    for i in range(count):
        add(out, bell(rnd.uniform(2500, 4200), 0.3, 10), i * 0.04 + rnd.uniform(0, 0.02), 0.35)
    return out


def rattle():
    out = []
    for i in range(9):
        add(out, tone(2600 + 300 * (i % 3), 0.025, 150, 0.001), i * 0.03, 0.5)
    return out


def heels():
    out = []
    for i in range(2):
        add(out, add(tone(1100, 0.04, 90, 0.001, (1.0, 0.6)), noise(0.02, 120 + i, 0.8, 0.4, 200), 0, 0.4), 0.16 * i)
    return add(out, chime(N("G6", "D7"), 0.06, 0.3, 9), 0.36, 0.6)


def zipper():
    return shape(noise(0.35, 130, 0.9, 0.5), lambda t: 0.5 + 0.5 * math.sin(2 * math.pi * 55 * t) ** 8)


def bangle():
    return add(bell(1800, 0.35, 8), bell(2300, 0.3, 9), 0.06, 0.7)


def fabric_chime():
    return add(swish(140, 0.3, 0.2, 0.5), chime(N("C6", "G6"), 0.08, 0.4), 0.15, 0.6)


def happy_arpeggio():
    return chime(N("C5", "E5", "G5", "C6"), 0.08, 0.5, 6)


# ---- music --------------------------------------------------------------------------------------
BPM = 120
BEAT = 60.0 / BPM
BARS = 12        # 24 s: three rounds of a four-chord progression
CHORDS = [("C4", "E4", "G4"), ("G3", "B3", "D4"), ("A3", "C4", "E4"), ("F3", "A3", "C4")]
MELODY = [  # (beat in the bar, note, beats) for each bar of the progression, twice with a variation
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5)],
    [(0, "D5", 1), (1, "G5", 1), (2, "B5", 2)],
    [(0, "C5", 1), (1, "E5", 1), (2, "A5", 1), (3, "G5", 1)],
    [(0, "F5", 1), (1, "A5", 0.5), (1.5, "G5", 0.5), (2, "F5", 1), (3, "E5", 1)],
    [(0, "G5", 0.5), (0.5, "E5", 0.5), (1, "G5", 1), (2, "C6", 1), (3, "D6", 1)],
    [(0, "B5", 1.5), (1.5, "A5", 0.5), (2, "G5", 2)],
    [(0, "A5", 1), (1, "C6", 1), (2, "E6", 1), (3, "D6", 1)],
    [(0, "C6", 1), (1, "A5", 1), (2, "G5", 2)],
]


def music():
    total = int(BARS * 4 * BEAT * RATE)
    out = [0.0] * total
    for bar in range(BARS):
        t0 = bar * 4 * BEAT
        chord = CHORDS[bar % 4]
        for b in range(4):                           # soft offbeat chords and a walking bass
            for nm in chord:
                add(out, tone(note(nm), BEAT * 0.9, 7, 0.01, (1.0, 0.25)), t0 + b * BEAT + BEAT / 2, 0.07)
            root = note(chord[0]) / 2
            add(out, tone(root if b % 2 == 0 else root * 1.5, BEAT * 0.95, 4, 0.005, (1.0, 0.5, 0.2)),
                t0 + b * BEAT, 0.22)
            add(out, noise(0.05, 1000 + bar * 4 + b, 0.95, 0.7, 70), t0 + b * BEAT + BEAT / 2, 0.06)
        phrase = MELODY[bar % 8] if bar < 8 else MELODY[(bar - 8) % 4 + 4]
        for beat, nm, beats in phrase:
            add(out, tone(note(nm), beats * BEAT, 2.5, 0.01, (1.0, 0.35, 0.12), vibrato=0.004),
                t0 + beat * BEAT, 0.2)
    del out[total:]
    # a circular echo: the tail of the last bar rings into the first, so the loop is seamless
    d = int(BEAT * 0.75 * RATE)
    for _ in range(2):
        out = [out[i] + 0.28 * out[i - d] for i in range(total)]
    return out


SOUNDS = [
    Sound("BG_Sound.mp3", music, loop=True, kbps=MUSIC_KBPS),
    Sound("click.mp3", click), Sound("Button.mp3", button), Sound("Bottoms.mp3", bottoms),
    Sound("camera_sound.mp3", camera),
    Sound("Scrubber (1).mp3", scrub_start), Sound("Scrubber.mp3", scrub_loop, loop=True),
    Sound("Shower (5).mp3", shower_start), Sound("Shower.mp3", shower_loop, loop=True),
    Sound("towel rub.mp3", towel_loop, loop=True), Sound("wash1.mp3", spray_loop, loop=True),
    Sound("Twizzer (3).mp3", tweezer_ting), Sound("Twizzer.mp3", pluck),
    Sound("pimple remover (1).mp3", remover_clink), Sound("Pimple Burst.mp3", pop),
    Sound("Eyemask (4).mp3", squish),
    Sound("EyeBrow1.mp3", pencil), Sound("eyebrow.mp3", lambda: chime(N("C6", "E6"))),
    Sound("Eyeshadow (1).mp3", compact), Sound("Eyeshadow.mp3", lambda: chime(N("D6", "F#6", "A6"))),
    Sound("Lipstick (2).mp3", cap_pop), Sound("Lips.mp3", kiss),
    Sound("Blush (1).mp3", lambda: swish(150, 0.4, 0.05, 0.3)), Sound("Blush.mp3", lambda: chime(N("G5", "B5", "D6"))),
    Sound("Eyelens (2).mp3", bloop), Sound("iball1.mp3", lambda: sparkle_run(N("E6", "G6", "B6", "E7"))),
    Sound("Earings (4).mp3", jingle), Sound("Hair.mp3", lambda: sparkle_run(N("A6", "C#7", "E7"), 0.06)),
    Sound("Necklace.mp3", lambda: sparkle_run(N("C6", "D6", "E6", "G6", "A6"), 0.04)),
    Sound("Necklace (2).mp3", rattle), Sound("hairstyle (1).mp3", lambda: swish(160, 0.45, 0.05, 0.7)),
    Sound("iliner.mp3", lambda: chime(N("B6", "E7"), 0.1, 0.4, 8)),
    Sound("Dress.mp3", fabric_chime), Sound("Dres up (2).mp3", happy_arpeggio),
    Sound("Shoes.mp3", heels), Sound("Purse.mp3", zipper), Sound("Bracelet.mp3", bangle),
]


def finish(samples, loop):
    peak = max(1e-6, max(abs(v) for v in samples))
    g = PEAK / peak
    out = [v * g for v in samples]
    f = int(SEAM_FADE_S * RATE)
    for i in range(min(f, len(out) // 2)):
        k = i / f
        out[i] *= k
        out[-1 - i] *= k
    return out


def write(index, out_dir):
    s = SOUNDS[index]
    samples = finish(s.make(), s.loop)
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        wav = tmp.name
    try:
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in samples))
        subprocess.run([LAME, "--quiet", "-m", "m", "-b", str(s.kbps), wav, os.path.join(out_dir, s.name)],
                       check=True)
    finally:
        os.unlink(wav)
    return s.name
