"""The scores for the story's scenes, rooms and the extras' music room: one function per asset
key of the registry's "music/..." rows that compose.py does not already hold. compose.py builds
them with the rest (same MIDI writer, same loop rules).

Each piece has its own key, tempo and band, chosen for where it plays on the night train:
interrogations are tense and spare, the saloon and casino swing, the safe room is warm, the
final confrontation drives. Programs are General MIDI numbers from 0 (see compose.py); the kit
on channel 9 takes a program too: 0 standard, 8 room, 16 power, 32 jazz, 40/41 brushes,
48 orchestra.
"""

import random

from midi import (CRASH, HH_CLOSED, HH_OPEN, HH_PEDAL, KICK, LOW_TOM, RIDE, SHAKER, SIDESTICK,
                  SNARE, TRIANGLE, Piece, arpeggio, bass_roots, comp, drum_pattern, each_bar,
                  octave_shift, ostinato, pad, repeat, root_of, voiced, walking_bass)

CLAVES, HI_BONGO, LO_BONGO, TAMBOURINE, HI_WOODBLOCK, LOW_WOODBLOCK = 75, 60, 61, 54, 76, 77


def night_car_main():
    # The game's main theme, for the ending at dawn: hopeful, a horn over a rail rhythm.
    p = Piece("Nightcarmain", bpm=84, beats_per_bar=4, bars=24, seed=201)
    a = "Eb | Cm | Ab | Bb | Eb/G | Ab | Fm7 Bb | Eb"
    b = "Cm | G/B | Ab | Eb/G | Fm | Bb | Ab Bb | Eb"
    a2 = "Eb | Cm | Ab | Bb | Eb/G | Ab | Fm7 | Bb7"
    prog = " | ".join([a, b, a2])
    strings = p.part("strings", 48, 0, volume=80, reverb=65)
    pad(strings, prog, 4, center=60, vel=52)
    rails = p.part("piano rails", 0, 1, volume=70, pan=40, reverb=45, legato=0.5)
    bass_roots(rails, prog, 4, octave=2, vel=56,
               rhythm=[(0, .5, "root"), (.5, .5, "fifth"), (1.5, .5, "oct"), (2, .5, "root"),
                       (2.5, .5, "fifth"), (3.5, .5, "oct")])
    cello = p.part("cello", 42, 2, volume=84, reverb=55)
    bass_roots(cello, prog, 4, octave=2, vel=66)
    melody_a = ("G4:1 Bb4:1 Eb5:1.5 D5:.5 | C5:2 G4:2 | Ab4:1 C5:1 F5:1.5 Eb5:.5 | D5:3 Bb4:1 |"
                "Bb4:1 Eb5:1 G5:1.5 F5:.5 | Eb5:1 C5:1 Ab4:2 | Ab4:1 C5:1 F5:1 D5:1 | Eb5:3 r:1")
    melody_b = ("Eb5:1.5 D5:.5 C5:1 G4:1 | D5:2 B4:1 G4:1 | C5:1.5 Bb4:.5 Ab4:1 C5:1 |"
                "Bb4:3 G4:1 | Ab4:1 C5:1 F5:1 Ab5:1 | G5:2 F5:1 D5:1 | C5:1 Eb5:1 D5:1 F5:1 |"
                "Eb5:4")
    melody_a2 = ("G4:1 Bb4:1 Eb5:1.5 D5:.5 | C5:2 G4:2 | Ab4:1 C5:1 F5:1.5 Eb5:.5 | D5:3 Bb4:1 |"
                 "Bb4:1 Eb5:1 G5:1.5 F5:.5 | Eb5:1 C5:1 Ab4:2 | Ab4:1 C5:1 F5:1 Ab5:1 |"
                 "G5:2 F5:1 D5:1")
    horn = p.part("horn", 60, 3, volume=100, pan=56, reverb=60)
    horn.melody(octave_shift(melody_a, -1), 0, 4, vel=84)
    horn.melody(octave_shift(melody_a2, -1), 64, 4, vel=80)
    oboe = p.part("oboe", 68, 4, volume=90, pan=74, reverb=60)
    oboe.melody(melody_b, 32, 4, vel=80)
    violin = p.part("violins", 40, 5, volume=84, pan=70, reverb=70)
    violin.melody(melody_a2, 64, 4, vel=76)
    harp = p.part("harp", 46, 6, volume=84, pan=36, reverb=60)
    arpeggio(harp, b, 4, [0, 1, 2, 3, 2, 1, 2, 3], .5, start=32, octave=4, vel=54)
    timp = p.part("timpani", 47, 7, volume=86, reverb=60)
    for t, c, _ in each_bar(prog, 4):
        if t % 16 == 0:
            timp.note(t, 2, root_of(c, 2), 72)
    kit = p.part("brushes", 40, 9, volume=66, reverb=45)
    drum_pattern(kit, 32, 16, 4, {SNARE: "o.o.x.o.o.o.x.o."}, vel=56)
    return p


def casino():
    # The casino car after midnight: a brisk swing for alto sax and trombone, the band shouting
    # the last chorus.
    p = Piece("Casino", bpm=128, beats_per_bar=4, bars=40, swing=True, seed=202)
    a = "Bbmaj7 Gm7 | Cm7 F7 | Dm7 G7 | Cm7 F7 | Bbmaj7 Bb7 | Ebmaj7 Ebm6 | Dm7 G7 | Cm7 F7"
    b = "D7 | D7 | G7 | G7 | C7 | C7 | F7 | F7"
    prog = " | ".join([a, a, b, a, a])
    bass = p.part("bass", 32, 0, volume=104, reverb=30)
    walking_bass(bass, prog, 4, vel=88)
    piano = p.part("piano", 0, 1, volume=80, pan=42, reverb=40, legato=0.7)
    comp(piano, prog, 4, [(0, .5), (1.5, .5)], center=62, vel=58)
    kit = p.part("jazz kit", 32, 9, volume=82, reverb=35)
    drum_pattern(kit, 0, 40, 4, {RIDE: "x.xxx.xx", HH_PEDAL: "..x...x.", KICK: "o.......",
                                 }, steps_per_beat=2, vel=72)
    for bar in (0, 8, 16, 24, 32):
        kit.note(bar * 4, 1, CRASH, 90)
    head = ("D5:1 F5:.5 G5:.5 A5:1 F5:1 | Eb5:.5 G5:.5 C6:1 A5:2 | F5:1 A5:.5 C6:.5 B5:1 G5:1 |"
            "Eb5:1 G5:.5 A5:.5 F5:2 | D5:.5 F5:.5 Bb5:1 Ab5:1 F5:1 | G5:1 Bb5:.5 G5:.5 Gb5:2 |"
            "F5:1 D5:.5 F5:.5 B4:1 D5:1 | C5:1 Eb5:1 A4:1 C5:1")
    bridge = ("F#5:2 A5:1 F#5:1 | D5:1 F#5:.5 A5:.5 C6:2 | B5:2 G5:1 D5:1 | F5:1 G5:.5 B5:.5 D6:2 |"
              "E5:2 G5:1 Bb5:1 | C6:1.5 Bb5:.5 G5:1 E5:1 | F5:2 A5:1 C6:1 | Eb6:1 C6:1 A5:1 F5:1")
    sax = p.part("alto sax", 65, 2, volume=94, pan=70, reverb=45, legato=0.9)
    sax.melody(head, 0, 4, vel=84)
    sax.melody(head, 32, 4, vel=80)
    sax.melody(head, 96, 4, vel=86)
    sax.melody(head, 128, 4, vel=92)
    trombone = p.part("trombone", 57, 3, volume=92, pan=52, reverb=45, legato=0.9)
    trombone.melody(octave_shift(bridge, -1), 64, 4, vel=86)
    brass = p.part("brass", 61, 4, volume=80, pan=30, reverb=40, legato=0.6)
    comp(brass, a, 4, [(0, .5), (1.5, .5)], start=128, center=60, vel=80, drop_root=False)
    return p


def conductor_car_1():
    # The conductor's van: brisk and clerkly, a clarinet tune over a bassoon that keeps time and
    # a telegraph key tapping.
    p = Piece("Conductorcar1", bpm=112, beats_per_bar=4, bars=32, seed=203)
    a = "A | E/G# | F#m | C#m | D | A/C# | Bm7 E7 | A"
    b = "D | E | C#m F#m | Bm | D | E7 | A F#m | Bm7 E7"
    prog = " | ".join([a, b, a, b])
    bassoon = p.part("bassoon", 70, 0, volume=96, reverb=35, legato=0.5)
    bass_roots(bassoon, prog, 4, octave=2, vel=80,
               rhythm=[(0, 1, "root"), (1, 1, "fifth"), (2, 1, "oct"), (3, 1, "fifth")])
    pizz = p.part("pizzicato", 45, 1, volume=86, pan=40, reverb=45)
    comp(pizz, prog, 4, [(1, .5), (3, .5)], center=62, vel=62)
    melody_a = ("E5:1 C#5:.5 E5:.5 A5:1 E5:1 | D5:1 B4:.5 D5:.5 G#5:1 E5:1 |"
                "F#5:.5 E5:.5 C#5:1 A4:1 F#5:1 | G#5:1.5 E5:.5 C#5:2 | D5:1 F#5:1 A5:1 F#5:1 |"
                "E5:1 C#5:1 A4:2 | B4:1 D5:1 E5:.5 F#5:.5 G#5:1 | A5:2 r:2")
    melody_b = ("F#5:1.5 E5:.5 D5:1 A4:1 | G#4:1 B4:1 E5:2 | E5:1 C#5:1 F#5:1 C#5:1 | D5:3 r:1 |"
                "A5:1.5 F#5:.5 D5:1 F#5:1 | G#5:1 E5:1 B4:1 D5:1 | C#5:1 E5:1 F#5:1 A5:1 |"
                "B5:2 G#5:2")
    clarinet = p.part("clarinet", 71, 2, volume=96, pan=64, reverb=50)
    clarinet.melody(melody_a, 0, 4, vel=82)
    clarinet.melody(melody_b, 32, 4, vel=80)
    clarinet.melody(melody_a, 64, 4, vel=76)
    glock = p.part("glockenspiel", 9, 3, volume=74, pan=84, reverb=60)
    glock.melody(melody_a, 64, 4, vel=62)
    flute = p.part("flute", 73, 4, volume=84, pan=76, reverb=55)
    flute.melody(octave_shift(melody_b, 1), 96, 4, vel=70)
    clarinet.melody(melody_b, 96, 4, vel=76)
    kit = p.part("orchestra kit", 48, 9, volume=64, reverb=40)
    drum_pattern(kit, 0, 32, 4, {SNARE: "......o."}, steps_per_beat=2, vel=54)
    # The telegraph: a two-bar burst of dots and dashes on the woodblock, again and again.
    drum_pattern(kit, 0, 16, 8, {HI_WOODBLOCK: "x.x.xxx.x...xxx.x.x...x.xxx....."}, vel=62)
    return p


def conductor_car_2():
    # The engine cab: heavy, steam and iron. Tuba and trombones chug like the engine, the kit
    # hisses the exhaust, a low bell rings iron on the downbeats, horns carry the tune.
    p = Piece("Conductorcar2", bpm=88, beats_per_bar=4, bars=24, seed=204)
    a = "F#m | D | Bm | C#7 | F#m | A/E | D | C#7"
    b = "Bm | F#m/A | G#m7b5 C#7 | F#m | D | E | A C#7 | F#m"
    prog = " | ".join([a, b, a])
    tuba = p.part("tuba", 58, 0, volume=100, reverb=30, legato=0.6)
    ostinato(tuba, prog, 4, [0, 0, 7, 0, 12, 0, 7, 0], .5, octave=1, vel=78, accent=12)
    basses = p.part("contrabass", 43, 1, volume=86, reverb=45)
    bass_roots(basses, prog, 4, octave=2, vel=68)
    strings = p.part("low strings", 48, 2, volume=76, reverb=55)
    pad(strings, prog, 4, center=50, vel=52)
    melody_a = ("C#4:2 A3:1 F#3:1 | F#3:1.5 A3:.5 D4:2 | D4:1 C#4:1 B3:1 F#3:1 | G#3:3 r:1 |"
                "A3:1 C#4:1 F#4:1.5 E4:.5 | E4:2 C#4:2 | D4:1.5 C#4:.5 B3:1 A3:1 | G#3:2 E#3:2")
    melody_b = ("D5:2 C#5:1 B4:1 | A4:3 F#4:1 | B4:1.5 A4:.5 G#4:1 E#4:1 | F#4:3 r:1 |"
                "A4:1 F#4:1 D4:1 F#4:1 | G#4:1.5 A4:.5 B4:2 | C#5:2 E5:1 C#5:1 | C#5:4")
    trombones = p.part("trombones", 57, 3, volume=100, pan=50, reverb=50)
    trombones.melody(melody_a, 0, 4, vel=86)
    horns = p.part("horns", 60, 4, volume=96, pan=70, reverb=55)
    horns.melody(octave_shift(melody_b, -1), 32, 4, vel=84)
    trombones.melody(melody_a, 64, 4, vel=90)
    horns.melody(octave_shift(melody_a, 1), 64, 4, vel=80)
    iron = p.part("iron bell", 14, 5, volume=70, pan=30, reverb=60)
    for bar in range(0, 24, 2):
        iron.note(bar * 4, 2, "F#3", 64)
    timp = p.part("timpani", 47, 6, volume=88, reverb=50)
    bass_roots(timp, prog, 4, octave=2, vel=72, rhythm=[(0, 1, "root"), (2, 1, "root")])
    kit = p.part("steam", 8, 9, volume=76, reverb=35)
    drum_pattern(kit, 0, 24, 4, {SHAKER: "XoxoXoxoXoxoXoxo", HH_OPEN: "..x...x...x...x."}, vel=60)
    return p


def conductor_car_lockdown():
    # The conductor's car sealed off: a synth-string ostinato, taiko and trombones, an alarm bell.
    p = Piece("Conductorcarlockdown", bpm=126, beats_per_bar=4, bars=36, seed=205)
    a = "Bbm | Bbm | Gb | F | Bbm | Bbm | Ebm | F"
    b = "Gb | Ab | Fm | Bbm | Gb | Ab | Gb | F"
    tag = "Bbm | Gb | Ebm | F"
    prog = " | ".join([a, a, b, a, tag])
    strings = p.part("synth strings", 50, 0, volume=88, reverb=35, legato=0.6)
    ostinato(strings, prog, 4, [12, 0, 7, 0, 12, 0, 8, 0], .25, octave=3, vel=62, accent=14)
    trombones = p.part("trombones", 57, 1, volume=96, pan=52, reverb=45)
    melody = ("Bb3:3 C4:1 | Db4:2 C4:1 Ab3:1 | Bb3:1.5 Ab3:.5 Gb3:2 | F3:4 | Bb3:1 Db4:1 F4:1.5 Eb4:.5 |"
              "Db4:2 C4:2 | Bb3:1 Gb3:1 Eb3:1 Gb3:1 | F3:2 A3:2")
    trombones.melody(melody, 32, 4, vel=88)
    trombones.melody(melody, 96, 4, vel=94)
    horns = p.part("horns", 60, 2, volume=94, pan=70, reverb=50)
    horns.melody("Db5:2 Bb4:2 | Eb5:2 C5:2 | Ab4:1 C5:1 F5:2 | F5:1.5 Db5:.5 Bb4:2 | Gb5:2 Db5:2 |"
                 "Ab5:2 Eb5:2 | Gb5:1 F5:1 Eb5:1 Db5:1 | C5:2 A4:2", 64, 4, vel=86)
    brass = p.part("brass stabs", 61, 3, volume=84, pan=40, reverb=40, legato=0.5)
    comp(brass, tag, 4, [(0, .5), (1.5, .5), (3, .5)], start=128, center=60, vel=88,
         drop_root=False)
    taiko = p.part("taiko", 116, 4, volume=100, reverb=45)
    for bar in range(36):
        for off, v in ((0, 96), (1.5, 70), (2, 84), (3.5, 62)):
            taiko.note(bar * 4 + off, .5, "C3", v)
    bell = p.part("alarm bell", 14, 5, volume=66, pan=90, reverb=70)
    for bar in range(0, 36, 4):
        bell.note(bar * 4, 2, "F5", 70)
    kit = p.part("power kit", 16, 9, volume=90, reverb=30)
    drum_pattern(kit, 32, 27, 4, {KICK: "x.....x...x.....", SNARE: "....x.......x...",
                                  HH_CLOSED: "x.x.x.x.x.x.x.x."}, vel=82)
    drum_pattern(kit, 140, 1, 4, {LOW_TOM: "x.x.x.x.xxxxxxxx"}, vel=88)
    return p


def dining_car_2():
    # The dining car after the lurch: the supper swing again (vibraphone, tenor sax), but broken,
    # phrases cut off, diminished chords where the tune expects home, the kit stumbling.
    p = Piece("Diningcar2", bpm=106, beats_per_bar=4, bars=32, swing=True, seed=206)
    a = "Abmaj7 | Adim | Bbm7 | Bdim | Cm7 | Bdim | Bbm7 Eb7 | Ab6"
    b = "Fm7 | E7 | Ebm7 | D7 | Dbmaj7 | Ddim | Eb7 | Eb7b9"
    prog = " | ".join([a, b, a, b])
    bass = p.part("bass", 32, 0, volume=102, reverb=30)
    for start in (0, 64):
        walking_bass(bass, a, 4, start=start, vel=84)
        bass_roots(bass, b, 4, start=start + 32, octave=2, vel=80,
                   rhythm=[(0, 1, "root"), (2.5, .5, "fifth")])
    piano = p.part("piano", 0, 1, volume=78, pan=40, reverb=45, legato=0.7)
    comp(piano, prog, 4, [(0, .5), (2.5, .5)], center=60, vel=50)
    # Crockery still settling: soft high clusters a half step apart, off the beat.
    rattle = p.part("piano clusters", 0, 2, volume=66, pan=84, reverb=60, legato=0.5)
    for bar in range(1, 32, 3):
        r = 84 + (bar % 5)
        rattle.notes_at(bar * 4 + 3.5, .25, [r, r + 1, r + 6], 40)
    vibes = p.part("vibes", 11, 3, volume=96, pan=70, reverb=55, legato=0.9)
    fragment = ("C5:.5 Eb5:.5 G5:1 r:2 | Eb5:1 C5:.5 A4:.5 r:2 | Db5:.5 F5:.5 Ab5:1 G5:.5 F5:.5 r:1 |"
                "F5:1 D5:1 r:2 | G5:.5 Eb5:.5 C5:1 r:2 | r:2 D5:.5 F5:.5 Ab5:1 |"
                "Ab5:1 F5:.5 Db5:.5 G5:1 Eb5:1 | C5:3 r:1")
    vibes.melody(fragment, 0, 4, vel=80)
    vibes.melody(fragment, 64, 4, vel=74)
    sax = p.part("tenor sax", 66, 4, volume=88, pan=56, reverb=50, legato=0.9)
    answer = ("Ab4:1 C5:1 Eb5:1 r:1 | G#4:1 B4:1 D5:1 r:1 | Gb4:1 Bb4:1 Db5:1 r:1 |"
              "F#4:1 A4:1 C5:1 r:1 | F4:1.5 Ab4:.5 C5:2 | D5:1 F5:1 r:2 | G5:2 Db5:1 Bb4:1 |"
              "E5:2 G4:1 r:1")
    sax.melody(octave_shift(answer, -1), 32, 4, vel=78)
    sax.melody(octave_shift(answer, -1), 96, 4, vel=72)
    kit = p.part("brushes", 40, 9, volume=74, reverb=35)
    drum_pattern(kit, 0, 32, 4, {RIDE: "x.xx..xx", HH_PEDAL: "..x...x."}, steps_per_beat=2, vel=64)
    # The lurch: every fourth bar a kick lands late.
    drum_pattern(kit, 12, 7, 16, {KICK: "..............x.", TAMBOURINE: "...............o"}, vel=70)
    return p


def dining_car_3():
    # The dining car in the morning light: oboe and fingerpicked guitar, a marimba answer.
    p = Piece("Diningcar3", bpm=96, beats_per_bar=4, bars=28, seed=207)
    a = "E | B/D# | C#m | A | E/B | A | F#m7 B7 | E"
    b = "A | B | G#m | C#m | F#m | B | A B | E"
    a2 = "E | B/D# | C#m | A | E/B | A | F#m7 | B7"
    tag = "A | B | E | B7"
    prog = " | ".join([a, b, a2, tag])
    guitar = p.part("steel guitar", 25, 0, volume=88, pan=40, reverb=45)
    arpeggio(guitar, prog, 4, [0, 2, 1, 3, 2, 4, 3, 2], .5, octave=3, vel=58)
    bass = p.part("bass", 33, 1, volume=92, reverb=30)
    bass_roots(bass, prog, 4, octave=2, vel=76, rhythm=[(0, 1.5, "root"), (2, 1.5, "fifth")])
    strings = p.part("strings", 49, 2, volume=58, reverb=70)
    pad(strings, prog, 4, center=64, vel=38, drop_root=True)
    melody_a = ("G#4:1 B4:1 E5:1.5 D#5:.5 | D#5:2 B4:2 | C#5:1 E5:1 G#5:1.5 F#5:.5 | E5:2 C#5:2 |"
                "B4:1 E5:1 G#5:1 B5:1 | A5:1.5 G#5:.5 F#5:1 E5:1 | F#5:1 A5:1 D#5:1 F#5:1 |"
                "E5:3 r:1")
    oboe = p.part("oboe", 68, 3, volume=96, pan=66, reverb=55)
    oboe.melody(melody_a, 0, 4, vel=82)
    marimba = p.part("marimba", 12, 4, volume=92, pan=80, reverb=50)
    marimba.melody("C#5:.5 E5:.5 A5:1 E5:1 C#5:1 | D#5:.5 F#5:.5 B5:1 F#5:1 D#5:1 |"
                   "B4:.5 D#5:.5 G#5:1 D#5:1 B4:1 | C#5:.5 E5:.5 G#5:1 C#6:2 |"
                   "A5:1 F#5:1 C#5:1 A4:1 | B4:1 D#5:1 F#5:1 A5:1 | G#5:1 F#5:1 F#5:1 D#5:1 |"
                   "E5:4", 32, 4, vel=80)
    oboe.melody(melody_a.replace("F#5:1 A5:1 D#5:1 F#5:1 | E5:3 r:1",
                                 "F#5:1 A5:1 C#6:1 A5:1 | B5:2 A5:1 F#5:1"), 64, 4, vel=80)
    oboe.melody("E5:2 C#5:2 | D#5:2 F#5:2 | G#5:4 | F#5:2 D#5:1 B4:1", 96, 4, vel=74)
    kit = p.part("room kit", 8, 9, volume=60, reverb=40)
    drum_pattern(kit, 32, 20, 4, {SHAKER: "o.x.o.x.o.x.o.x."}, vel=56)
    return p


def dining_car_speeds_up():
    # The dining car when the train lurches faster and the crockery runs: a comic galop.
    p = Piece("Diningcarspeedsup", bpm=176, beats_per_bar=4, bars=52, seed=208)
    a = "F | C7 | C7 | F | F | Bb | C7 | F"
    b = "Dm | A7 | Dm | A7 | Bb | F/C | G7 | C7"
    tag = "F | C7 | F | C7"
    prog = " | ".join([a, a, b, a, b, a, tag])
    tuba = p.part("tuba", 58, 0, volume=96, reverb=25, legato=0.6)
    bass_roots(tuba, prog, 4, octave=1, vel=86, rhythm=[(0, 1, "root"), (2, 1, "fifth")])
    pah = p.part("trombones", 57, 1, volume=76, pan=44, reverb=30, legato=0.45)
    comp(pah, prog, 4, [(1, .5), (3, .5)], center=58, vel=70, drop_root=False)
    tune_a = ("A5:.5 C6:.5 A5:.5 F5:.5 C5:1 F5:1 | E5:.5 G5:.5 Bb5:.5 G5:.5 E5:1 C5:1 |"
              "G5:.5 Bb5:.5 C6:.5 Bb5:.5 G5:.5 E5:.5 C5:1 | F5:.5 A5:.5 C6:1 F6:2 |"
              "A5:.5 C6:.5 A5:.5 F5:.5 C5:1 F5:1 | D6:.5 C6:.5 Bb5:.5 A5:.5 G5:1 F5:1 |"
              "E5:.5 F5:.5 G5:.5 A5:.5 Bb5:.5 C6:.5 D6:.5 E6:.5 | F6:2 r:2")
    tune_b = ("D6:1 F6:1 A6:2 | C#6:1 E6:1 A6:2 | F6:.5 E6:.5 D6:.5 E6:.5 F6:1 A5:1 | E6:2 C#6:2 |"
              "D6:1 Bb5:1 F5:1 Bb5:1 | A5:1 C6:1 F6:2 | G6:.5 F6:.5 E6:.5 D6:.5 B5:1 G5:1 |"
              "C6:1 Bb5:1 G5:1 E5:1")
    xylo = p.part("xylophone", 13, 2, volume=100, pan=70, reverb=40)
    piccolo = p.part("piccolo", 72, 3, volume=80, pan=84, reverb=45)
    xylo.melody(tune_a, 0, 4, vel=88)
    xylo.melody(tune_a, 32, 4, vel=90)
    piccolo.melody(tune_a, 32, 4, vel=70)
    piccolo.melody(tune_b, 64, 4, vel=84)
    xylo.melody(tune_a, 96, 4, vel=92)
    piccolo.melody(tune_b, 128, 4, vel=88)
    xylo.melody(octave_shift(tune_b, -1), 128, 4, vel=84)
    xylo.melody(tune_a, 160, 4, vel=96)
    piccolo.melody(tune_a, 160, 4, vel=76)
    xylo.melody("C6:.5 A5:.5 F5:1 C5:2 | Bb5:.5 G5:.5 E5:1 C5:2 | F5:1 A5:1 C6:1 F6:1 |"
                "E6:.5 D6:.5 C6:.5 Bb5:.5 G5:.5 E5:.5 C5:1", 192, 4, vel=90)
    kit = p.part("orchestra kit", 48, 9, volume=80, reverb=35)
    drum_pattern(kit, 0, 48, 4, {SNARE: "x..xx..xx..xx..x", KICK: "x.......x......."}, vel=72)
    drum_pattern(kit, 192, 4, 4, {SNARE: "xxxxxxxxxxxxxxxx"}, vel=66)
    for bar in range(0, 52, 8):
        kit.note(bar * 4, 1, CRASH, 92)
    return p


def dining_closet_1():
    # Hiding in the dining car's closet: tiptoeing pizzicato, a bassoon creeping about.
    p = Piece("Diningcloset1", bpm=102, beats_per_bar=4, bars=28, seed=209)
    a = "Gm | Gm | Eb | D7 | Gm | Cm | D7 | Gm"
    b = "Cm | Gm | Ab | D7 | Cm | Gm | Eb D7 | Gm"
    tag = "Gm | Eb | Cm | D7"
    prog = " | ".join([a, a, b, tag])
    pizz = p.part("pizzicato bass", 45, 0, volume=100, reverb=40, legato=0.35)
    walking_bass(pizz, prog, 4, vel=80)
    melody = ("G3:.5 r:.5 Bb3:.5 r:.5 D4:1 C#4:1 | D4:.5 Eb4:.5 D4:.5 C4:.5 Bb3:2 |"
              "Eb4:.5 r:.5 G4:.5 r:.5 Bb3:1 G3:1 | F#3:2 A3:1 r:1 | G3:.5 r:.5 Bb3:.5 r:.5 D4:1 G4:1 |"
              "Eb4:.5 D4:.5 C4:.5 Bb3:.5 A3:2 | A3:.5 C4:.5 F#4:.5 A4:.5 D4:1 C4:1 |"
              "Bb3:1 A3:1 G3:1 r:1")
    bassoon = p.part("bassoon", 70, 1, volume=100, pan=56, reverb=45, legato=0.7)
    bassoon.melody(melody, 0, 4, vel=84)
    bassoon.melody(melody, 32, 4, vel=80)
    celesta = p.part("celesta echo", 8, 2, volume=76, pan=84, reverb=70, legato=0.6)
    celesta.melody(octave_shift(melody, 2), 32, 4, vel=54)
    clarinet = p.part("clarinet", 71, 3, volume=92, pan=70, reverb=50)
    clarinet.melody("Eb5:1.5 D5:.5 C5:1 G4:1 | Bb4:1 A4:.5 Bb4:.5 G4:2 | C5:1 Eb5:1 Ab5:1.5 G5:.5 |"
                    "F#5:2 D5:2 | Eb5:1.5 D5:.5 C5:1 G4:1 | Bb4:1 D5:1 G5:2 |"
                    "G5:.5 F5:.5 Eb5:.5 D5:.5 C5:1 D5:1 | G4:3 r:1", 64, 4, vel=78)
    bassoon.melody("G3:2 r:2 | Eb3:2 r:2 | C4:1 Bb3:1 A3:1 G3:1 | F#3:2 D3:2", 96, 4, vel=80)
    kit = p.part("kit", 0, 9, volume=60, reverb=45)
    drum_pattern(kit, 0, 28, 4, {LOW_WOODBLOCK: ".x.x"}, steps_per_beat=1, vel=54)
    for bar in range(0, 28, 4):
        kit.note(bar * 4, 1, TRIANGLE, 44)
    return p


def ditty():
    # A little tune someone on the train keeps humming: a music box, then a pan flute.
    p = Piece("Ditty", bpm=132, beats_per_bar=3, bars=48, seed=210)
    chorus = "G | G | D7 | D7 | D7 | D7 | G | G | G | G7 | C | C | G/D | D7 | G | G"
    prog = repeat(chorus, 3)
    guitar = p.part("guitar", 24, 0, volume=86, pan=44, reverb=40, legato=0.8)
    for t, c, length in each_bar(prog, 3):
        guitar.note(t, 1, root_of(c, 2) + 12, 66)
        guitar.notes_at(t + 1, .9, voiced(c, 60, drop_root=True), 50)
        guitar.notes_at(t + 2, .9, voiced(c, 60, drop_root=True), 46)
    tune = ("B4:1 C5:1 D5:1 | G5:2 D5:1 | C5:1 B4:1 A4:1 | F#4:3 | A4:1 B4:1 C5:1 | F#5:2 C5:1 |"
            "B4:1 A4:1 G4:1 | D5:3 | B4:1 C5:1 D5:1 | F5:2 D5:1 | E5:1 F#5:1 G5:1 | C6:3 |"
            "B5:1 A5:1 G5:1 | F#5:1 E5:1 F#5:1 | G5:3 | r:3")
    box = p.part("music box", 10, 1, volume=100, pan=70, reverb=60)
    box.melody(octave_shift(tune, 1), 0, 3, vel=84)
    flute = p.part("pan flute", 75, 2, volume=94, pan=60, reverb=55)
    flute.melody(tune, 48, 3, vel=82)
    flute.melody(tune, 96, 3, vel=74)
    box.melody(octave_shift(tune, 1), 96, 3, vel=66)
    glock = p.part("glockenspiel", 9, 3, volume=60, pan=86, reverb=60)
    for bar in range(16, 48, 2):
        glock.note(bar * 3, 1, root_of(list(each_bar(prog, 3))[bar][1], 6), 44)
    return p


def final_boss():
    # The runaway wagon chase: fast power chords, driving drums, trumpets and horns over a
    # string ostinato, in C sharp minor.
    p = Piece("Finalboss", bpm=168, beats_per_bar=4, bars=48, seed=211)
    intro = "C#m | C#m | A | B | C#m | C#m | A | G#7"
    a = "C#m | B | A | G#7 | C#m | E | F#m | G#7"
    b = "A | B | G#m | C#m | A | B | F#m | G#7"
    prog = " | ".join([intro, a, a, b, a, b])
    gtr = p.part("distortion guitar", 30, 0, volume=76, pan=36, reverb=25, legato=0.8)
    for t, c, length in each_bar(prog, 4):
        r = root_of(c, 3) - 12 if root_of(c, 3) > 56 else root_of(c, 3)
        for i in range(int(length * 2)):
            gtr.notes_at(t + i * .5, .5, [r, r + 7], 76 if i % 4 == 0 else 60)
    bass = p.part("synth bass", 39, 1, volume=96, reverb=15, legato=0.7)
    ostinato(bass, prog, 4, [0, 0, 12, 0, 0, 12, 0, 7], .5, octave=1, vel=86, accent=10)
    strings = p.part("strings", 48, 2, volume=84, reverb=40, legato=0.5)
    ostinato(strings, prog, 4, [12, 7, 12, 15, 12, 7, 3, 7], .5, octave=3, vel=64)
    lead_a = ("C#5:1 E5:1 G#5:1.5 F#5:.5 | F#5:1 E5:1 D#5:2 | C#5:1 E5:1 A5:1.5 G#5:.5 |"
              "G#5:3 B#4:1 | C#5:.5 D#5:.5 E5:.5 F#5:.5 G#5:1 C#6:1 | B5:1.5 G#5:.5 E5:1 B4:1 |"
              "A4:1 C#5:1 F#5:1 A5:1 | G#5:2 B#5:2")
    lead_b = ("A5:2 E5:1 C#5:1 | B4:1 D#5:1 F#5:2 | G#5:2 D#5:1 B4:1 | C#5:1 E5:1 G#5:2 |"
              "A5:1.5 G#5:.5 F#5:1 E5:1 | F#5:1.5 E5:.5 D#5:1 B4:1 | F#5:1 A5:1 C#6:1 A5:1 |"
              "G#5:2 B#5:1 D#6:1")
    brass = p.part("trumpets", 56, 3, volume=92, pan=66, reverb=40)
    brass.melody(lead_a, 32, 4, vel=90)
    brass.melody(lead_b, 96, 4, vel=94)
    horns = p.part("horns", 60, 4, volume=96, pan=54, reverb=45)
    horns.melody(octave_shift(lead_a, -1), 64, 4, vel=86)
    horns.melody(octave_shift(lead_a, -1), 128, 4, vel=92)
    brass.melody(lead_a, 128, 4, vel=96)
    horns.melody(octave_shift(lead_b, -1), 160, 4, vel=94)
    choir = p.part("choir", 52, 5, volume=70, reverb=70)
    pad(choir, " | ".join([b, a, b]), 4, start=96, center=60, vel=50)
    kit = p.part("power kit", 16, 9, volume=100, reverb=25)
    groove = {KICK: "x.x...x.x.x...x.", SNARE: "....x.......x...", HH_CLOSED: "x.x.x.x.x.x.x.x."}
    drum_pattern(kit, 0, 7, 4, {KICK: "x...x...x...x...", HH_CLOSED: "x.x.x.x.x.x.x.x."}, vel=84)
    drum_pattern(kit, 28, 1, 4, {SNARE: "x.x.x.x.xxxxxxxx"}, vel=80)
    drum_pattern(kit, 32, 40, 4, groove, vel=90)
    for bar in range(8, 48, 8):
        kit.note(bar * 4, 1, CRASH, 104)
    return p


def interrogation_closet():
    # Questions asked in a cramped closet: tremolo strings, a heartbeat, a low clarinet.
    p = Piece("Interrogationcloset", bpm=70, beats_per_bar=4, bars=20, seed=212)
    prog = ("Fm | Fm | Db | C | Fm | Gb | Db | C | Bbm | Bbm | Fm | Fm | Db | Eb | C | C | Fm |"
            "Gb | Db | C7")
    trem = p.part("tremolo strings", 44, 0, volume=82, reverb=60)
    pad(trem, prog, 4, center=56, vel=46)
    glass = p.part("bowed pad", 92, 1, volume=62, pan=80, reverb=75)
    pad(glass, prog, 4, center=72, vel=36, drop_root=True)
    piano = p.part("low piano", 0, 2, volume=82, reverb=70)
    for t, c, length in each_bar(prog, 4):
        piano.note(t, 2, root_of(c, 1), 60)
        piano.note(t + 2.5, 1, root_of(c, 1) + 1, 40)
    clarinet = p.part("clarinet", 71, 3, volume=98, pan=56, reverb=60)
    clarinet.melody("C4:3 Db4:1 | Db4:2 Bb3:2 | Ab3:2 F3:1 Ab3:1 | G3:3 E3:1 | F3:1 Ab3:1 Db4:2 |"
                    "Db4:1.5 C4:.5 Bb3:2 | C4:2 Ab3:2 | F3:4", 16, 4, vel=78)
    celesta = p.part("celesta", 8, 4, volume=76, pan=84, reverb=80)
    celesta.melody("F5:2 Ab5:2 | G5:2 Eb5:2 | E5:4 | G5:2 Bb5:2 | Ab5:2 C5:2 | Bb4:2 Db5:2 |"
                   "F5:2 Ab4:2 | G4:2 E4:2", 48, 4, vel=56)
    kit = p.part("heartbeat", 0, 9, volume=78, reverb=30)
    drum_pattern(kit, 0, 20, 4, {KICK: "xo..xo..xo..xo.."}, vel=70)
    return p


def interrogation_final():
    # The accusation: strings only, climbing a register with every section, and a single drum
    # that grows from a heartbeat to a hammering.
    p = Piece("Interrogationfinal", bpm=94, beats_per_bar=4, bars=28, seed=213)
    a = "Bm | Bm | G | F#7 | Bm | Em | C | F#7"
    b = "G | A | F#m | Bm | G | Em | C | F#7"
    tag = "Bm | G | Em | F#7"
    prog = " | ".join([a, a, b, tag])
    basses = p.part("basses", 43, 1, volume=90, reverb=50)
    bass_roots(basses, prog, 4, octave=2, vel=70)
    cellos = p.part("cellos", 42, 0, volume=96, reverb=50, legato=0.6)
    for start, section, octave, vel in ((0, a, 2, 60), (32, a, 3, 66), (64, b, 3, 74),
                                        (96, tag, 4, 82)):
        ostinato(cellos, section, 4, [0, 7, 12, 7], .5, start=start, octave=octave, vel=vel)
    violas = p.part("violas", 41, 2, volume=88, pan=44, reverb=60)
    violas.melody("F#4:4 | G4:4 | A4:4 | A#4:4 | B4:4 | C#5:4 | D5:4 | E5:2 F#5:2", 32, 4, vel=74)
    violins = p.part("violins", 48, 3, volume=98, pan=70, reverb=60)
    violins.melody("D5:2 B4:1 G4:1 | E5:2 C#5:1 A4:1 | F#5:2 C#5:2 | D5:1 C#5:1 B4:2 |"
                   "B4:1 D5:1 G5:2 | G5:1.5 F#5:.5 E5:2 | E5:1 G5:1 C6:2 | A#5:2 F#5:2",
                   64, 4, vel=84)
    violins.melody("B5:4 | D6:2 B5:2 | G6:2 E6:2 | F#6:2 A#5:2", 96, 4, vel=92)
    trem = p.part("tremolo strings", 44, 4, volume=70, reverb=65)
    pad(trem, " | ".join([b, tag]), 4, start=64, center=66, vel=48)
    drum = p.part("bass drum", 48, 9, volume=92, reverb=55)
    for t, _, _ in each_bar(prog, 4):
        v = 60 + int(40 * t / p.beats)
        drum.note(t, 1, KICK, v)
        if t >= 64:
            drum.note(t + 2, 1, KICK, v - 10)
        if t >= 96:
            drum.note(t + 3.5, .5, KICK, v - 20)
    return p


def interrogation_library():
    # Questions among the bookshelves: harpsichord figures, a viola, a clock-like tick.
    p = Piece("Interrogationlibrary", bpm=80, beats_per_bar=4, bars=24, seed=214)
    prog = ("Am | Am/G | F | E | Dm | Am/C | B7 | E | Am | G | F | E7 | Dm | E | F | E7 |"
            "Dm | Am | Bm7b5 | E7 | Am | F | Dm6 | E7")
    harpsichord = p.part("harpsichord", 6, 0, volume=88, pan=44, reverb=50)
    arpeggio(harpsichord, prog, 4, [0, 2, 1, 3, 2, 1, 3, 2], .5, octave=3, vel=62)
    strings = p.part("strings", 49, 1, volume=62, reverb=70)
    pad(strings, prog, 4, center=52, vel=42)
    viola = p.part("viola", 41, 2, volume=98, pan=66, reverb=60)
    viola.melody("E4:1.5 A4:.5 C5:2 | B4:1.5 G4:.5 D4:2 | C4:1 F4:1 A4:1.5 G4:.5 | G#4:3 r:1 |"
                 "F4:1 A4:1 D5:1.5 C5:.5 | B4:2 G#4:2 | A4:1 C5:1 F5:1 E5:1 | E5:2 D5:1 B4:1",
                 32, 4, vel=80)
    viola.melody("A4:2 F4:2 | E4:1 A4:1 C5:2 | D5:1.5 C5:.5 B4:1 F4:1 | E4:3 r:1 |"
                 "E4:1 A4:1 C5:1 E5:1 | F5:2 A4:2 | F4:1 A4:1 D5:1 F5:1 | E5:2 G#4:2", 64, 4,
                 vel=84)
    cello = p.part("cello", 42, 3, volume=90, pan=50, reverb=60)
    cello.melody("F3:2 A3:2 | E3:2 C4:2 | D3:1 F3:1 B3:2 | G#3:2 E3:2 | A3:2 C4:2 | F3:2 A3:2 |"
                 "D3:1 F3:1 B3:2 | B3:2 G#3:2", 64, 4, vel=74)
    kit = p.part("tick", 0, 9, volume=58, reverb=35)
    drum_pattern(kit, 0, 24, 4, {CLAVES: "o.o.o.o.", HI_WOODBLOCK: "......x."}, steps_per_beat=2, vel=52)
    return p


def interrogation_lounge():
    # Questioning a suspect in the lounge: sparse plucked bass, a clock ticking, a few electric
    # piano chords, and vibraphone notes left hanging.
    p = Piece("Interrogationlounge", bpm=74, beats_per_bar=4, bars=20, seed=215)
    a = "Ebm9 | Ebm9 | Cm7b5 | B7 | Ebm9 | Abm7 | Fm7b5 Bb7 | Ebm9"
    b = "Abm7 | Db7 | Gbmaj7 | Cm7b5 | Fm7b5 | Bb7 | Ebm9 | Bb7b9"
    tag = "Ebm9 | Cm7b5 | B7 | Bb7"
    prog = " | ".join([a, b, tag])
    bass = p.part("plucked bass", 32, 0, volume=104, reverb=40, legato=0.55)
    bass_roots(bass, prog, 4, octave=2, vel=84,
               rhythm=[(0, 1, "root"), (1.5, .5, "fifth"), (3, 1, "low5")])
    keys = p.part("electric piano", 5, 1, volume=72, pan=40, reverb=60)
    for t, c, length in each_bar(prog, 4):
        if int(t) % 8 == 0 or length < 4:
            keys.notes_at(t, 1.5, voiced(c, 60, drop_root=True), 44)
    vibes = p.part("vibes", 11, 2, volume=88, pan=74, reverb=70)
    vibes.melody("Eb5:3 r:1 | F5:2 r:2 | Bb4:1 Db5:1 F5:2 | r:4 |"
                 "Cb5:3 r:1 | D5:2 F5:1 r:1 | Gb5:2 r:2 | D5:1 Cb5:1 r:2", 32, 4, vel=70)
    vibes.melody("Gb5:4 | r:4 | D#5:2 r:2 | D5:4", 64, 4, vel=56)
    clock = p.part("clock", 0, 9, volume=70, reverb=30)
    drum_pattern(clock, 0, 20, 4, {HI_WOODBLOCK: "x.x.", LOW_WOODBLOCK: ".x.x"}, steps_per_beat=1,
                 vel=52)
    return p


def interrogation_saloon():
    # Questions across the saloon bar: a minor blues shuffle, harmonica and honky-tonk piano.
    p = Piece("Interrogationsaloon", bpm=114, beats_per_bar=4, bars=32, swing=True, seed=216)
    blues = "Em | Em | Em | Em | Am | Am | Em | Em | C7 | B7 | Em | B7"
    inter = "Am | Em | C7 | B7 | Am | Em | C7 B7 | Em B7"
    prog = " | ".join([blues, blues, inter])
    piano = p.part("honky-tonk", 3, 0, volume=82, pan=40, reverb=35, legato=0.5)
    comp(piano, prog, 4, [(.5, .4), (1.5, .4), (2.5, .4), (3.5, .4)], center=60, vel=54)
    bass = p.part("bass", 32, 1, volume=104, reverb=30)
    walking_bass(bass, prog, 4, vel=86)
    chorus = ("E5:1 G5:1 A5:.5 Bb5:.5 B5:1 | G5:2 E5:2 | D5:1 E5:1 G5:1 E5:1 | B4:3 r:1 |"
              "A5:1 C6:1 A5:.5 G5:.5 E5:1 | G5:2 A5:2 | G5:1 E5:1 D5:1 B4:1 | E5:3 r:1 |"
              "E5:1 G5:1 Bb5:1 G5:1 | F#5:1 D#5:1 A5:2 | G5:1.5 F#5:.5 E5:1 B4:1 | D#5:2 F#5:2")
    harmonica = p.part("harmonica", 22, 2, volume=90, pan=66, reverb=45)
    harmonica.melody(chorus, 0, 4, vel=82)
    right = p.part("piano right hand", 3, 3, volume=86, pan=60, reverb=35, legato=0.7)
    right.melody(chorus, 48, 4, vel=78)
    harmonica.melody("E5:4 | G5:4 | E5:2 G5:2 | F#5:4 | C6:4 | B5:4 | G5:2 F#5:2 | E5:2 D#5:2",
                     96, 4, vel=78)
    trem = p.part("tremolo strings", 44, 4, volume=56, reverb=60)
    pad(trem, inter, 4, start=96, center=52, vel=44)
    kit = p.part("jazz kit", 32, 9, volume=72, reverb=35)
    drum_pattern(kit, 0, 32, 4, {SIDESTICK: "..x...x.", HH_CLOSED: "x.xxx.xx", KICK: "x...x..."},
                 steps_per_beat=2, vel=62)
    return p


def jam():
    # The band car's late jam: clavinet and slap bass, organ on the tune, horns answering.
    p = Piece("Jam", bpm=104, beats_per_bar=4, bars=32, seed=217)
    a = "D7 | D7 | G7 | D7 | D7 | D7 | A7 G7 | D7"
    b = "G7 | G7 | D7 | D7 | Em7 | A7 | D7 | A7"
    prog = " | ".join([a, a, b, a])
    bass = p.part("slap bass", 36, 0, volume=100, reverb=20, legato=0.6)
    bass_roots(bass, prog, 4, octave=1, vel=88,
               rhythm=[(0, .5, "root"), (.75, .25, "oct"), (1.5, .5, "root"), (2.5, .25, "oct"),
                       (3, .5, "fifth"), (3.5, .5, "oct")])
    clav = p.part("clavinet", 7, 1, volume=80, pan=36, reverb=25, legato=0.5)
    comp(clav, prog, 4, [(.25, .2), (.75, .2), (1.5, .2), (2.25, .2), (2.75, .2), (3.5, .2)],
         center=62, vel=62)
    guitar = p.part("clean guitar", 27, 2, volume=70, pan=84, reverb=30, legato=0.4)
    comp(guitar, prog, 4, [(1, .25), (3, .25)], center=67, vel=60)
    head = ("F#5:.5 A5:.5 r:.5 D6:.5 C6:1 A5:1 | r:1 C6:.5 A5:.5 F#5:.5 D5:.5 r:1 |"
            "B5:.5 D6:.5 r:.5 F6:.5 E6:1 D6:1 | C6:1 A5:1 F#5:2 | A5:.5 A5:.5 r:.5 A5:.5 C6:1 D6:1 |"
            "F#6:1 E6:.5 D6:.5 C6:2 | E6:1 C#6:1 D6:1 B5:1 | A5:4")
    organ = p.part("organ", 16, 3, volume=86, pan=60, reverb=40)
    organ.melody(octave_shift(head, -1), 0, 4, vel=84)
    organ.melody(octave_shift(head, -1), 32, 4, vel=86)
    horns = p.part("horns", 61, 4, volume=88, pan=50, reverb=40, legato=0.8)
    horns.melody("B4:.5 D5:.5 F5:1 r:2 | G5:.5 F5:.5 D5:1 r:2 | A5:.5 F#5:.5 D5:1 r:2 |"
                 "C6:1 A5:1 F#5:1 D5:1 | E5:1 G5:1 B5:1 D6:1 | C#6:1 E6:1 G6:2 |"
                 "F#6:1 D6:1 A5:1 F#5:1 | E5:1 G5:1 C#6:2", 64, 4, vel=88)
    organ.melody(octave_shift(head, -1), 96, 4, vel=88)
    horns.melody(octave_shift(head, -1), 96, 4, vel=76)
    kit = p.part("room kit", 8, 9, volume=92, reverb=30)
    drum_pattern(kit, 0, 32, 4, {KICK: "x..x..x...x..x..", SNARE: "....x.......x..o",
                                 HH_CLOSED: "xoxoxoxoxoxoxoxo"}, vel=80)
    drum_pattern(kit, 0, 32, 4, {TAMBOURINE: "....x.......x..."}, vel=50)
    return p


def messy_dining_car_1():
    # The dining car after the struggle, nothing where it should be: an uneasy 5/4, vibes turning
    # over a figure that never settles, a cello line, a glass that will not stop ringing.
    p = Piece("Messydiningcar1", bpm=66, beats_per_bar=5, bars=15, seed=218)
    prog = "G#m | G#m | E | D#7 | G#m | C#m | A | D#7 | E | B | C#m | G#m | E | C#m | D#7"
    vibes = p.part("vibes", 11, 0, volume=90, pan=60, reverb=65)
    arpeggio(vibes, prog, 5, [0, 1, 2, 1, 3, 2, 1, 2, 0, 1], .5, octave=4, vel=56)
    bowed = p.part("bowed pad", 92, 1, volume=70, reverb=75)
    pad(bowed, prog, 5, center=60, vel=44)
    cello = p.part("cello", 42, 2, volume=96, pan=44, reverb=60)
    cello.melody("D#3:3 B2:2 | G#2:5 | B2:3 E3:2 | D#3:3 G2:2 | G#2:2 B2:1 D#3:2 | E3:3 C#3:2 |"
                 "C#3:2 E3:1 A3:2 | A#2:5 | B2:3 G#2:2 | F#2:3 D#3:2 | E3:2 C#3:1 G#2:2 |"
                 "D#3:5 | E3:3 B2:2 | C#3:2 E3:3 | D#3:2 G2:1 A#2:2", 0, 5, vel=76)
    bell = p.part("tinkle bell", 112, 3, volume=64, pan=90, reverb=80)
    for bar in range(0, 15, 3):
        bell.note(bar * 5 + 3.5, 1.5, "D#6", 50)
        bell.note(bar * 5 + 4, 1, "E6", 36)
    kit = p.part("kit", 0, 9, volume=54, reverb=60)
    drum_pattern(kit, 0, 15, 5, {RIDE: "o.o.o", LOW_TOM: "x...."}, steps_per_beat=1, vel=50)
    return p


def rain_window():
    # Cabin nine, rain on the glass: one piano, slow and lonely, its top notes falling like drops.
    p = Piece("Rainwindow", bpm=60, beats_per_bar=4, bars=17, seed=219)
    prog = ("Dbmaj7 | Bbm7 | Gbmaj7 | Ab | Dbmaj7 | Fm7 | Gbmaj7 | Absus4 Ab | Bbm7 | Fm7 | Gbmaj7 |"
            "Db/F | Ebm7 | Ab | Gbmaj7 | Ebm7 | Absus4 Ab")
    left = p.part("piano left hand", 0, 0, volume=80, pan=52, reverb=70)
    arpeggio(left, prog, 4, [0, 2, 3, 1, 2, 3, 4, 2], .5, octave=2, vel=42)
    right = p.part("piano right hand", 0, 1, volume=90, pan=60, reverb=70)
    right.melody("F5:2 Eb5:1 Db5:1 | Db5:2 C5:2 | Bb4:3 Db5:1 | C5:4 | F5:2 Ab5:1 F5:1 |"
                 "Eb5:2 C5:2 | Db5:1 Eb5:1 F5:1 Bb5:1 | Ab5:4 | F5:3 Db5:1 | C5:2 Ab4:2 |"
                 "Bb4:1 Db5:1 F5:2 | F5:4 | Gb5:2 F5:1 Eb5:1 | Eb5:2 C5:2 | Db5:2 Bb4:2 | Bb4:4 |"
                 "Db5:2 C5:2", 0, 4, vel=60)
    # Drops on the glass: the piano's top octave, notes of the key's pentatonic scale, scattered
    # the same way on every build.
    drops = p.part("drops", 0, 2, volume=56, pan=90, reverb=85)
    rng = random.Random(219)
    scale = [85, 87, 89, 92, 94, 97, 99]
    t = 0.5
    while t < p.beats - 1:
        drops.note(t, .5, rng.choice(scale), rng.randint(26, 44))
        t += rng.choice([1.5, 2.25, 2.75, 3.5])
    return p


def return_to_conductor_car():
    # Back to the conductor's car with the answer in hand: the office tune, grown up, for horns.
    p = Piece("Returntoconductorcar", bpm=98, beats_per_bar=4, bars=28, seed=220)
    a = "B | G#m | E | F# | B/D# | E | C#m7 F#7 | B"
    b = "E | F# | D#m | G#m | E | F# | G#m E | F#7"
    a2 = "B | G#m | E | F# | B/D# | E | C#m7 | F#7"
    tag = "E | F# | B | F#7"
    prog = " | ".join([a, b, a2, tag])
    strings = p.part("strings", 48, 0, volume=84, reverb=60)
    pad(strings, prog, 4, center=62, vel=54)
    piano = p.part("piano", 0, 1, volume=76, pan=40, reverb=50, legato=0.6)
    comp(piano, prog, 4, [(0, .5), (1, .5), (2, .5), (3, .5)], center=58, vel=50, drop_root=False)
    bass = p.part("bass", 43, 2, volume=92, reverb=45)
    bass_roots(bass, prog, 4, octave=2, vel=76, rhythm=[(0, 2, "root"), (2, 2, "fifth")])
    melody_a = ("F#4:1 D#4:.5 F#4:.5 B4:1 F#4:1 | G#4:2 D#4:2 | E4:1 G#4:1 B4:1.5 A#4:.5 |"
                "A#4:3 r:1 | B4:1 D#5:1 F#5:1.5 E5:.5 | E5:2 B4:2 | C#5:1 E5:1 A#4:1 C#5:1 | B4:4")
    horn = p.part("horns", 60, 3, volume=100, pan=56, reverb=55)
    horn.melody(melody_a, 0, 4, vel=84)
    violins = p.part("violins", 40, 4, volume=90, pan=72, reverb=65)
    violins.melody("G#5:2 B5:2 | A#5:2 C#6:2 | D#6:1.5 C#6:.5 A#5:2 | B5:3 r:1 | G#5:1 B5:1 E6:2 |"
                   "F#6:1.5 E6:.5 C#6:2 | D#6:1 B5:1 E6:1 B5:1 | A#5:2 C#6:1 E6:1", 32, 4, vel=80)
    melody_a2 = melody_a.replace("C#5:1 E5:1 A#4:1 C#5:1 | B4:4", "C#5:1 E5:1 G#5:1 E5:1 |"
                                 "F#5:2 E5:1 A#4:1")
    horn.melody(melody_a2, 64, 4, vel=90)
    trumpet = p.part("trumpet", 56, 5, volume=84, pan=66, reverb=55)
    trumpet.melody(octave_shift(melody_a2, 1), 64, 4, vel=76)
    horn.melody("G#4:2 B4:2 | A#4:2 C#5:2 | D#5:4 | C#5:2 A#4:2", 96, 4, vel=84)
    timp = p.part("timpani", 47, 6, volume=86, reverb=55)
    bass_roots(timp, prog, 4, octave=2, vel=70, rhythm=[(0, 1, "root")])
    kit = p.part("orchestra kit", 48, 9, volume=70, reverb=45)
    drum_pattern(kit, 64, 12, 4, {SNARE: "x..x..x.x.x.x..."}, vel=60)
    return p


def safe_room_1():
    # The safe room, the door bolted behind you: warm guitar, a recorder, nothing to fear.
    p = Piece("Saferoom1", bpm=78, beats_per_bar=4, bars=22, seed=221)
    a = "Cmaj7 | Em7 | Fmaj7 | G | Am7 | Em7 | Fmaj7 | Gsus4 G"
    b = "Fmaj7 | G | Em7 | Am7 | Dm7 | G | Cmaj7 | C7"
    c = "Fmaj7 | Fm6 | Em7 | Am7 | Dm7 | Gsus4 G"
    prog = " | ".join([a, b, c])
    guitar = p.part("nylon guitar", 24, 0, volume=92, pan=44, reverb=50)
    arpeggio(guitar, prog, 4, [0, 2, 1, 3, 2, 1, 3, 2], .5, octave=3, vel=56)
    pad_ = p.part("warm pad", 89, 1, volume=62, reverb=70)
    pad(pad_, prog, 4, center=60, vel=40, drop_root=True)
    bass = p.part("bass", 33, 2, volume=84, reverb=40)
    bass_roots(bass, prog, 4, octave=2, vel=66)
    recorder = p.part("recorder", 74, 3, volume=92, pan=66, reverb=55)
    recorder.melody("E5:1.5 D5:.5 C5:1 G4:1 | B4:1.5 A4:.5 G4:2 | A4:1 C5:1 F5:1.5 E5:.5 |"
                    "D5:3 r:1 | C5:1 E5:1 A5:1.5 G5:.5 | G5:2 E5:2 | F5:1 E5:1 D5:1 C5:1 | D5:4",
                    0, 4, vel=78)
    ocarina = p.part("ocarina", 79, 4, volume=90, pan=72, reverb=60)
    ocarina.melody("A5:1.5 G5:.5 F5:1 C5:1 | B4:1 D5:1 G5:2 | G5:1.5 F5:.5 E5:1 B4:1 |"
                   "C5:1 E5:1 A5:2 | F5:1.5 E5:.5 D5:1 A4:1 | B4:1 D5:1 G5:2 |"
                   "E5:1 G5:1 B5:1.5 A5:.5 | G5:2 Bb5:2", 32, 4, vel=76)
    recorder.melody("A5:2 F5:2 | Ab5:2 F5:2 | G5:1.5 E5:.5 B4:2 | C5:1 E5:1 A5:2 |"
                    "F5:1.5 E5:.5 D5:1 A4:1 | C5:2 B4:2", 64, 4, vel=74)
    return p


def safe_room_2():
    # The safe room later in the night, when what has happened sinks in: a harp in 3/4, a horn,
    # then a violin.
    p = Piece("Saferoom2", bpm=90, beats_per_bar=3, bars=36, seed=222)
    verse = "Dm | Dm | Bb | Bb | Gm | A7 | Dm | A7 | F | C | Gm | A7"
    prog = repeat(verse, 3)
    harp = p.part("harp", 46, 0, volume=94, pan=40, reverb=65)
    arpeggio(harp, prog, 3, [0, 1, 2, 3, 2, 1], .5, octave=3, vel=56)
    bass = p.part("contrabass", 43, 1, volume=84, reverb=55)
    bass_roots(bass, prog, 3, octave=2, vel=62)
    tune = ("A4:2 D5:1 | F5:2 E5:1 | D5:2 F4:1 | Bb4:3 | G4:1 Bb4:1 D5:1 | C#5:2 E5:1 |"
            "D5:1.5 E5:.5 F5:1 | E5:3 | F5:2 A5:1 | G5:2 E5:1 | D5:1 Bb4:1 G4:1 | A4:2 C#5:1")
    horn = p.part("horn", 60, 2, volume=92, pan=56, reverb=65)
    horn.melody(octave_shift(tune, -1), 0, 3, vel=74)
    violin = p.part("violin", 40, 3, volume=92, pan=70, reverb=70)
    violin.melody(tune, 36, 3, vel=78)
    violin.melody(octave_shift(tune, 1), 72, 3, vel=72)
    horn.melody("D4:3 | F4:3 | F4:3 | D4:3 | D4:3 | E4:3 | F4:3 | E4:3 | C4:3 | E4:3 | D4:3 |"
                "C#4:3", 72, 3, vel=62)
    return p


def whiteboard_heist():
    # Working the solution out on the board: curious pizzicato, a question in every phrase,
    # the glockenspiel lighting up when a piece fits.
    p = Piece("Whiteboardheist", bpm=118, beats_per_bar=4, bars=36, seed=223)
    a = "Cm | Cm | Ab7 | G7 | Cm | Cm | Ab7 | G7"
    b = "Fm | Fm | Cm | Cm | Ab7 | G7 | Cm | G7"
    tag = "Cm | Ab7 | Fm | G7"
    prog = " | ".join([a, a, b, a, tag])
    bass = p.part("pizzicato basses", 45, 0, volume=100, reverb=35, legato=0.5)
    ostinato(bass, prog, 4, [0, 7, 12, 7, 3, 7, 12, 7], .5, octave=2, vel=72, accent=10)
    riff = ("C5:.5 Eb5:.5 G5:.5 Ab5:.5 G5:1 r:1 | C5:.5 Eb5:.5 G5:.5 B5:.5 C6:1 r:1 |"
            "C6:.5 Bb5:.5 Ab5:.5 G5:.5 Gb5:1 Eb5:1 | D5:1 F5:1 B4:2 |"
            "C5:.5 Eb5:.5 G5:.5 Ab5:.5 G5:1 r:1 | Eb5:.5 G5:.5 C6:.5 D6:.5 Eb6:1 r:1 |"
            "C6:.5 Bb5:.5 Ab5:.5 Gb5:.5 Eb5:1 C5:1 | B4:1 D5:1 G5:2")
    pizz = p.part("pizzicato violins", 45, 1, volume=98, pan=64, reverb=45)
    pizz.melody(octave_shift(riff, -1), 0, 4, vel=80)
    pizz.melody(riff, 32, 4, vel=84)
    pizz.melody(riff, 96, 4, vel=86)
    answer = ("F5:1 Ab5:1 C6:2 | B5:1 Ab5:1 F5:2 | G5:.5 G5:.5 r:1 Eb5:1 C5:1 | D5:1 Eb5:1 G5:2 |"
              "Gb5:1 Ab5:1 C6:1 Eb6:1 | D6:1 B5:1 G5:2 | C6:.5 C6:.5 r:1 G5:1 Eb5:1 | D5:2 B4:2")
    flute = p.part("flute", 73, 2, volume=86, pan=76, reverb=55)
    flute.melody(answer, 64, 4, vel=76)
    glock = p.part("glockenspiel", 9, 3, volume=72, pan=86, reverb=60)
    glock.melody(riff, 96, 4, vel=58)
    pizz.melody("C6:.5 G5:.5 Eb5:.5 C5:.5 r:2 | C5:.5 Eb5:.5 Gb5:.5 C6:.5 r:2 |"
                "F5:.5 Ab5:.5 C6:.5 F6:.5 r:2 | G5:1 B5:1 D6:1 r:1", 128, 4, vel=80)
    kit = p.part("bongos", 0, 9, volume=70, reverb=35)
    drum_pattern(kit, 32, 28, 4, {HI_BONGO: "x..x..x.x..x....", LO_BONGO: "......x.......x."}, vel=56)
    return p


STORY_PIECES = (night_car_main, casino, conductor_car_1, conductor_car_2, conductor_car_lockdown,
                dining_car_2, dining_car_3, dining_car_speeds_up, dining_closet_1, ditty,
                final_boss, interrogation_closet, interrogation_final, interrogation_library,
                interrogation_lounge, interrogation_saloon, jam, messy_dining_car_1, rain_window,
                return_to_conductor_car, safe_room_1, safe_room_2, whiteboard_heist)
