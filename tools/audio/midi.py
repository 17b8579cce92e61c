"""Tiny score-to-MIDI toolkit for the game's music (no third-party modules).

A piece is built from parts (one MIDI channel each); every part collects notes as
(start beat, length in beats, MIDI pitch, velocity). Melodies are written as text:

    "D5:1 F5:.5 A5:.5 | G5:2 r:1 -:1"

Tokens are NOTE:BEATS with NOTE a letter, an optional # or b, and an octave (C4 = middle C),
"r" a rest, or "-" extending the previous note (a tie). Bars are separated by "|" and each bar
must add up to the metre, so a typing slip in a score fails the build instead of shifting
everything after it. Chords are named like "Dm7", "G7b9", "Fmaj7", "Bm7b5", "C/G".
"""

import random
import re
import struct

TPQ = 480  # ticks per beat

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

CHORD_SHAPES = {
    "": [0, 4, 7],
    "m": [0, 3, 7],
    "7": [0, 4, 7, 10],
    "m7": [0, 3, 7, 10],
    "maj7": [0, 4, 7, 11],
    "6": [0, 4, 7, 9],
    "m6": [0, 3, 7, 9],
    "9": [0, 4, 7, 10, 14],
    "m9": [0, 3, 7, 10, 14],
    "7b9": [0, 4, 7, 10, 13],
    "dim": [0, 3, 6, 9],
    "m7b5": [0, 3, 6, 10],
    "sus4": [0, 5, 7],
    "sus2": [0, 2, 7],
    "5": [0, 7, 12],
    "aug": [0, 4, 8],
    "madd9": [0, 3, 7, 14],
    "add9": [0, 4, 7, 14],
}


def pitch(name):
    """'C4' -> 60, 'Eb5' -> 75, 'F#2' -> 42."""
    letter = name[0].upper()
    rest = name[1:]
    semis = NOTE_BASE[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semis


def chord(symbol, octave=3):
    """Chord tones (MIDI pitches) rooted in the given octave; "C/G" puts G in the bass."""
    bass = None
    if "/" in symbol:
        symbol, bass = symbol.split("/")
    root = symbol[0]
    i = 1
    while i < len(symbol) and symbol[i] in "#b" and symbol[i:] not in CHORD_SHAPES:
        root += symbol[i]
        i += 1
    quality = symbol[i:]
    if quality not in CHORD_SHAPES:
        raise ValueError(f"unknown chord quality in {symbol!r}")
    r = pitch(root + str(octave))
    tones = [r + s for s in CHORD_SHAPES[quality]]
    if bass:
        b = pitch(bass + str(octave))
        if b >= r:
            b -= 12
        tones = [b] + tones
    return tones


def root_of(symbol, octave=2):
    """The bass note of a chord symbol."""
    return chord(symbol, octave)[0]


class Part:
    def __init__(self, name, program, channel, volume=100, pan=64, reverb=40, chorus=0,
                 legato=0.95):
        self.name = name
        self.legato = legato
        self.program = program
        self.channel = channel
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.notes = []  # (start, length, pitch, velocity)

    def note(self, start, length, p, vel=80):
        if isinstance(p, str):
            p = pitch(p)
        self.notes.append((start, length, p, max(1, min(127, int(vel)))))

    def notes_at(self, start, length, pitches, vel=80):
        for p in pitches:
            self.note(start, length, p, vel)

    def melody(self, text, start, beats_per_bar, vel=85, accent=None):
        """Writes a melody line starting at beat `start`; returns the beat after it."""
        t = start
        last = None
        for bar_no, bar in enumerate(text.split("|")):
            bar = bar.strip()
            if not bar:
                continue
            bar_start = t
            for tok in bar.split():
                name, _, dur = tok.partition(":")
                d = float(dur) if dur else 1.0
                if name == "r":
                    last = None
                elif name == "-":
                    if last is None:
                        raise ValueError(f"tie without a note in bar {bar_no + 1}: {text[:40]}")
                    s, l, p, v = self.notes[last]
                    self.notes[last] = (s, l + d, p, v)
                else:
                    v = vel
                    if accent:
                        v = accent(t, vel)
                    self.notes.append((t, d, pitch(name), v))
                    last = len(self.notes) - 1
                t += d
            if abs((t - bar_start) - beats_per_bar) > 1e-6:
                raise ValueError(
                    f"bar {bar_no + 1} of melody '{text[:30]}...' has {t - bar_start} beats, "
                    f"not {beats_per_bar}")
        return t


class Piece:
    def __init__(self, name, bpm, beats_per_bar, bars, swing=False, seed=1):
        self.name = name
        self.bpm = bpm
        self.beats_per_bar = beats_per_bar
        self.bars = bars
        self.swing = swing
        self.parts = []
        self.rng = random.Random(seed)

    @property
    def beats(self):
        return self.bars * self.beats_per_bar

    @property
    def seconds(self):
        return self.beats * 60.0 / self.bpm

    def part(self, *args, **kwargs):
        p = Part(*args, **kwargs)
        self.parts.append(p)
        return p

    def swung(self, beat):
        if not self.swing:
            return beat
        whole = int(beat // 1)
        frac = beat - whole
        # Straight 8ths become long-short triplet pairs; other positions keep their place.
        if abs(frac - 0.5) < 1e-6:
            return whole + 2.0 / 3.0
        return beat

    def write(self, path, tail_seconds=5.0):
        """Format 1 MIDI; the last track ends tail_seconds after the loop so reverb rings out."""
        tail_beats = tail_seconds * self.bpm / 60.0
        tracks = []
        tempo = int(round(60_000_000 / self.bpm))
        meta = []
        meta.append((0, b"\xff\x51\x03" + struct.pack(">I", tempo)[1:]))
        num = self.beats_per_bar
        meta.append((0, bytes([0xFF, 0x58, 0x04, num, 2, 24, 8])))
        end_tick = int(round((self.beats + tail_beats) * TPQ))
        tracks.append(self._track(meta, end_tick))
        for p in self.parts:
            ev = []
            ch = p.channel
            if ch != 9:
                ev.append((0, bytes([0xC0 | ch, p.program])))
            else:
                ev.append((0, bytes([0xC0 | ch, p.program])))
            ev.append((0, bytes([0xB0 | ch, 7, p.volume])))
            ev.append((0, bytes([0xB0 | ch, 10, p.pan])))
            ev.append((0, bytes([0xB0 | ch, 91, p.reverb])))
            ev.append((0, bytes([0xB0 | ch, 93, p.chorus])))
            for (s, l, n, v) in p.notes:
                if s >= self.beats:
                    raise ValueError(f"{self.name}/{p.name}: a note starts past the loop end")
                a = self.swung(s)
                b = a + (self.swung(s + l) - a) * p.legato
                # Humanised a little: velocity and onset, the same every build (seeded).
                jitter = self.rng.uniform(-0.008, 0.008) if s > 0 else 0.0
                v = max(1, min(127, v + self.rng.randint(-5, 5)))
                on = max(0, int(round((a + jitter) * TPQ)))
                off = max(on + 1, int(round((b + jitter) * TPQ)))
                ev.append((on, bytes([0x90 | ch, n, v])))
                ev.append((off, bytes([0x80 | ch, n, 0])))
            tracks.append(self._track(ev, end_tick))
        data = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TPQ)
        for t in tracks:
            data += b"MTrk" + struct.pack(">I", len(t)) + t
        with open(path, "wb") as f:
            f.write(data)

    @staticmethod
    def _track(events, end_tick):
        # Note-offs sort before note-ons at the same tick so repeated notes retrigger cleanly.
        events = sorted(events, key=lambda e: (e[0], 0 if (e[1][0] & 0xF0) == 0x80 else 1))
        out = bytearray()
        now = 0
        for tick, msg in events:
            out += _vlq(tick - now) + msg
            now = tick
        out += _vlq(max(0, end_tick - now)) + b"\xff\x2f\x00"
        return bytes(out)


def _vlq(n):
    buf = [n & 0x7F]
    n >>= 7
    while n:
        buf.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(buf))


# ---- accompaniment helpers -------------------------------------------------------------------

def each_bar(progression, beats_per_bar):
    """Yields (bar start beat, chord, chord length) for a progression given as a string
    "Dm | Bb | Gm A7 | ..." (two chords in a bar split it evenly)."""
    t = 0.0
    for bar in progression.split("|"):
        chords = bar.split()
        if not chords:
            continue
        each = beats_per_bar / len(chords)
        for c in chords:
            yield t, c, each
            t += each


def drum_pattern(part, start, bars, beats_per_bar, pattern, steps_per_beat=4, vel=90):
    """pattern: {note: "x..x..X."} one char per step; x normal, X accent, o soft, . rest."""
    step = 1.0 / steps_per_beat
    for n, line in pattern.items():
        line = line.replace(" ", "")
        for bar in range(bars):
            base = start + bar * beats_per_bar
            for i, ch in enumerate(line):
                if ch == ".":
                    continue
                v = {"x": vel, "X": min(127, vel + 25), "o": vel - 35}[ch]
                part.note(base + i * step, step * 0.9, n, v)


# ---- the kit (General MIDI drum notes) and more accompaniment --------------------------------

KICK, SIDESTICK, SNARE, CLAP, HH_CLOSED, HH_PEDAL, HH_OPEN = 36, 37, 38, 39, 42, 44, 46
CRASH, RIDE, SHAKER, WOODBLOCK, TRIANGLE, LOW_TOM = 49, 51, 70, 77, 81, 45


# ---- accompaniment -------------------------------------------------------------------------

def voiced(symbol, center, drop_root=False):
    """Chord tones folded into the octave around `center`, low to high."""
    tones = chord(symbol, 4)
    if "/" in symbol:
        tones = tones[1:]
    if drop_root and len(tones) > 3:
        tones = tones[1:]
    out = []
    for t in tones:
        while t < center - 6:
            t += 12
        while t >= center + 6:
            t -= 12
        out.append(t)
    return sorted(set(out))


def pad(part, prog, bpb, start=0, center=60, vel=55, drop_root=False):
    for t, c, length in each_bar(prog, bpb):
        part.notes_at(start + t, length, voiced(c, center, drop_root), vel)


def bass_roots(part, prog, bpb, start=0, octave=2, vel=80, rhythm=None):
    """rhythm: list of (offset, length, 'root'|'fifth'|'oct') per chord; default one long root."""
    for t, c, length in each_bar(prog, bpb):
        r = root_of(c, octave)
        for off, dur, which in rhythm or [(0, length, "root")]:
            if off >= length:
                continue
            p = r + {"root": 0, "fifth": 7, "oct": 12, "low5": -5}[which]
            part.note(start + t + off, min(dur, length - off), p, vel)


def arpeggio(part, prog, bpb, pattern, step, start=0, octave=3, vel=62):
    """pattern indexes the chord's tones extended upward by octaves."""
    for t, c, length in each_bar(prog, bpb):
        tones = chord(c, octave)
        if "/" in c:
            tones = tones[1:]
        ext = tones + [x + 12 for x in tones] + [x + 24 for x in tones]
        n = int(round(length / step))
        for i in range(n):
            idx = pattern[i % len(pattern)]
            part.note(start + t + i * step, step * 1.6, ext[idx], vel - (0 if i % 2 else -6))


def walking_bass(part, prog, bpb, start=0, vel=85):
    """Quarter-note walk: root, a chord tone, the fifth, then a half step into the next root."""
    bars = list(each_bar(prog, bpb))
    for i, (t, c, length) in enumerate(bars):
        r = root_of(c, 2)
        if r < 38:
            r += 12
        nxt = root_of(bars[(i + 1) % len(bars)][1], 2)
        if nxt < 38:
            nxt += 12
        tones = chord(c, 2)
        third = tones[1] + (12 if tones[1] < r else 0)
        beats = int(round(length))
        if beats >= 4:
            line = [r, third, r + 7, nxt + (1 if nxt < r + 7 else -1)]
        elif beats == 2:
            line = [r, nxt + (1 if nxt < r else -1)]
        else:
            line = [r] * beats
        for k, p in enumerate(line):
            part.note(start + t + k, 1, p, vel - (8 if k % 2 else 0))


def comp(part, prog, bpb, hits, start=0, center=62, vel=60, drop_root=True):
    """Short chord hits at beat offsets within each chord."""
    for t, c, length in each_bar(prog, bpb):
        for off, dur in hits:
            if off < length:
                part.notes_at(start + t + off, dur, voiced(c, center, drop_root), vel)


def repeat(prog, times):
    return " | ".join([prog] * times)


def octave_shift(text, octaves):
    """A melody written once, played an octave (or more) up or down: "C5:1 Eb5:1" -> "C4:1 Eb4:1"."""
    return re.sub(r"\b([A-G][#b]*)(\d)\b", lambda m: m.group(1) + str(int(m.group(2)) + octaves),
                  text)


def ostinato(part, prog, bpb, steps, step, start=0, octave=2, vel=70, accent=None):
    """A repeating figure of semitone offsets from each chord's root, `step` beats apart."""
    for t, c, length in each_bar(prog, bpb):
        r = root_of(c, octave)
        for i in range(int(round(length / step))):
            v = vel + (accent if accent and i % len(steps) == 0 else 0)
            part.note(start + t + i * step, step, r + steps[i % len(steps)], v)
