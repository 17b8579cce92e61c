#!/usr/bin/env python3
"""The game's music as scores: each piece below writes one MIDI file (a seamless loop of whole
bars plus a silent tail for the reverb to ring out, which build.sh folds back onto the start).

usage: compose.py OUT_DIR [NAME ...]   writes OUT_DIR/NAME.mid and OUT_DIR/NAME.loop (the loop
                                       length in seconds) for every piece, or the named ones.

General MIDI programs are numbered from 0 (0 piano, 3 honky-tonk piano, 4 electric piano,
8 celesta, 11 vibraphone, 21 accordion, 24 nylon guitar, 29 overdriven guitar, 32 acoustic
bass, 33 finger bass, 38 synth bass, 40 violin, 42 cello, 45 pizzicato strings, 46 harp,
47 timpani, 48/49 string ensembles, 56 trumpet, 58 tuba, 59 muted trumpet, 60 horn, 61 brass
section, 66 tenor sax, 71 clarinet, 73 flute, 81 saw lead, 105 banjo); channel 9 is the kit.
"""

import os
import sys

from midi import *  # noqa: F401,F403  (notes, chords, the accompaniment helpers, the kit)


# ---- the pieces ------------------------------------------------------------------------------

def title():
    p = Piece("Title", bpm=76, beats_per_bar=4, bars=24, seed=11)
    a = "Dm | Bb | Gm | A7 | Dm | F | Gm A7 | Dm"
    b = "Bb | F | Gm | Dm | Bb | F/A | Gm | A7"
    a2 = "Dm | Bb | Gm | A7 | Dm | F | Gm | A7"
    prog = " | ".join([a, b, a2])
    strings = p.part("strings", 48, 0, volume=78, reverb=70)
    pad(strings, prog, 4, center=62, vel=50)
    harp = p.part("harp", 46, 1, volume=92, pan=44, reverb=60)
    arpeggio(harp, prog, 4, [0, 1, 2, 3, 4, 3, 2, 1], 0.5, octave=3, vel=58)
    cello = p.part("cello", 42, 2, volume=88, reverb=60)
    bass_roots(cello, prog, 4, octave=2, vel=70)
    # The wheels: a soft low pulse of root and fifth, like rail joints going by.
    wheels = p.part("wheels", 0, 3, volume=62, pan=80, reverb=50, legato=0.6)
    bass_roots(wheels, prog, 4, octave=2, vel=48,
               rhythm=[(0, .5, "root"), (.75, .25, "fifth"), (1, .5, "oct"), (2, .5, "root"),
                       (2.75, .25, "fifth"), (3, .5, "oct")])
    celesta = p.part("celesta", 8, 4, volume=100, pan=76, reverb=80)
    melody_a = ("A4:1 D5:1 E5:.5 F5:.5 A5:1 | G5:1.5 F5:.5 D5:2 | Bb4:1 D5:1 G5:1 F5:.5 E5:.5 |"
                "E5:1.5 C#5:.5 A4:2 | A4:1 D5:1 E5:.5 F5:.5 A5:1 | C6:1.5 A5:.5 F5:2 |"
                "G5:1 Bb5:1 A5:1 G5:.5 E5:.5 | D5:3 r:1")
    celesta.melody(melody_a, 0, 4, vel=82)
    clarinet = p.part("clarinet", 71, 5, volume=96, pan=56, reverb=60)
    clarinet.melody("D5:2 F5:1 D5:1 | C5:3 A4:1 | Bb4:1 C5:1 D5:1 G5:1 | F5:3 r:1 |"
                    "F5:1.5 E5:.5 D5:1 Bb4:1 | C5:1.5 D5:.5 C5:1 A4:1 | Bb4:1 A4:1 G4:1 Bb4:1 |"
                    "A4:2 C#5:1 E5:1", 32, 4, vel=80)
    violin = p.part("violin", 40, 6, volume=90, pan=70, reverb=75)
    violin.melody("A4:1 D5:1 E5:.5 F5:.5 A5:1 | G5:1.5 F5:.5 D5:2 | Bb4:1 D5:1 G5:1 F5:.5 E5:.5 |"
                  "E5:1.5 C#5:.5 A4:2 | A4:1 D5:1 E5:.5 F5:.5 A5:1 | C6:1.5 A5:.5 F5:2 |"
                  "G5:1 Bb5:1 A5:1 G5:1 | E5:2 C#5:1 A4:1", 64, 4, vel=78)
    celesta.melody("A5:1 D6:1 E6:.5 F6:.5 A6:1 | G6:1.5 F6:.5 D6:2 | r:4 | r:4 |"
                   "A5:1 D6:1 E6:.5 F6:.5 A6:1 | C7:1.5 A6:.5 F6:2 | r:4 | r:4", 64, 4, vel=52)
    drums = p.part("kit", 0, 9, volume=70, reverb=40)
    drum_pattern(drums, 32, 16, 4, {SHAKER: "o.x.o.x.o.x.o.x."}, vel=52)
    return p


def dining_car():
    p = Piece("Diningcar1", bpm=120, beats_per_bar=4, bars=32, swing=True, seed=21)
    a = "Fmaj7 | D7 | Gm7 | C7 | Am7 D7 | Gm7 C7 | F6 | Gm7 C7"
    b = "Cm7 | F7 | Bbmaj7 | Bbm6 | Am7 | D7 | Gm7 | C7"
    prog = " | ".join([a, a, b, a])
    bass = p.part("bass", 32, 0, volume=105, reverb=30)
    walking_bass(bass, prog, 4, vel=88)
    keys = p.part("rhodes", 4, 1, volume=80, pan=44, reverb=45, legato=0.8)
    comp(keys, prog, 4, [(0, .5), (1.5, .5), (3, .25)], center=63, vel=56)
    drums = p.part("kit", 0, 9, volume=80, reverb=35)
    drum_pattern(drums, 0, 32, 4, {
        RIDE: "x.xxx.xx",
        HH_PEDAL: "..x...x.",
        KICK: "o...o...",
    }, steps_per_beat=2, vel=70)
    drum_pattern(drums, 0, 4, 32, {SIDESTICK: "................................"
                                   ".............................x.."}, steps_per_beat=2, vel=60)
    head_a = ("r:.5 A4:.5 C5:.5 E5:.5 G5:1 E5:1 | F#5:1.5 D5:.5 C5:1 A4:1 |"
              "Bb4:.5 D5:.5 F5:.5 A5:.5 G5:2 | E5:1 G5:.5 Bb5:.5 A5:1 G5:1 |"
              "E5:1 C5:1 F#5:1 D5:1 | F5:1 D5:1 E5:1 C5:1 | A4:1 D5:.5 C5:2.5 |"
              "r:2 G4:.5 A4:.5 C5:1")
    head_b = ("G5:1.5 Eb5:.5 C5:1 Bb4:1 | A4:1 C5:1 Eb5:1 F5:1 | D5:3 r:1 |"
              "Db5:1 F5:1 G5:1 Db5:1 | C5:1.5 E5:.5 G5:1 E5:1 | F#5:1 A5:1 C6:1 A5:1 |"
              "Bb5:1.5 A5:.5 G5:1 F5:1 | E5:1 D5:1 C5:1 Bb4:1")
    vibes = p.part("vibes", 11, 2, volume=96, pan=76, reverb=55, legato=0.9)
    vibes.melody(head_a, 0, 4, vel=84)
    vibes.melody(head_b, 64, 4, vel=84)
    vibes.melody(head_a, 96, 4, vel=70)
    sax = p.part("sax", 66, 3, volume=88, pan=58, reverb=50, legato=0.9)
    sax.melody(head_a, 32, 4, vel=76)
    sax.melody(head_a, 96, 4, vel=70)
    return p


def library():
    p = Piece("Library1", bpm=68, beats_per_bar=4, bars=20, seed=31)
    prog = ("Am | Fmaj7 | Dm7 | E7 | Am | C | Dm | E7 | F | G | Em | Am | Dm | G | Cmaj7 | E7 |"
            "Am | F | Dm6 | E7")
    pizz = p.part("pizzicato", 45, 0, volume=90, pan=40, reverb=55)
    arpeggio(pizz, prog, 4, [0, 2, 1, 2, 3, 2, 1, 2], 0.5, octave=3, vel=60)
    piano = p.part("piano", 0, 1, volume=72, pan=70, reverb=65)
    for t, c, _ in each_bar(prog, 4):
        piano.notes_at(t, 3.5, voiced(c, 57), 46)
    strings = p.part("strings", 49, 2, volume=66, reverb=70)
    pad(strings, prog, 4, center=52, vel=42)
    clarinet = p.part("clarinet", 71, 3, volume=98, pan=60, reverb=60)
    clarinet.melody("E5:2 C5:1 A4:1 | G4:1.5 A4:.5 C5:2 | F5:1.5 E5:.5 D5:1 A4:1 | B4:2 G#4:2 |"
                    "A4:1 C5:1 F5:1.5 E5:.5 | D5:2 B4:1 G4:1 | G4:1 B4:1 E5:1.5 D5:.5 |"
                    "C5:3 r:1 | D5:1 F5:1 A5:1.5 G5:.5 | F5:1 D5:1 B4:2 |"
                    "E5:1 G5:1 B5:1.5 A5:.5 | G#5:2 E5:2 | A5:2 E5:1 C5:1 | A4:2 C5:1 F5:1 |"
                    "D5:1.5 B4:.5 F5:1 D5:1 | E5:2 B4:1 G#4:1", 16, 4, vel=74)
    drums = p.part("kit", 0, 9, volume=60, reverb=50)
    drum_pattern(drums, 0, 20, 4, {WOODBLOCK: "oooo"}, steps_per_beat=1, vel=60)
    return p


def lounge():
    p = Piece("Lounge1", bpm=116, beats_per_bar=4, bars=32, seed=41)
    half = ("Am9 | Am9 | D9 | D9 | Dm9 | G7 | Cmaj7 | Cmaj7 | Fmaj7 | Bm7b5 E7 | Am7 | A7 |"
            "Dm7 | E7b9 | Am7 | E7")
    prog = half + " | " + half
    guitar = p.part("guitar", 24, 0, volume=92, pan=48, reverb=45, legato=0.85)
    for t, c, length in each_bar(prog, 4):
        bar, within = int(t // 4), t % 4
        # The two-bar bossa figure: a chord on 1, 2& and 4, then on 2 and 3&.
        for h in ([0, 1.5, 3] if bar % 2 == 0 else [1, 2.5]):
            if within <= h < within + length:
                guitar.notes_at(bar * 4 + h, .5, voiced(c, 60, drop_root=True), 58)
    bass = p.part("bass", 32, 1, volume=100, reverb=30)
    bass_roots(bass, prog, 4, octave=2, vel=82,
               rhythm=[(0, 1.5, "root"), (1.5, .5, "fifth"), (2, 1.5, "fifth"), (3.5, .5, "root")])
    drums = p.part("kit", 0, 9, volume=74, reverb=40)
    drum_pattern(drums, 0, 16, 8, {
        SIDESTICK: "x..x..x...x..x..",
        KICK: "x..xx..xx..xx..x",
    }, steps_per_beat=2, vel=64)
    drum_pattern(drums, 0, 32, 4, {SHAKER: "oxoooxoooxoooxoo"}, vel=62)
    melody = ("E5:2.5 D5:.5 C5:1 | B4:1 C5:1 E5:2 | F#5:2.5 E5:.5 D5:1 | C5:1 D5:1 A4:2 |"
              "F5:2.5 E5:.5 D5:1 | B4:1 D5:1 F5:2 | E5:4 | r:2 G4:.5 A4:.5 B4:.5 C5:.5 |"
              "A5:2.5 G5:.5 F5:1 | D5:2 G#4:2 | C5:1.5 B4:.5 A4:1 C5:1 | E5:2 C#5:1 G5:1 |"
              "F5:2.5 E5:.5 D5:1 | F5:1 E5:1 D5:1 B4:1 | A4:3 r:1 | r:1 B4:1 D5:1 G#4:1")
    flute = p.part("flute", 73, 2, volume=92, pan=72, reverb=60)
    flute.melody(melody, 0, 4, vel=76)
    vibes = p.part("vibes", 11, 3, volume=90, pan=80, reverb=60)
    vibes.melody(melody, 64, 4, vel=78)
    strings = p.part("strings", 49, 4, volume=60, reverb=70)
    pad(strings, half, 4, start=64, center=60, vel=40, drop_root=True)
    return p


def tension():
    p = Piece("Diningcarlockdown", bpm=92, beats_per_bar=4, bars=28, seed=51)
    prog = ("Cm | Cm | Cm | Cm | Cm | Cm | Cm | Cm | Ab | Ab | Fm | G | Ab | Ab | Db | G |"
            "Cm | Cm | Bbm | Bbm | Ab | Ab | Db | G | Ab | Fm | Db | G7")
    low = p.part("low strings", 48, 0, volume=96, reverb=45, legato=0.55)
    for t, c, length in each_bar(prog, 4):
        r = root_of(c, 2)
        for i in range(8):
            p_ = r + (1 if i in (3, 7) else 0)
            low.note(t + i * .5, .5, p_, 74 if i % 4 == 0 else 60)
            low.note(t + i * .5, .5, p_ + 12, 50)
    high = p.part("high strings", 49, 1, volume=82, pan=70, reverb=75)
    high.melody("G5:4 | -:4 | Ab5:4 | -:4 | G5:4 | -:4 | Ab5:4 | G5:4 |"
                "C6:4 | -:4 | Bb5:4 | B5:4 | C6:4 | -:4 | Db6:4 | B5:4 |"
                "Eb6:4 | D6:4 | Db6:4 | -:4 | C6:4 | -:4 | Db6:4 | D6:4 |"
                "Eb6:4 | F6:4 | Ab6:4 | G6:4", 0, 4, vel=44)
    horn = p.part("horn", 60, 2, volume=92, pan=50, reverb=65)
    horn.melody("C4:1.5 Eb4:.5 D4:1 G3:1 | Ab3:3 r:1 | C4:1.5 Eb4:.5 F4:1 D4:1 | B3:3 r:1 |"
                "C4:1.5 Eb4:.5 D4:1 G3:1 | Ab3:3 r:1 | Db4:1.5 F4:.5 Ab4:1 F4:1 | G4:3 r:1",
                32, 4, vel=76)
    horn.melody("Eb4:1.5 G4:.5 F4:1 C4:1 | Db4:3 r:1 | Eb4:1.5 F4:.5 G4:1 Bb4:1 | Ab4:3 r:1 |"
                "C5:2 Ab4:2 | F4:2 Ab4:2 | Db5:2 F4:2 | G4:2 B4:2", 64, 4, vel=82)
    piano = p.part("piano", 0, 3, volume=80, reverb=70)
    for bar in range(0, 28, 4):
        c = list(each_bar(prog, 4))[bar][1]
        piano.notes_at(bar * 4, 3, [root_of(c, 1), root_of(c, 1) + 1, root_of(c, 2)], 70)
    timp = p.part("timpani", 47, 4, volume=96, reverb=60)
    for bar in range(0, 28, 2):
        c = list(each_bar(prog, 4))[bar][1]
        timp.note(bar * 4, 1.5, root_of(c, 2), 84)
    for i in range(16):  # a roll into the loop's return
        timp.note(27 * 4 + i * .25, .25, "G2", 50 + i * 3)
    drums = p.part("kit", 0, 9, volume=72, reverb=40)
    drum_pattern(drums, 0, 28, 4, {KICK: "X..x............"}, vel=70)
    drum_pattern(drums, 32, 20, 4, {HH_CLOSED: "oxoooxoooxoooxoo"}, vel=58)
    return p


def chase():
    p = Piece("Minigame", bpm=152, beats_per_bar=4, bars=48, seed=61)
    section = "Em | C | D | B7 | Em | C | Am | B7"
    prog = repeat(section, 6)
    drums = p.part("kit", 0, 9, volume=100, reverb=25)
    groove = {
        KICK: "x..x..x.x...x...",
        SNARE: "....x.......x...",
        HH_CLOSED: "xoxoxoxoxoxoxoxo",
    }
    drum_pattern(drums, 0, 24, 4, groove, vel=88)
    # The break: toms and claps only, then the groove again.
    drum_pattern(drums, 96, 8, 4, {LOW_TOM: "x..x..x...x.x.x.", CLAP: "....x.......x..."}, vel=84)
    drum_pattern(drums, 128, 16, 4, groove, vel=90)
    for bar in range(0, 48, 8):
        drums.note(bar * 4, 1, CRASH, 100)
    bass = p.part("synth bass", 38, 0, volume=98, reverb=15, legato=0.7)
    bass_roots(bass, prog, 4, octave=2, vel=90,
               rhythm=[(i * .5, .5, "oct" if i % 4 == 2 else "root") for i in range(8)])
    gtr = p.part("guitar", 29, 1, volume=70, pan=40, reverb=30, legato=0.8)
    for t, c, length in each_bar(prog, 4):
        r = root_of(c, 3)
        for off in (0, 1.5, 3):
            gtr.notes_at(t + off, .75 if off < 3 else .5, [r, r + 7, r + 12], 70)
    lead_a = ("E5:.5 G5:.5 B5:.5 G5:.5 E5:1 B4:1 | C5:.5 E5:.5 G5:.5 E5:.5 C5:1 G4:1 |"
              "D5:.5 F#5:.5 A5:.5 F#5:.5 D5:.5 E5:.5 F#5:1 | D#5:1 F#5:1 B5:2 |"
              "E6:1 D6:.5 B5:.5 G5:1 E5:1 | G5:1 E5:.5 C5:.5 E5:1 G5:1 | A5:1 C6:1 B5:1 A5:1 |"
              "F#5:2 D#5:2")
    lead_b = ("B5:2 E6:2 | G5:1.5 A5:.5 B5:2 | A5:1.5 G5:.5 F#5:1 D5:1 | D#5:2 F#5:2 |"
              "G5:1.5 F#5:.5 E5:1 B4:1 | C5:1 E5:1 G5:1 C6:1 | B5:1 A5:1 G5:1 F#5:1 |"
              "F#5:1 G5:1 A5:1 B5:1")
    lead = p.part("lead", 81, 2, volume=78, pan=70, reverb=40, legato=0.9)
    lead.melody(lead_a, 0, 4, vel=84)
    lead.melody(lead_a, 32, 4, vel=88)
    lead.melody(lead_b, 64, 4, vel=90)
    lead.melody(lead_a, 128, 4, vel=88)
    lead.melody(lead_b, 160, 4, vel=92)
    brass = p.part("brass", 61, 3, volume=88, pan=56, reverb=40, legato=0.6)
    comp(brass, repeat(section, 1), 4, [(0, .5), (2.5, 1)], start=96, center=64, vel=88,
         drop_root=False)
    comp(brass, section, 4, [(0, .5)], start=160, center=64, vel=72, drop_root=False)
    return p


def victory():
    p = Piece("Postexplosionresolution", bpm=108, beats_per_bar=4, bars=32, seed=71)
    a = "C | G/B | Am | F | C/G | F | Dm7 G7 | C"
    b = "F | G | Em | Am | F | G | Fm | G7"
    prog = " | ".join([a, b, a, b])
    strings = p.part("strings", 48, 0, volume=84, reverb=65)
    pad(strings, prog, 4, center=60, vel=58)
    brass = p.part("brass", 61, 1, volume=84, pan=50, reverb=55, legato=0.75)
    comp(brass, prog, 4, [(0, 1), (1.5, .5), (2, 1)], center=58, vel=70, drop_root=False)
    bass = p.part("bass", 32, 2, volume=96, reverb=35)
    bass_roots(bass, prog, 4, octave=2, vel=84,
               rhythm=[(0, 1, "root"), (1, 1, "fifth"), (2, 1, "oct"), (3, 1, "fifth")])
    melody_a = ("G4:1 C5:1 E5:1.5 D5:.5 | D5:2 B4:1 G4:1 | A4:1 C5:1 E5:1.5 F5:.5 | F5:2 C5:2 |"
                "E5:1 G5:1 C6:1.5 B5:.5 | A5:2 F5:1 A5:1 | G5:1 F5:1 D5:1 B4:1 | C5:3 r:1")
    melody_b = ("A4:1 C5:1 F5:2 | B4:1 D5:1 G5:2 | G5:1 E5:1 B4:1 E5:1 | C5:1.5 D5:.5 E5:2 |"
                "F5:1 A5:1 C6:1 A5:1 | G5:1 B5:1 D6:2 | C6:1.5 Ab5:.5 F5:1 C5:1 |"
                "B4:1 D5:1 F5:1 G5:1")
    horn = p.part("horn", 60, 3, volume=100, pan=70, reverb=60)
    horn.melody(melody_a, 0, 4, vel=86)
    horn.melody(melody_b, 32, 4, vel=86)
    trumpet = p.part("trumpet", 56, 4, volume=92, pan=76, reverb=55)
    trumpet.melody(melody_a, 64, 4, vel=90)
    trumpet.melody(melody_b, 96, 4, vel=94)
    timp = p.part("timpani", 47, 5, volume=92, reverb=60)
    bass_roots(timp, prog, 4, octave=2, vel=76, rhythm=[(0, 1, "root"), (2, 1, "low5")])
    drums = p.part("kit", 0, 9, volume=76, reverb=45)
    drum_pattern(drums, 0, 32, 4, {SNARE: "x..x.x.xx.x.x.xx"}, vel=60)
    for bar in (0, 8, 16, 24):
        drums.note(bar * 4, 2, CRASH, 96)
    return p


def credits():
    p = Piece("Midnightwaltz", bpm=150, beats_per_bar=3, bars=64, seed=81)
    a = ("G | G | Em | Em | Am | D7 | G | D7 | G | B7 | Em | E7 | Am | D7 | G | D7")
    b = ("Em | B7 | Em | E7 | Am | D7 | G | G | C | Cm | G/B | E7 | Am | D7 | G | D7")
    prog = " | ".join([a, b, a, b])
    bass = p.part("bass", 32, 0, volume=100, reverb=40, legato=0.8)
    for i, (t, c, length) in enumerate(each_bar(prog, 3)):
        bass.note(t, 1, root_of(c, 2) + (7 if i % 2 else 0), 84)
    piano = p.part("piano", 0, 1, volume=82, pan=46, reverb=55, legato=0.6)
    comp(piano, prog, 3, [(1, .75), (2, .75)], center=60, vel=54, drop_root=True)
    strings = p.part("strings", 49, 2, volume=64, reverb=70)
    pad(strings, prog, 3, center=55, vel=40, drop_root=True)
    melody_a = ("D5:2 B4:1 | G5:3 | E5:2 G5:1 | B4:3 | C5:2 E5:1 | A5:2 F#5:1 |"
                "G5:1.5 F#5:.5 E5:1 | D5:3 | D5:2 B4:1 | D#5:2 F#5:1 | G5:2 B5:1 | G#5:3 |"
                "A5:2 C6:1 | F#5:1 A5:1 C6:1 | B5:2 G5:1 | A5:1.5 F#5:.5 D5:1")
    melody_b = ("B5:2 G5:1 | F#5:2 D#5:1 | E5:2 G5:1 | G#5:2 B5:1 | C6:2 A5:1 | F#5:2 D5:1 |"
                "G5:3 | B4:1 D5:1 G5:1 | E5:2 G5:1 | Eb5:2 G5:1 | D5:2 B4:1 | G#4:2 B4:1 |"
                "C5:2 E5:1 | A4:1 C5:1 F#5:1 | G5:2 B4:1 | A4:1.5 B4:.5 C5:1")
    violin = p.part("violin", 40, 3, volume=94, pan=72, reverb=70)
    violin.melody(melody_a, 0, 3, vel=80)
    accordion = p.part("accordion", 21, 4, volume=80, pan=56, reverb=55)
    accordion.melody(melody_b, 48, 3, vel=74)
    celesta = p.part("celesta", 8, 5, volume=86, pan=84, reverb=75)
    celesta.melody(melody_a, 96, 3, vel=70)
    violin.melody(melody_a, 96, 3, vel=72)
    violin.melody(melody_b, 144, 3, vel=82)
    drums = p.part("kit", 0, 9, volume=54, reverb=50)
    drum_pattern(drums, 96, 32, 3, {TRIANGLE: "x.."}, steps_per_beat=1, vel=46)
    return p


def saloon():
    p = Piece("Saloon1", bpm=100, beats_per_bar=4, bars=32, swing=True, seed=91)
    half = "G | G | E7 | E7 | A7 | D7 | G | D7 | G | G7 | C | Cm | G/D | E7 | A7 D7 | G"
    prog = half + " | " + half
    # Stride piano: bass note on 1 and 3, the chord on 2 and 4.
    piano = p.part("honky-tonk", 3, 0, volume=92, pan=56, reverb=35, legato=0.7)
    for i, (t, c, length) in enumerate(each_bar(prog, 4)):
        r = root_of(c, 2)
        for off in range(int(length)):
            if off % 2 == 0:
                piano.note(t + off, 1, r + (7 if (off // 2) % 2 else 0), 72)
            else:
                piano.notes_at(t + off, .75, voiced(c, 58), 58)
    tuba = p.part("tuba", 58, 1, volume=80, reverb=30)
    bass_roots(tuba, prog, 4, octave=1, vel=70, rhythm=[(0, 1, "root"), (2, 1, "fifth")])
    melody = ("B4:.5 D5:.5 G5:1 E5:.5 D5:1.5 | B4:.5 D5:.5 G5:.5 A5:.5 B5:2 |"
              "G#5:.5 B5:.5 D6:1 B5:.5 G#5:1.5 | E5:1 F#5:.5 G#5:.5 B5:2 |"
              "C#6:.5 A5:.5 E5:1 G5:.5 A5:1.5 | F#5:.5 A5:.5 C6:1 A5:.5 F#5:1.5 |"
              "G5:1 B5:.5 A5:.5 G5:2 | A5:.5 F#5:.5 D5:1 E5:.5 F#5:1.5 |"
              "B5:.5 G5:.5 D5:1 B4:.5 D5:1.5 | F5:.5 G5:.5 B5:1 D6:2 | E6:1.5 D6:.5 C6:1 G5:1 |"
              "Eb6:1.5 D6:.5 C6:1 G5:1 | D6:1 B5:.5 G5:.5 D5:2 | E5:.5 G#5:.5 B5:1 D6:2 |"
              "C#6:1 E6:1 C6:1 A5:1 | G5:2 r:2")
    right = p.part("piano right hand", 3, 2, volume=90, pan=70, reverb=35, legato=0.85)
    right.melody(melody, 0, 4, vel=82)
    trumpet = p.part("muted trumpet", 59, 3, volume=86, pan=80, reverb=45, legato=0.85)
    trumpet.melody(melody, 64, 4, vel=80)
    banjo = p.part("banjo", 105, 4, volume=70, pan=36, reverb=30, legato=0.5)
    comp(banjo, half, 4, [(0.5, .25), (1.5, .25), (2.5, .25), (3.5, .25)], start=64, center=64,
         vel=56)
    drums = p.part("kit", 0, 9, volume=66, reverb=35)
    drum_pattern(drums, 0, 32, 4, {SNARE: "..o...o.", HH_PEDAL: "..x...x."}, steps_per_beat=2,
                 vel=66)
    return p


def lockdown_chase():
    p = Piece("Lockdownchase", bpm=160, beats_per_bar=4, bars=48, seed=101)
    a = "Dm | Dm | Bb | A | Dm | Gm | Bb A | Dm"
    b = "Gm | Dm | Gm | A | Bb | F | Gm A | Dm"
    prog = " | ".join([a, a, b, a, b, a])
    strings = p.part("strings", 48, 0, volume=92, reverb=35, legato=0.45)
    for t, c, length in each_bar(prog, 4):
        r = root_of(c, 3)
        for i, step in enumerate([0, 0, 3, 0, 2, 0, -2, 0][: int(length * 2)]):
            strings.note(t + i * .5, .5, r + step, 78 if i % 4 == 0 else 64)
    bass = p.part("bass", 33, 1, volume=96, reverb=20, legato=0.6)
    bass_roots(bass, prog, 4, octave=1, vel=88,
               rhythm=[(i * .5, .5, "oct" if i % 2 else "root") for i in range(8)])
    drums = p.part("kit", 0, 9, volume=96, reverb=30)
    drum_pattern(drums, 32, 24, 4, {KICK: "x.....x.x.......", SNARE: "....x.......x..x",
                                    HH_CLOSED: "xxoxxxoxxxoxxxox"}, vel=84)
    drum_pattern(drums, 0, 8, 4, {LOW_TOM: "x..x..x.x..x..x.", HH_CLOSED: "x.x.x.x.x.x.x.x."},
                 vel=72)
    drum_pattern(drums, 128, 8, 4, {LOW_TOM: "x..x..x.x..x..x.", CLAP: "....x.......x..."}, vel=80)
    drum_pattern(drums, 160, 8, 4, {KICK: "x.....x.x.......", SNARE: "....x.......x..x",
                                    HH_CLOSED: "xxoxxxoxxxoxxxox"}, vel=88)
    for bar in (8, 16, 24, 40):
        drums.note(bar * 4, 1, CRASH, 100)
    melody_a = ("D5:1.5 F5:.5 A5:1 D6:1 | C6:1 A5:1 F5:1 E5:1 | D5:1.5 F5:.5 Bb5:2 |"
                "A5:1 G5:.5 F5:.5 E5:1 C#5:1 | D5:.5 E5:.5 F5:.5 G5:.5 A5:1 F5:1 |"
                "G5:.5 A5:.5 Bb5:.5 C6:.5 D6:2 | C6:1 Bb5:1 A5:1 G5:1 | F5:1 E5:1 D5:2")
    melody_b = ("Bb5:2 G5:1 D5:1 | F5:2 D5:1 A4:1 | G5:1 A5:1 Bb5:1 D6:1 | C#6:2 A5:2 |"
                "D6:1.5 C6:.5 Bb5:1 F5:1 | A5:1.5 G5:.5 F5:1 C5:1 | Bb5:1 A5:1 G5:1 E5:1 |"
                "D5:2 A4:2")
    horn = p.part("horns", 60, 2, volume=96, pan=56, reverb=45)
    horn.melody(melody_a, 32, 4, vel=88)
    horn.melody(melody_b, 64, 4, vel=90)
    trumpet = p.part("trumpet", 56, 3, volume=88, pan=72, reverb=45)
    trumpet.melody(melody_a, 96, 4, vel=90)
    trumpet.melody(melody_a, 160, 4, vel=94)
    brass = p.part("brass", 61, 4, volume=84, pan=44, reverb=40, legato=0.5)
    comp(brass, b, 4, [(0, .5), (1.5, .5), (3, .5)], start=128, center=60, vel=86, drop_root=False)
    timp = p.part("timpani", 47, 5, volume=90, reverb=50)
    bass_roots(timp, prog, 4, octave=2, vel=78, rhythm=[(0, 1, "root")])
    return p


from story_music import STORY_PIECES  # noqa: E402  (the story's scenes, rooms and extras)

PIECES = {f().name: f for f in (title, dining_car, library, lounge, saloon, tension, chase,
                                lockdown_chase, victory, credits) + STORY_PIECES}

# Every loop sits in one length band, so the music room's progress bars and the loaders'
# streaming all see tracks of about the same size.
MIN_SECONDS, MAX_SECONDS = 64.0, 77.0


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1]
    names = argv[2:] or list(PIECES)
    os.makedirs(out, exist_ok=True)
    for name in names:
        piece = PIECES[name]()
        if not MIN_SECONDS <= piece.seconds <= MAX_SECONDS:
            raise ValueError(f"{name}: the loop is {piece.seconds:.1f} s, not "
                             f"{MIN_SECONDS:.0f} to {MAX_SECONDS:.0f} s")
        piece.write(os.path.join(out, name + ".mid"))
        with open(os.path.join(out, name + ".loop"), "w") as f:
            f.write(f"{piece.seconds:.6f}\n")
        print(f"{name}: {piece.bars} bars at {piece.bpm} bpm = {piece.seconds:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
