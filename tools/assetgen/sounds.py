# Every sound effect and the background music, synthesised with the standard library (math, random,
# wave) and encoded to MP3 by lame. Loops are periodic: everything in them repeats exactly at their length,
# so the last sample runs into the first, and the decoder's gapless mode puts nothing between them.
import math
import os
import random
import struct
import subprocess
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
    # notes still ringing after the last bar ring on over the first, as they do when the loop repeats
    for i in range(total, len(out)):
        out[i - total] += out[i]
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
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in samples))
        mp3 = os.path.join(out_dir, s.name)
        subprocess.run([LAME, "--quiet", "-m", "m", "-b", str(s.kbps), wav, mp3], check=True)
    finally:
        os.unlink(wav)
    if not has_gapless_tag(mp3):
        raise RuntimeError("lame wrote no LAME tag at %d kbps: the game would play the encoder's delay" % s.kbps)
    return s.name
