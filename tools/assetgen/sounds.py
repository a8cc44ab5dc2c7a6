# Every sound effect and the background music, synthesised with the standard library (math, random,
# wave) and encoded to MP3 by lame. Loops are periodic: everything in them repeats exactly at their length,
# so the last sample runs into the first, and the decoder's gapless mode puts nothing between them.
import array
import collections
import functools
import itertools
import math
import operator
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 22050
LAME = "lame"
# The lowest constant rate at 22.05 kHz mono whose first frame can hold lame's LAME tag (at 48 kbps lame
# leaves it out). The tag records the encoder's delay and padding, which the game's decoder then drops.
EFFECT_KBPS = 56
MUSIC_KBPS = 64
PEAK = 0.85
# Partials above this would fold back below the Nyquist frequency as harsh, unrelated tones.
HIGHEST_PARTIAL_HZ = 0.45 * RATE
# A one-shot ramps up over this, too short to hear as a fade, and fades out at its end over the other.
ONSET_FADE_S = 0.001
END_FADE_S = 0.008
# The looping tool sounds sit under the music (about -15 dBFS RMS) and the taps: their level, RMS.
LOOP_RMS_DBFS = -25.0
# A loop is synthesised this much longer, and the excess crossfaded into its head.
LOOP_CROSSFADE_S = 0.05


class Sound:
    """A file: its synthesis, whether the game loops it, and its level (RMS dBFS; None: peak at PEAK)."""

    def __init__(self, name, make, loop=False, kbps=EFFECT_KBPS, rms_dbfs=None):
        self.name, self.make, self.loop, self.kbps, self.rms_dbfs = name, make, loop, kbps, rms_dbfs


def ToolLoop(name, make):
    """A tool's sound that loops while the tool is in use, under the music and the taps."""
    return Sound(name, make, loop=True, rms_dbfs=LOOP_RMS_DBFS)


def silence(dur):
    return [0.0] * int(dur * RATE)


def add(dst, src, at=0.0, gain=1.0):
    o = int(at * RATE)
    if len(dst) < o + len(src):
        dst.extend([0.0] * (o + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[o + i] += v * gain
    return dst


def add_around(dst, src, at=0.0, gain=1.0):
    """add() into a loop: what runs past the end sounds again from its start."""
    o, n = int(at * RATE), len(dst)
    for i, v in enumerate(src):
        dst[(o + i) % n] += v * gain
    return dst


def seamless(samples, n):
    """The first n samples, with those past n crossfaded (equal power, for uncorrelated noise) into the head:
    played in a loop, sample n - 1 is followed by what followed it when synthesised."""
    x = len(samples) - n
    out = samples[:n]
    for i in range(x):
        a = 0.5 * math.pi * i / x
        out[i] = samples[i] * math.sin(a) + samples[n + i] * math.cos(a)
    return out


def loop_noise(dur, seed, lowpass=1.0, highpass=0.0):
    """Filtered noise that repeats seamlessly every dur seconds."""
    return seamless(noise(dur + LOOP_CROSSFADE_S, seed, lowpass, highpass), int(dur * RATE))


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
        if freq * ratio < HIGHEST_PARTIAL_HZ:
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


def one_pole(cutoff_hz):
    """The coefficient of a one-pole low-pass (as noise() takes it) for a cutoff in Hz."""
    return 1.0 - math.exp(-2 * math.pi * cutoff_hz / RATE)


def lowpass(samples, cutoff_hz):
    k, y, out = one_pole(cutoff_hz), 0.0, [0.0] * len(samples)
    for i, x in enumerate(samples):
        y += k * (x - y)
        out[i] = y
    return out


def bandpass(samples, centre_hz, q):
    """A two-pole band-pass with unity gain at its centre."""
    w = 2 * math.pi * centre_hz / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha
    b0, a1, a2 = alpha / a0, -2 * math.cos(w) / a0, (1 - alpha) / a0
    out, x1, x2, y1, y2 = [0.0] * len(samples), 0.0, 0.0, 0.0, 0.0
    for i, x in enumerate(samples):
        y = b0 * (x - x2) - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def rms(samples):
    return math.sqrt(sum(v * v for v in samples) / max(1, len(samples)))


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


# ---- water --------------------------------------------------------------------------------------
# Running water is noise in the band where a stream splashes, fluttering as it breaks up, with droplets:
# each a small air bubble that rings and rises in pitch as it dies away (van den Doel's bubble model).
BUBBLE_RISE = (0.1, 0.5)      # how far a droplet's pitch rises, per unit of its damping
DROPLET_TAIL_NEPERS = 6.9     # a droplet rings until it is 60 dB down
FLUTTER_HZ = 14.0             # how fast the stream's loudness flickers
WATER_ROLL_OFF_POLES = 2      # above its top, water's splash falls by 12 dB an octave more


def bubble(freq, rise):
    """A bubble ringing at freq Hz: smaller ones ring higher and die faster."""
    damping = 0.043 * freq + 0.0014 * freq ** 1.5   # per second
    n = int(DROPLET_TAIL_NEPERS / damping * RATE)
    out, phase = [0.0] * n, 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * freq * (1 + rise * damping * t) / RATE
        out[i] = math.sin(phase) * math.exp(-damping * t)
    return out


class Water:
    """One kind of water: bands of splash noise (centre Hz, Q, gain) with nothing much above top_hz, how
    deep the stream flutters, and its droplets (per second, their lowest and highest pitch in Hz, their
    gain against the noise's RMS)."""

    def __init__(self, bands, top_hz, flutter, drops_per_s, drop_hz, drop_gain):
        self.bands, self.top_hz, self.flutter = bands, top_hz, flutter
        self.drops_per_s, self.drop_hz, self.drop_gain = drops_per_s, drop_hz, drop_gain


SHOWER_WATER = Water(((600, 0.7, 1.0), (1500, 0.9, 0.8), (3000, 1.2, 0.3)), 3500, 0.45, 70, (500, 3000), 5.0)
SPRAY_WATER = Water(((900, 0.8, 0.8), (2000, 1.0, 0.8), (3500, 1.4, 0.3)), 4500, 0.3, 35, (700, 3500), 4.0)


def water(dur, seed, kind, swell=lambda t: 1.0, loop=False):
    """dur seconds of `kind` of water, its loudness following swell(t); a loop repeats seamlessly."""
    rnd = random.Random(seed)
    n = int(dur * RATE)
    made = dur + (LOOP_CROSSFADE_S if loop else 0.0)
    bed = silence(made)
    for k, (centre, q, gain) in enumerate(kind.bands):
        add(bed, bandpass(noise(made, seed * 10 + k), centre, q), 0, gain)
    for _ in range(WATER_ROLL_OFF_POLES):
        bed = lowpass(bed, kind.top_hz)
    flicker = noise(made, seed * 10 + 9, one_pole(FLUTTER_HZ))
    depth = kind.flutter / max(1e-9, rms(flicker))
    bed = [v * max(0.0, 1 + depth * f) for v, f in zip(bed, flicker)]
    if loop:
        bed = seamless(bed, n)
    bed = shape(bed, swell)
    level = rms(bed)
    place = add_around if loop else add
    lo, hi = kind.drop_hz
    for _ in range(int(kind.drops_per_s * dur)):
        t = rnd.uniform(0, dur)
        if rnd.random() > swell(t):     # fewer droplets where the stream is weak
            continue
        freq = lo * (hi / lo) ** rnd.random()
        gain = kind.drop_gain * level * (lo / freq) ** 0.5 * rnd.uniform(0.3, 1.0)
        place(bed, bubble(freq, rnd.uniform(*BUBBLE_RISE)), t, gain)
    return bed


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
    """Bristles bite at once and ease off as the stroke ends."""
    return shape(noise(dur, seed, 0.35, 0.05), lambda t: math.sin(math.pi * t / dur) ** 0.5)


def scrub_start():
    out = []
    for i in range(3):
        add(out, scrub_stroke(10 + i), 0.17 * i, 0.9)
    return out


# The loops' swells repeat a whole number of times in their length, so they too are seamless.
def scrub_loop():
    return shape(loop_noise(2.0, 12, 0.4, 0.04), lambda t: 0.25 + 0.75 * math.sin(math.pi * 4 * t) ** 2)


def shower_start():
    """The tap opening: a gush that swells, then settles into the shower loop that starts with it."""
    return water(0.9, 20, SHOWER_WATER, lambda t: (0.4 + 0.6 * min(1.0, t / 0.3)) * (1 - max(0, t - 0.6) / 0.3))


def shower_loop():
    return water(3.0, 21, SHOWER_WATER, lambda t: 0.85 + 0.15 * math.sin(2 * math.pi * t), loop=True)


def towel_loop():
    return shape(loop_noise(2.0, 30, 0.12, 0.02), lambda t: 0.3 + 0.7 * math.sin(math.pi * 3 * t) ** 2)


def spray_loop():
    """A sprayer pumped twice a second: each squeeze a burst of water over a trickle."""
    return water(2.0, 40, SPRAY_WATER, lambda t: 0.35 + 0.65 * max(0.0, math.sin(2 * math.pi * 2 * t)) ** 0.5,
                 loop=True)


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


SWISH_FLOOR = 0.25   # a swish is already moving air when it starts: heard at once, then swelling


def swish(seed=100, dur=0.35, lp0=0.08, lp1=0.6):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out, lp = [0.0] * n, 0.0
    for i in range(n):
        t = i / n
        lp += (lp0 + (lp1 - lp0) * t) * (rnd.uniform(-1, 1) - lp)
        out[i] = lp * (SWISH_FLOOR * (1 - t) + (1 - SWISH_FLOOR) * math.sin(math.pi * t) ** 1.5)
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
        add(out, bell(rnd.uniform(2500, 4200), 0.3, 10), i * 0.04 + (rnd.uniform(0, 0.02) if i else 0.0), 0.35)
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
# A rondo in C major, 96 s at 120 beats a minute: the theme comes back three times, dressed anew each time,
# between three episodes that change key colour, register and texture. Eight bars of two seconds each:
#   A    0 s  the theme on a flute, over offbeat keys, a walking bass and ticking hats
#   B   16 s  an episode in A minor's colours: a marimba in octaves sings a new tune, over a soft pad, long bass
#             notes and a shaker
#   A'  32 s  the theme varied, on a glockenspiel, over rolling arpeggios, with claps on two and four
#   C   48 s  up a fourth to F major: a music box skips high over plucked arpeggios and a bass bouncing in
#             octaves; a G major bar turns it home
#   A'' 64 s  the theme at its fullest: the flute with vibes a sixth below, keys, arpeggios, hats, claps, a kick
#   D   80 s  a breakdown: bells echo the theme's opening over the pad and long bass notes, the hats come back
#             and a run climbs into the theme where the loop begins again
# Every note is placed around the loop, so what rings past the end sounds over the start, and the echo is
# circular: the file is periodic at its length and its last sample runs into its first.
BPM = 120
BEAT = 60.0 / BPM
BAR_BEATS = 4
BAR = BAR_BEATS * BEAT
# Music at the level the game has always had (RMS of the synthesis, before encoding), so the taps and the
# looping tools keep their place under and over it.
MUSIC_RMS_DBFS = -14.3
# The loudest instants are bent under PEAK from here on (of full scale).
LIMIT_KNEE = 0.65
# A note lets go over this once its written length is over, unless its voice rings longer.
RELEASE_S = 0.03
VIBRATO_HZ = 5.5
# The echo behind everything: a dotted eighth, twice.
ECHO_S = 0.75 * BEAT
ECHO_GAIN = 0.28
ECHO_PASSES = 2
# A harmony sounds this much softer than the tune it follows.
HARMONY_GAIN = 0.6
# Basses sit below this, in the octave under the chords.
BASS_CEILING_HZ = 150.0


# An instrument: partials (frequency ratio, gain, decay multiplier), attack (s), decay (per second), how long it
# rings after its note (s), vibrato depth (a fraction of the pitch) and a chorus detune (cents).
Voice = collections.namedtuple("Voice", "partials attack decay ring vibrato detune_cents",
                               defaults=(RELEASE_S, 0.0, 0.0))


def harmonic(*gains):
    """Partials at whole multiples of the pitch, all decaying alike."""
    return tuple((k + 1.0, g, 1.0) for k, g in enumerate(gains))


BELL_PARTIALS = ((1.0, 1.0, 1.0), (2.76, 0.45, 1.6), (5.4, 0.25, 2.4), (8.9, 0.12, 3.5))

FLUTE = Voice(harmonic(1.0, 0.35, 0.12), 0.02, 1.5, 0.06, vibrato=0.004)
KEYS = Voice(harmonic(1.0, 0.25), 0.01, 7.0)
VIBES = Voice(harmonic(1.0, 0.0, 0.0, 0.15), 0.005, 3.0, 0.4)
GLOCKENSPIEL = Voice(BELL_PARTIALS, 0.002, 4.0, 0.6)
MARIMBA = Voice(((1.0, 1.0, 1.0), (4.0, 0.3, 3.0), (10.0, 0.06, 5.0)), 0.003, 5.0, 0.3)
MUSIC_BOX = Voice(((1.0, 1.0, 1.0), (3.0, 0.3, 2.0), (5.2, 0.1, 3.0)), 0.002, 6.0, 0.4)
PLUCK = Voice(harmonic(1.0, 0.5, 0.25, 0.1), 0.002, 12.0, 0.1)
PAD = Voice(harmonic(1.0, 0.4, 0.2), 0.35, 0.3, 0.4, detune_cents=5.0)
BASS = Voice(harmonic(1.0, 0.5, 0.2), 0.005, 4.0)


@functools.lru_cache(maxsize=None)
def voiced(voice, freq, dur):
    """One note of `voice` held for dur seconds, then let go over the voice's ring: rendered once, reused."""
    if voice.detune_cents:
        plain = voice._replace(detune_cents=0.0)
        c = 2 ** (voice.detune_cents / 1200)
        pair = zip(voiced(plain, freq * c, dur), voiced(plain, freq / c, dur))
        return array.array("d", [0.5 * (a + b) for a, b in pair])
    n, held = int((dur + voice.ring) * RATE), int(dur * RATE)
    w = 2 * math.pi * freq / RATE
    if voice.vibrato:
        wobble = 2 * math.pi * VIBRATO_HZ / RATE
        phase = list(itertools.accumulate(w * (1 + voice.vibrato * math.sin(wobble * i)) for i in range(n)))
    else:
        phase = [w * i for i in range(n)]
    out = [0.0] * n
    for ratio, gain, dk in voice.partials:
        if freq * ratio >= HIGHEST_PARTIAL_HZ:
            continue
        fall = math.exp(-voice.decay * dk / RATE)
        level = itertools.accumulate(itertools.repeat(fall, n - 1), operator.mul, initial=gain)
        out = [o + math.sin(ratio * p) * e for o, p, e in zip(out, phase, level)]
    a = max(1, int(voice.attack * RATE))
    out[:a] = [v * i / a for i, v in enumerate(out[:a])]
    tail = n - held
    out[held:] = [v * 0.5 * (1 + math.cos(math.pi * i / tail)) for i, v in enumerate(out[held:])]
    return array.array("d", out)   # a quarter of a list's memory: a piece holds a few hundred notes


def place(out, src, at, gain):
    """Mixes src into the loop `out` from `at` seconds on; what runs past the end sounds again from the start."""
    n = len(out)
    o = int(round(at * RATE)) % n
    while src:
        m = min(len(src), n - o)
        out[o:o + m] = array.array("d", [a + gain * b for a, b in zip(out[o:o + m], src)])
        src, o = src[m:], 0


STROKES = {
    "tick": lambda take: noise(0.05, 1000 + take, 0.95, 0.7, 70),
    "shaker": lambda take: noise(0.06, 1100 + take, 0.9, 0.6, 50, attack=0.01),
    "clap": lambda take: bandpass(noise(0.12, 1200 + take, 1.0, 0.0, 28), 1200, 1.2),
    "kick": lambda take: tone(90, 0.18, 18, 0.002, (1.0, 0.3), glide=48),
}
# Each noisy stroke comes in this many takes, in turn, so that no two neighbours are the same.
TAKES = 4


@functools.lru_cache(maxsize=None)
def hit(kind, take):
    return STROKES[kind](take)


class Chord:
    """Its root (for the bass) and the tones the keys, pads and arpeggios play."""

    def __init__(self, root, *tones):
        self.root, self.tones = note(root), [note(t) for t in tones]


CHORDS = {
    "C": Chord("C4", "C4", "E4", "G4"), "G": Chord("G3", "G3", "B3", "D4"), "Am": Chord("A3", "A3", "C4", "E4"),
    "F": Chord("F3", "F3", "A3", "C4"), "Em": Chord("E3", "G3", "B3", "E4"), "Dm": Chord("D3", "F3", "A3", "D4"),
    "Bb": Chord("A#3", "F3", "A#3", "D4"), "Gm": Chord("G3", "G3", "A#3", "D4"),
}


def bass_pitch(freq):
    while freq >= BASS_CEILING_HZ:
        freq /= 2
    return freq


# Parts: each plays one bar, starting at t0 seconds, over `chord`.
def offbeat_keys(gain):
    def part(out, t0, chord):
        for b in range(BAR_BEATS):
            for f in chord.tones:
                place(out, voiced(KEYS, f, 0.9 * BEAT), t0 + (b + 0.5) * BEAT, gain)
    return part


def arpeggio(voice, gain, octave=1, order=(0, 1, 2, 3, 2, 1, 2, 1)):
    """Eighths through the chord (its tones and the lowest an octave up), up and down."""
    def part(out, t0, chord):
        tones = [f * octave for f in chord.tones] + [chord.tones[0] * 2 * octave]
        for i, k in enumerate(order):
            place(out, voiced(voice, tones[k], 0.5 * BEAT), t0 + i * 0.5 * BEAT, gain)
    return part


def pad(gain):
    def part(out, t0, chord):
        for f in chord.tones:
            place(out, voiced(PAD, f, BAR), t0, gain)
    return part


def bass(gain, style):
    """walk: root and fifth on the beats; long: root and fifth, two beats each; bounce: staccato octave eighths."""
    def part(out, t0, chord):
        root = bass_pitch(chord.root)
        if style == "walk":
            steps = [(b, root if b % 2 == 0 else root * 1.5, 0.95) for b in range(BAR_BEATS)]
        elif style == "long":
            steps = [(0, root, 1.9), (2, root * 1.5, 1.9)]
        else:
            steps = [(0.5 * i, root * (2 if i % 2 else 1), 0.35) for i in range(2 * BAR_BEATS)]
        for beat, f, beats in steps:
            place(out, voiced(BASS, f, beats * BEAT), t0 + beat * BEAT, gain)
    return part


def drums(kind, gain, beats):
    def part(out, t0, chord):
        for i, b in enumerate(beats):
            place(out, hit(kind, (int(t0 / BAR) + i) % TAKES), t0 + b * BEAT, gain)
    return part


TICKS = drums("tick", 0.06, (0.5, 1.5, 2.5, 3.5))
CLAPS = drums("clap", 0.22, (1, 3))
KICKS = drums("kick", 0.3, (0, 2))
SHAKER = drums("shaker", 0.05, tuple(0.5 * i for i in range(2 * BAR_BEATS)))


class Section:
    """Bars of music: their chords, a tune (per bar: (beat, note, beats) triples) and the voice that plays it,
    an optional harmony (a voice and how many scale steps from the tune), the parts under it, and more parts
    that join in for its last bars (how many, which) to lead into what follows."""

    def __init__(self, name, chords, tune, voice, gain, parts, harmony=None, lead_in=(0, ())):
        self.name, self.chords, self.tune, self.voice, self.gain = name, chords.split(), tune, voice, gain
        self.parts, self.harmony, self.lead_in = parts, harmony, lead_in
        assert len(self.chords) == len(tune)

    def parts_of_bar(self, i):
        bars, extra = self.lead_in
        return list(self.parts) + (list(extra) if i >= len(self.chords) - bars else [])


SCALE = "CDEFGAB"


def diatonic(name, steps):
    """The note `steps` scale degrees from `name` (a natural note name like "E5")."""
    assert len(name) == 2, "a harmony follows natural notes only: %s" % name
    degree = SCALE.index(name[0]) + 7 * int(name[-1]) + steps
    return "%s%d" % (SCALE[degree % 7], degree // 7)


THEME = [
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5)],
    [(0, "D5", 1), (1, "G5", 1), (2, "B5", 2)],
    [(0, "C5", 1), (1, "E5", 1), (2, "A5", 1), (3, "G5", 1)],
    [(0, "F5", 1), (1, "A5", 0.5), (1.5, "G5", 0.5), (2, "F5", 1), (3, "E5", 1)],
    [(0, "G5", 0.5), (0.5, "E5", 0.5), (1, "G5", 1), (2, "C6", 1), (3, "D6", 1)],
    [(0, "B5", 1.5), (1.5, "A5", 0.5), (2, "G5", 2)],
    [(0, "A5", 1), (1, "C6", 1), (2, "E6", 1), (3, "D6", 1)],
    [(0, "C6", 1), (1, "A5", 1), (2, "G5", 2)],
]
THEME_VARIED = [
    [(0, "E5", 0.5), (0.5, "F5", 0.5), (1, "G5", 1), (2, "C6", 1), (3, "B5", 0.5), (3.5, "C6", 0.5)],
    [(0, "D6", 1), (1, "B5", 0.5), (1.5, "G5", 0.5), (2, "D5", 2)],
    [(0, "C5", 0.5), (0.5, "D5", 0.5), (1, "E5", 1), (2, "A5", 0.5), (2.5, "B5", 0.5), (3, "C6", 1)],
    [(0, "A5", 1), (1, "F5", 1), (2, "C5", 1), (3, "F5", 1)],
    [(0, "G5", 0.5), (0.5, "E5", 0.5), (1, "G5", 1), (2, "C6", 1), (3, "E6", 1)],
    [(0, "D6", 1.5), (1.5, "B5", 0.5), (2, "G5", 1), (3, "B5", 1)],
    [(0, "C6", 1), (1, "E6", 1), (2, "A5", 1), (3, "C6", 1)],
    [(0, "A5", 1), (1, "G5", 1), (2, "F5", 1.5), (3.5, "D5", 0.5)],
]
MINOR_TUNE = [
    [(0, "E5", 1.5), (1.5, "D5", 0.5), (2, "C5", 1), (3, "A4", 1)],
    [(0, "C5", 1), (1, "A4", 1), (2, "F4", 2)],
    [(0, "G4", 1), (1, "C5", 1), (2, "E5", 1), (3, "G5", 1)],
    [(0, "D5", 3), (3, "B4", 1)],
    [(0, "C5", 1), (1, "E5", 1), (2, "A5", 1.5), (3.5, "G5", 0.5)],
    [(0, "F5", 1), (1, "E5", 0.5), (1.5, "D5", 0.5), (2, "C5", 2)],
    [(0, "D5", 1), (1, "F5", 1), (2, "A5", 1), (3, "F5", 1)],
    [(0, "G5", 2), (2, "D5", 1), (3, "B4", 1)],
]
SKIPPING_TUNE = [
    [(0, "C7", 0.5), (0.5, "A6", 0.5), (1, "F6", 0.5), (1.5, "A6", 0.5), (2, "C7", 1), (3, "F7", 1)],
    [(0, "D7", 0.5), (0.5, "A6", 0.5), (1, "F6", 0.5), (1.5, "A6", 0.5), (2, "D7", 1), (3, "C7", 1)],
    [(0, "A#6", 0.5), (0.5, "D7", 0.5), (1, "F7", 1), (2, "D7", 0.5), (2.5, "A#6", 0.5), (3, "F6", 1)],
    [(0, "G6", 0.5), (0.5, "A6", 0.5), (1, "A#6", 0.5), (1.5, "C7", 0.5), (2, "E7", 1), (3, "C7", 1)],
    [(0, "F7", 0.5), (0.5, "E7", 0.5), (1, "D7", 0.5), (1.5, "C7", 0.5), (2, "A6", 1), (3, "C7", 1)],
    [(0, "D7", 1), (1, "F7", 0.5), (1.5, "E7", 0.5), (2, "D7", 1), (3, "A6", 1)],
    [(0, "A#6", 0.5), (0.5, "A6", 0.5), (1, "G6", 0.5), (1.5, "A#6", 0.5), (2, "D7", 1), (3, "G7", 1)],
    [(0, "B6", 1), (1, "A6", 0.5), (1.5, "G6", 0.5), (2, "F6", 1), (3, "D6", 1)],
]
ECHOES = [
    [(0, "A5", 1), (1, "C6", 1), (2, "F6", 2)],
    [(0, "G5", 1), (1, "B5", 1), (2, "D6", 2)],
    [(0, "E5", 1), (1, "G5", 1), (2, "B5", 2)],
    [(0, "C6", 1), (1, "B5", 0.5), (1.5, "A5", 0.5), (2, "E5", 2)],
    [(0, "F5", 1), (1, "A5", 1), (2, "D6", 2)],
    [(0, "G5", 1), (1, "B5", 1), (2, "E6", 2)],
    [(0, "A5", 1), (1, "C6", 1), (2, "F6", 1), (3, "E6", 1)],
    [(0, "G5", 0.5), (0.5, "A5", 0.5), (1, "B5", 0.5), (1.5, "D6", 0.5), (2, "B5", 0.5), (2.5, "G5", 0.5),
     (3, "F5", 0.5), (3.5, "D5", 0.5)],
]

HOME = "C G Am F C G Am F"
SECTIONS = [
    Section("A", HOME, THEME, FLUTE, 0.2, [offbeat_keys(0.07), bass(0.18, "walk"), TICKS]),
    Section("B", "Am F C G Am F Dm G", MINOR_TUNE, MARIMBA, 0.36, [pad(0.07), bass(0.21, "long"), SHAKER],
            harmony=(MARIMBA, -7)),
    Section("A'", HOME, THEME_VARIED, GLOCKENSPIEL, 0.25,
            [arpeggio(KEYS, 0.07), bass(0.18, "walk"), TICKS, CLAPS]),
    Section("C", "F Dm Bb C F Dm Gm G", SKIPPING_TUNE, MUSIC_BOX, 0.24,
            [arpeggio(PLUCK, 0.06, octave=2), bass(0.12, "bounce"), CLAPS]),
    Section("A''", HOME, THEME, FLUTE, 0.18,
            [offbeat_keys(0.05), arpeggio(PLUCK, 0.04, octave=2), bass(0.18, "walk"), TICKS, CLAPS, KICKS],
            harmony=(VIBES, -5)),
    Section("D", "F G Em Am Dm Em F G", ECHOES, GLOCKENSPIEL, 0.26, [pad(0.08), bass(0.21, "long")],
            lead_in=(2, [TICKS])),
]


def music_sections():
    """(name, start s, length s) of each section, in the order they play."""
    at, out = 0.0, []
    for s in SECTIONS:
        out.append((s.name, at, len(s.chords) * BAR))
        at += len(s.chords) * BAR
    return out


def play_tune(out, t0, phrase, voice, gain, harmony):
    for beat, nm, beats in phrase:
        place(out, voiced(voice, note(nm), beats * BEAT), t0 + beat * BEAT, gain)
        if harmony:
            place(out, voiced(harmony[0], note(diatonic(nm, harmony[1])), beats * BEAT), t0 + beat * BEAT,
                  HARMONY_GAIN * gain)


def limit(samples, gain, knee, ceiling):
    """samples times gain, with what would pass knee bent smoothly under ceiling: a few coinciding onsets may
    not set the level of the whole piece."""
    span = ceiling - knee
    return [y if -knee <= y <= knee else math.copysign(knee + span * math.tanh((abs(y) - knee) / span), y)
            for y in (gain * v for v in samples)]


def circular_echo(out, delay_s, gain, passes):
    d = int(delay_s * RATE)
    for _ in range(passes):
        out = array.array("d", [v + gain * w for v, w in zip(out, out[-d:] + out[:-d])])
    return out


def music():
    bars = sum(len(s.chords) for s in SECTIONS)
    out = array.array("d", [0.0]) * int(bars * BAR * RATE)
    t0 = 0.0
    for s in SECTIONS:
        for i, name in enumerate(s.chords):
            chord = CHORDS[name]
            for part in s.parts_of_bar(i):
                part(out, t0, chord)
            play_tune(out, t0, s.tune[i], s.voice, s.gain, s.harmony)
            t0 += BAR
    voiced.cache_clear()   # the notes are mixed in; the echo and the limiter need the memory
    out = circular_echo(out, ECHO_S, ECHO_GAIN, ECHO_PASSES)
    return limit(out, 10 ** (MUSIC_RMS_DBFS / 20) / rms(out), LIMIT_KNEE, PEAK)


SOUNDS = [
    Sound("BG_Sound.mp3", music, loop=True, kbps=MUSIC_KBPS, rms_dbfs=MUSIC_RMS_DBFS),
    Sound("click.mp3", click), Sound("Button.mp3", button), Sound("Bottoms.mp3", bottoms),
    Sound("camera_sound.mp3", camera),
    Sound("Scrubber (1).mp3", scrub_start), ToolLoop("Scrubber.mp3", scrub_loop),
    Sound("Shower (5).mp3", shower_start), ToolLoop("Shower.mp3", shower_loop),
    ToolLoop("towel rub.mp3", towel_loop), ToolLoop("wash1.mp3", spray_loop),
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


def finish(samples, sound):
    """At the sound's level, never past PEAK; a one-shot with its ends ramped, a loop untouched."""
    peak = max(1e-6, max(abs(v) for v in samples))
    g = PEAK / peak
    if sound.rms_dbfs is not None:
        g = min(g, 10 ** (sound.rms_dbfs / 20) / max(1e-9, rms(samples)))
    out = [v * g for v in samples]
    if not sound.loop:
        for ramp, ends in ((ONSET_FADE_S, range(len(out))), (END_FADE_S, range(len(out) - 1, -1, -1))):
            f = int(ramp * RATE)
            for k, i in zip(range(min(f, len(out) // 2)), ends):
                out[i] *= k / f
    return out


def pcm16(samples):
    """Little-endian 16-bit samples, as WAV holds them: an array, not a bytes object per sample (the music is
    two million of them)."""
    pcm = array.array("h", [int(max(-1, min(1, v)) * 32767) for v in samples])
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm.tobytes()


def has_gapless_tag(path):
    """Whether the first frame is lame's Info/Xing frame (where the encoder's delay and padding are)."""
    with open(path, "rb") as f:
        head = f.read(64)
    return b"Info" in head or b"Xing" in head


def write(index, out_dir):
    s = SOUNDS[index]
    samples = finish(s.make(), s)
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        wav = tmp.name
    try:
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm16(samples))
        mp3 = os.path.join(out_dir, s.name)
        subprocess.run([LAME, "--quiet", "-m", "m", "-b", str(s.kbps), wav, mp3], check=True)
    finally:
        os.unlink(wav)
    if not has_gapless_tag(mp3):
        raise RuntimeError("lame wrote no LAME tag at %d kbps: the game would play the encoder's delay" % s.kbps)
    return s.name
