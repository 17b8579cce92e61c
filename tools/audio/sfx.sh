# The game's sound effects as sox synthesis recipes, sourced by build.sh. Each sfx_NAME writes
# a WAV to $1 (in a scratch folder that is also the working directory); build.sh then
# normalises its peak (SFX_PEAK, default -3 dB) and encodes content/PortableAssets/SFX/NAME.ogg.
# Names match the asset registry's sound paths where one fits; the interface and runner sounds
# are found by the loader's folder search ("SFX/UITap") or referenced by path from templates.

SFX_NAMES=(
  UITap UIBack Ring Hurt Jump Spring Break Warning WinSting LoseSting
  Doorslam Footsteps Pageturn Glassclink Trainwhistle Bodythud Chime Ticketpunch Lockopen
  Steamhiss Brakes Couplingclank Exclamation Typewriter Poof Explosion Cardshuffle Bigwhack
)
declare -A SFX_PEAK=([UITap]=-9 [UIBack]=-9 [Footsteps]=-6 [Pageturn]=-6 [Steamhiss]=-8
                     [Cardshuffle]=-6 [Typewriter]=-5)

# Full-scale noise and square or saw waves overshoot in the filters after them, so those
# recipes start 6 dB down; every effect is normalised afterwards anyway.
S() { sox -n -r 44100 -c 1 "$@"; }

# ---- interface ---------------------------------------------------------------------------------

sfx_UITap() {  # a short, bright tick
  S a.wav synth 0.035 sine 1760 fade q 0 0.035 0.03
  S b.wav synth 0.035 triangle 2640 fade q 0 0.035 0.03 vol -8dB
  sox -m a.wav b.wav "$1"
}

sfx_UIBack() {  # a soft downward blip
  S "$1" synth 0.09 sine 980-520 fade q 0.003 0.09 0.06
}

# ---- runner --------------------------------------------------------------------------------------

sfx_Ring() {  # two quick rising chimes
  S a.wav synth 0.06 square 1318.5 vol -6dB fade 0 0.06 0.01
  S b.wav synth 0.28 square 1975.5 vol -6dB fade l 0 0.28 0.25
  sox a.wav b.wav c.wav
  sox c.wav "$1" lowpass 6000 pad 0 0.4 reverb 20
}

sfx_Hurt() {  # a falling, buzzing squawk
  S "$1" synth 0.38 sawtooth 640-140 vol -6dB tremolo 28 60 overdrive 6 lowpass 3200 fade 0 0.38 0.22
}

sfx_Jump() {  # a quick upward sweep
  S "$1" synth 0.2 square 280-920 vol -6dB lowpass 3800 fade 0 0.2 0.1 vol -6dB
}

sfx_Spring() {  # boing: a rising tone wobbling in pitch
  S "$1" synth 0.6 sine 180-520 synth 0.6 sine fmod 17 fade 0 0.6 0.45
}

sfx_Break() {  # a tile giving way: crunch and crumble
  S a.wav synth 0.45 brownnoise vol -6dB lowpass 1400 fade l 0 0.45 0.4
  S b.wav synth 0.45 whitenoise vol -6dB tremolo 37 95 highpass 1800 fade l 0 0.45 0.42 vol -10dB
  S c.wav synth 0.12 sine 120-50 fade 0 0.12 0.1
  sox -m a.wav b.wav c.wav "$1"
}

sfx_Warning() {  # a projectile is coming: three alarm beeps
  S a.wav synth 0.11 square 932 vol -6dB fade 0.005 0.11 0.02 lowpass 5000 pad 0 0.07
  sox a.wav a.wav a.wav "$1"
}

sfx_WinSting() {  # an upward major arpeggio into a held chord
  local n=0
  for f in 523.25 659.25 783.99; do
    S "n$n.wav" synth 0.11 triangle "$f" fade 0 0.11 0.02
    n=$((n + 1))
  done
  S c1.wav synth 0.9 triangle 1046.5 fade l 0 0.9 0.8
  S c2.wav synth 0.9 triangle 1318.5 fade l 0 0.9 0.8 vol -3dB
  S c3.wav synth 0.9 square 523.25 fade l 0 0.9 0.8 vol -14dB
  sox -m c1.wav c2.wav c3.wav chord.wav
  sox n0.wav n1.wav n2.wav chord.wav "$1" vol -3dB pad 0 0.4 reverb 30
}

sfx_LoseSting() {  # a drooping chromatic fall ending in a wobble
  local n=0
  for f in 392 370 349.2; do
    S "n$n.wav" synth 0.26 triangle "$f" fade 0 0.26 0.04
    n=$((n + 1))
  done
  S last.wav synth 1.0 triangle 329.6 tremolo 6 40 fade l 0 1.0 0.7
  sox n0.wav n1.wav n2.wav last.wav "$1" pad 0 0.4 reverb 25
}

# ---- story and rooms -------------------------------------------------------------------------------

sfx_Doorslam() {  # a heavy wooden door banging shut, and its rattle
  S a.wav synth 0.5 brownnoise vol -6dB lowpass 350 fade l 0 0.5 0.45
  S b.wav synth 0.3 sine 78-42 fade 0 0.3 0.25
  S c.wav synth 0.25 whitenoise vol -6dB bandpass 2400 400 tremolo 45 90 fade l 0 0.25 0.2 vol -14dB pad 0.05
  sox -m a.wav b.wav c.wav d.wav
  sox d.wav "$1" pad 0 0.4 reverb 35 50 60
}

sfx_Footsteps() {  # four steps on a carriage floor
  local i
  for i in 0 1 2 3; do
    local g=$(( i % 2 == 0 ? 0 : -3 ))
    S "s$i.wav" synth 0.07 brownnoise vol -6dB bandpass 520 300 fade 0.002 0.07 0.05 vol "${g}dB" pad 0 0.38
  done
  sox s0.wav s1.wav s2.wav s3.wav "$1" pad 0 0.4 reverb 20
}

sfx_Pageturn() {  # a page swept over
  S "$1" synth 0.42 pinknoise vol -6dB highpass 1400 lowpass 9000 tremolo 14 30 fade q 0.14 0.42 0.22
}

sfx_Glassclink() {  # two glasses touching
  S a.wav synth 1.1 sine 2637 fade l 0 1.1 1.05
  S b.wav synth 1.1 sine 3951 fade l 0 1.1 0.9 vol -6dB
  S c.wav synth 1.1 sine 5274 fade l 0 0.6 0.55 vol -12dB
  sox -m a.wav b.wav c.wav d.wav
  sox d.wav "$1" pad 0 0.4 reverb 25
}

sfx_Trainwhistle() {  # a three-note steam whistle with a breathy start
  S a.wav synth 1.8 sawtooth 370 synth 1.8 sine fmod 5.5 0.6 lowpass 1600 vol -8dB
  S b.wav synth 1.8 sawtooth 466.2 vol -6dB lowpass 1600 vol -9dB
  S c.wav synth 1.8 sawtooth 554.4 vol -6dB lowpass 1700 vol -10dB
  S n.wav synth 1.8 whitenoise vol -6dB highpass 3000 vol -26dB
  sox -m a.wav b.wav c.wav n.wav d.wav
  sox d.wav "$1" fade q 0.12 1.8 0.5 pad 0 0.4 reverb 40 50 80
}

sfx_Bodythud() {  # something heavy hitting the floor
  S a.wav synth 0.35 sine 92-38 fade 0 0.35 0.3
  S b.wav synth 0.2 brownnoise vol -6dB lowpass 240 fade l 0 0.2 0.18
  sox -m a.wav b.wav "$1"
}

sfx_Chime() {  # the carriage's call bell
  S a.wav synth 1.6 sine 1046.5 fade l 0 1.6 1.55
  S b.wav synth 1.6 sine 2093 fade l 0 1.2 1.15 vol -9dB
  S c.wav synth 1.6 sine 2880 fade l 0 0.8 0.75 vol -15dB
  sox -m a.wav b.wav c.wav d.wav
  sox d.wav "$1" pad 0 0.4 reverb 40
}

sfx_Ticketpunch() {  # the conductor's punch biting card
  S a.wav synth 0.03 whitenoise vol -6dB highpass 2500 fade 0 0.03 0.02
  S b.wav synth 0.09 square 1900 fade l 0 0.09 0.08 vol -14dB
  S c.wav synth 0.06 brownnoise vol -6dB lowpass 900 fade 0 0.06 0.05 pad 0.04
  sox -m a.wav b.wav c.wav "$1"
}

sfx_Lockopen() {  # a key turning: two clicks and the bolt
  S a.wav synth 0.02 whitenoise vol -6dB highpass 3000 fade 0 0.02 0.015 pad 0 0.12
  S b.wav synth 0.03 whitenoise vol -6dB bandpass 2200 600 fade 0 0.03 0.02 pad 0 0.1
  S c.wav synth 0.15 square 640 fade l 0 0.15 0.14 vol -12dB
  S n.wav synth 0.15 brownnoise vol -6dB lowpass 1200 fade l 0 0.15 0.13
  sox -m c.wav n.wav bolt.wav
  sox a.wav b.wav bolt.wav "$1"
}

sfx_Steamhiss() {  # steam let out of a valve
  S "$1" synth 1.6 whitenoise vol -6dB highpass 1800 lowpass 9000 fade q 0.08 1.6 0.9
}

sfx_Brakes() {  # wheels squealing as the train slows
  S a.wav synth 2.2 sine 2350-2150 synth 2.2 sine fmod 7 0.8 vol -6dB
  S b.wav synth 2.2 sine 3520-3300 vol -14dB
  S n.wav synth 2.2 brownnoise vol -6dB lowpass 500 vol -10dB
  sox -m a.wav b.wav n.wav d.wav
  sox d.wav "$1" fade q 0.25 2.2 0.8
}

sfx_Couplingclank() {  # iron couplings knocking together
  S a.wav synth 0.6 sine 523 fade l 0 0.6 0.55
  S b.wav synth 0.6 sine 1187 fade l 0 0.4 0.35 vol -4dB
  S c.wav synth 0.6 sine 1871 fade l 0 0.3 0.28 vol -8dB
  S n.wav synth 0.08 brownnoise vol -6dB lowpass 1500 fade 0 0.08 0.07
  sox -m a.wav b.wav c.wav n.wav hit.wav
  sox hit.wav hit2.wav pad 0.14 vol -5dB
  sox -m hit.wav hit2.wav "$1" pad 0 0.4 reverb 30
}

sfx_Exclamation() {  # a quick surprised "ding-ding"
  S a.wav synth 0.08 sine 1200 fade 0 0.08 0.02
  S b.wav synth 0.25 sine 1600 fade l 0 0.25 0.2
  sox a.wav b.wav "$1"
}

sfx_Typewriter() {  # six keystrokes and the carriage bell
  local i
  local gaps=(0.11 0.08 0.14 0.09 0.12 0.16)
  for i in 0 1 2 3 4 5; do
    S "k$i.wav" synth 0.025 whitenoise vol -6dB bandpass 3200 1500 fade 0 0.025 0.02 pad 0 "${gaps[$i]}"
  done
  S bell.wav synth 0.6 sine 2500 fade l 0 0.6 0.55 vol -4dB
  sox k0.wav k1.wav k2.wav k3.wav k4.wav k5.wav bell.wav "$1"
}

sfx_Poof() {  # a puff of smoke
  S "$1" synth 0.55 pinknoise vol -6dB lowpass 1500 highpass 150 fade q 0.02 0.55 0.45 pad 0 0.4 reverb 50
}

sfx_Explosion() {  # a blast and its rumble
  S a.wav synth 2.2 brownnoise vol -6dB lowpass 700 overdrive 10 fade l 0 2.2 2.1
  S b.wav synth 2.2 sine 55-32 fade l 0 2.2 2.0 vol -2dB
  S c.wav synth 0.2 whitenoise vol -6dB lowpass 4000 fade 0 0.2 0.18 vol -4dB
  sox -m a.wav b.wav c.wav d.wav
  sox d.wav "$1" pad 0 0.4 reverb 50
}

sfx_Cardshuffle() {  # a riffled deck
  local i files=()
  for i in $(seq 0 17); do
    S "c$i.wav" synth 0.012 whitenoise vol -6dB highpass 2200 fade 0 0.012 0.01 pad 0 0.022
    files+=("c$i.wav")
  done
  sox "${files[@]}" "$1" fade 0 0 0.2
}

sfx_Bigwhack() {  # a cartoon smack
  S a.wav synth 0.16 whitenoise vol -6dB bandpass 1300 700 fade l 0 0.16 0.15
  S b.wav synth 0.22 sine 240-70 fade 0 0.22 0.2
  sox -m a.wav b.wav "$1"
}

# ---- story scenes: the registry's remaining sound keys ---------------------------------------------
# Meanings on our train: the egg is the watchmaker's jewelled puzzle egg (flipped, twisted open);
# the rope is the baggage car's hoist; the printer is the telegraph's tape printer in the
# conductor's van; the microwave is the galley's electric warming oven and its timer bell.

SFX_NAMES+=(
  Bodyhit Clockwork Diningcarcomicsequence Ditty Eggflip1 Eggflip2 Eggopen Eggtwist
  Finalbosscomic2 Finalbosscomic3 Finalbossintro Interrogationend Interrogationstart Jam
  Microwave Micstatic Opencloset Printer Pushshelf Ropepull Titlecard Traincrash
  Traindoorbreak1 Traindoorbreakjustbreak Trainenterslockdown Trapdooropen Ventcover
  Whiteboardintro
)
SFX_PEAK+=([Micstatic]=-6 [Printer]=-5 [Clockwork]=-5 [Pushshelf]=-4 [Whiteboardintro]=-5)

# A creak: a slow saw, trembling, through a narrow band (hinges, ropes, floorboards).
creak() {  # out seconds from-to_hz centre_hz
  S "$1" synth "$2" sawtooth "$3" vol -6dB tremolo 23 70 bandpass "$4" 300 fade q 0.03 "$2" 0.08
}

# A struck metal plate: three inharmonic partials ringing down.
clang() {  # out seconds base_hz
  local f="$3"
  S _clang1.wav synth "$2" sine "$f" fade l 0 "$2" "$2"
  S _clang2.wav synth "$2" sine "$(awk -v f="$f" 'BEGIN{print f*2.76}')" fade l 0 "$2" "$2" vol -5dB
  S _clang3.wav synth "$2" sine "$(awk -v f="$f" 'BEGIN{print f*5.4}')" fade l 0 0.3 0.29 vol -9dB
  S _clangn.wav synth 0.03 whitenoise vol -6dB highpass 2000 fade 0 0.03 0.025
  sox -m _clang1.wav _clang2.wav _clang3.wav _clangn.wav "$1"
}

sfx_Bodyhit() {  # a blow landing on someone: a dull punch and the cloth slapping
  S a.wav synth 0.14 sine 150-55 fade 0 0.14 0.12
  S b.wav synth 0.09 brownnoise vol -6dB bandpass 700 500 fade 0 0.09 0.08
  S c.wav synth 0.04 whitenoise vol -6dB bandpass 2500 1500 fade 0 0.04 0.035 vol -8dB
  sox -m a.wav b.wav c.wav d.wav
  sox d.wav "$1" pad 0 0.2 reverb 15
}

sfx_Clockwork() {  # a watch being wound: three turns of the crown, each a run of ratchet clicks
  local turn i files=()
  for turn in 0 1 2; do
    for i in $(seq 0 6); do
      S "r$turn$i.wav" synth 0.008 whitenoise vol -6dB bandpass "$(( 4200 + turn * 200 ))" 900 \
        fade 0 0.008 0.006 pad 0 0.03
      files+=("r$turn$i.wav")
    done
    S "g$turn.wav" synth 0.12 brownnoise vol -6dB bandpass 1800 600 fade 0 0.12 0.1 vol -22dB
    files+=("g$turn.wav")
  done
  S tick.wav synth 0.012 whitenoise vol -6dB bandpass 3400 500 fade 0 0.012 0.01 pad 0 0.2
  S tock.wav synth 0.012 whitenoise vol -6dB bandpass 2500 500 fade 0 0.012 0.01 pad 0 0.2
  sox "${files[@]}" tick.wav tock.wav "$1" pad 0 0.2 reverb 10
}

sfx_Diningcarcomicsequence() {  # the dining car's comic strip: a whoosh, plates smashing, a cymbal
  S w.wav synth 0.45 pinknoise vol -6dB bandpass 900 1200 fade q 0.35 0.45 0.08
  clang p1.wav 0.7 1730
  clang p2.wav 0.6 2210
  S sh.wav synth 0.6 whitenoise vol -6dB highpass 3000 tremolo 41 80 fade l 0 0.6 0.58
  S cy.wav synth 1.4 whitenoise vol -6dB highpass 5000 fade l 0 1.4 1.38 vol -8dB
  sox p2.wav p2d.wav pad 0.09
  sox -m p1.wav p2d.wav sh.wav cy.wav smash.wav
  sox w.wav smash.wav "$1" pad 0 0.3 reverb 30
}

sfx_Ditty() {  # someone whistling the first phrase of the little tune
  local n=0 spec f d files=()
  for spec in "987.8 0.2" "1046.5 0.2" "1174.7 0.2" "1568 0.55"; do
    f="${spec% *}" d="${spec#* }"
    S "w$n.wav" synth "$d" sine "$f" synth "$d" sine fmod 6 0.4 fade q 0.03 "$d" 0.06
    S "b$n.wav" synth "$d" whitenoise vol -6dB bandpass "$f" 200 fade q 0.03 "$d" 0.06 vol -20dB
    sox -m "w$n.wav" "b$n.wav" "n$n.wav"
    files+=("n$n.wav")
    n=$((n + 1))
  done
  sox "${files[@]}" "$1" pad 0 0.3 reverb 30
}

sfx_Eggflip1() {  # the jewelled egg tipped over on the table: a tap, a roll, a tiny ring
  S a.wav synth 0.02 whitenoise vol -6dB bandpass 3000 1200 fade 0 0.02 0.018
  S r.wav synth 0.22 brownnoise vol -6dB bandpass 1500 800 tremolo 30 90 fade l 0 0.22 0.2 vol -6dB
  S g.wav synth 0.5 sine 2820 fade l 0 0.5 0.48 vol -10dB
  S t.wav synth 0.025 whitenoise vol -6dB bandpass 2400 1000 fade 0 0.025 0.02 pad 0.24
  sox a.wav r.wav ar.wav
  sox -m ar.wav g.wav t.wav "$1" pad 0 0.2 reverb 15
}

sfx_Eggflip2() {  # the egg turned back the other way: a lower knock and a duller ring
  S a.wav synth 0.04 brownnoise vol -6dB bandpass 900 500 fade 0 0.04 0.035
  S g.wav synth 0.4 sine 2260 fade l 0 0.4 0.38 vol -12dB
  S g2.wav synth 0.4 sine 3390 fade l 0 0.25 0.24 vol -16dB
  S t.wav synth 0.03 brownnoise vol -6dB bandpass 1200 600 fade 0 0.03 0.025 pad 0.13
  sox -m a.wav g.wav g2.wav t.wav "$1" pad 0 0.2 reverb 15
}

sfx_Eggopen() {  # the egg's lid lifting on its hinge, a click, and a sparkle from inside
  creak c.wav 0.45 380-520 900
  S k.wav synth 0.02 whitenoise vol -6dB highpass 2500 fade 0 0.02 0.015
  S s1.wav synth 0.5 sine 2093 fade l 0 0.5 0.48
  S s2.wav synth 0.5 sine 2637 fade l 0 0.5 0.48 pad 0.09
  S s3.wav synth 0.7 sine 3136 fade l 0 0.7 0.68 pad 0.18
  sox -m s1.wav s2.wav s3.wav sp.wav
  sox sp.wav sp2.wav vol -6dB
  sox c.wav k.wav sp2.wav "$1" pad 0 0.4 reverb 35
}

sfx_Eggtwist() {  # a twist against resistance: ratchet clicks over a straining creak (also the rope)
  creak c.wav 0.9 180-260 700
  local i files=()
  for i in $(seq 0 7); do
    S "r$i.wav" synth 0.012 whitenoise vol -6dB bandpass 3600 1400 fade 0 0.012 0.01 pad 0 0.1
    files+=("r$i.wav")
  done
  sox "${files[@]}" rr.wav
  sox -m c.wav rr.wav "$1" pad 0 0.15 reverb 15
}

sfx_Finalbosscomic2() {  # a panel of the final confrontation: a boom under a brass stab
  S b.wav synth 1.2 sine 60-35 fade l 0 1.2 1.1
  S n.wav synth 0.3 brownnoise vol -6dB lowpass 600 fade l 0 0.3 0.28
  S s1.wav synth 0.9 sawtooth 277.2 vol -6dB lowpass 2200 fade l 0.01 0.9 0.7
  S s2.wav synth 0.9 sawtooth 329.6 vol -6dB lowpass 2200 fade l 0.01 0.9 0.7 vol -2dB
  S s3.wav synth 0.9 sawtooth 415.3 vol -6dB lowpass 2200 fade l 0.01 0.9 0.7 vol -3dB
  sox -m b.wav n.wav s1.wav s2.wav s3.wav d.wav
  sox d.wav "$1" pad 0 0.5 reverb 45
}

sfx_Finalbosscomic3() {  # the next panel: a rush rising into an impact and a crash cymbal
  S r.wav synth 0.8 pinknoise vol -6dB highpass 600 fade p 0.75 0.8 0.02
  S u.wav synth 0.8 sawtooth 110-440 vol -6dB lowpass 1800 fade p 0.7 0.8 0.02 vol -8dB
  sox -m r.wav u.wav rise.wav
  S i.wav synth 0.6 sine 80-40 fade 0 0.6 0.5
  S c.wav synth 1.6 whitenoise vol -6dB highpass 4000 fade l 0 1.6 1.58 vol -6dB
  sox -m i.wav c.wav hit.wav
  sox rise.wav hit.wav "$1" pad 0 0.4 reverb 40
}

sfx_Finalbossintro() {  # the confrontation begins: a low drone swelling, thunder, one heavy hit
  S d1.wav synth 3.2 sawtooth 34.6 vol -6dB lowpass 400 fade q 2.4 3.2 0.1
  S d2.wav synth 3.2 sawtooth 51.9 vol -6dB lowpass 500 fade q 2.4 3.2 0.1 vol -3dB
  S t.wav synth 3.2 brownnoise vol -6dB lowpass 300 tremolo 3 60 fade q 0.5 3.2 1.0 vol -4dB
  S hi.wav synth 3.2 sine 1108.7 synth 3.2 sine amod 7 80 fade q 2.8 3.2 0.05 vol -18dB
  sox -m d1.wav d2.wav t.wav hi.wav swell.wav
  S h.wav synth 1.4 sine 55-30 fade l 0 1.4 1.3
  S hn.wav synth 0.25 brownnoise vol -6dB lowpass 900 overdrive 8 fade l 0 0.25 0.24
  sox -m h.wav hn.wav hit.wav
  sox swell.wav hit.wav "$1" pad 0 0.5 reverb 45
}

# The interrogation chord: a low piano-like chord (plucked strings) that starts dark and, at the
# end of the questions, resolves.
low_chord() {  # out seconds hz...
  local out="$1" d="$2" n=0 f parts=()
  shift 2
  for f in "$@"; do
    S "lc$n.wav" synth "$d" pluck "$f" vol -6dB fade l 0 "$d" "$d"
    parts+=("lc$n.wav")
    n=$((n + 1))
  done
  sox -m "${parts[@]}" "$out"
}

sfx_Interrogationend() {  # the questions are over: the interrogation chord, then it resolves
  low_chord dark.wav 0.6 65.4 98 155.6 207.7
  low_chord home.wav 2.0 65.4 98 164.8 196 261.6
  sox dark.wav home.wav "$1" vol -3dB pad 0 0.4 reverb 40
}

sfx_Interrogationstart() {  # the questions begin: the door pulled shut, a low dark chord struck
  S l.wav synth 0.03 whitenoise vol -6dB bandpass 2600 900 fade 0 0.03 0.025
  S d.wav synth 0.3 brownnoise vol -6dB lowpass 320 fade l 0 0.3 0.28
  S t.wav synth 0.25 sine 80-45 fade 0 0.25 0.2
  sox -m d.wav t.wav shut.wav
  sox l.wav shut.wav door.wav pad 0 0.15
  low_chord chord.wav 2.0 65.4 98 155.6 207.7
  sox door.wav chord.wav "$1" vol -3dB pad 0 0.4 reverb 40
}

sfx_Jam() {  # the band car strikes up: a slapped bass pair, an organ stab and the snare
  S b1.wav synth 0.18 pluck 73.4 vol -6dB overdrive 4 fade 0 0.18 0.05
  S b2.wav synth 0.3 pluck 146.8 vol -6dB overdrive 4 fade 0 0.3 0.15
  sox b1.wav b2.wav bass.wav
  local n=0
  for f in 293.7 370 440 523.3; do
    S "o$n.wav" synth 0.45 square "$f" vol -6dB lowpass 2500 fade 0 0.45 0.1 vol -10dB
    n=$((n + 1))
  done
  sox -m o0.wav o1.wav o2.wav o3.wav organ.wav
  sox organ.wav organ_d.wav pad 0.18
  S sn.wav synth 0.16 whitenoise vol -6dB bandpass 1800 1400 fade 0 0.16 0.14 pad 0.18
  S k.wav synth 0.12 sine 110-50 fade 0 0.12 0.1
  sox -m bass.wav organ_d.wav sn.wav k.wav "$1" vol -3dB pad 0 0.3 reverb 20
}

sfx_Microwave() {  # the galley's warming oven: its hum and fan, then the timer bell
  S h.wav synth 2.0 sine 120 fade q 0.05 2.0 0.05
  S h2.wav synth 2.0 sawtooth 240 vol -6dB lowpass 600 tremolo 0.8 30 fade q 0.05 2.0 0.05 vol -10dB
  S f.wav synth 2.0 brownnoise vol -6dB lowpass 800 fade q 0.05 2.0 0.05 vol -14dB
  sox -m h.wav h2.wav f.wav run.wav
  S d.wav synth 1.0 sine 1975.5 fade l 0 1.0 0.95
  S d2.wav synth 1.0 sine 3951 fade l 0 0.5 0.48 vol -12dB
  sox -m d.wav d2.wav ding.wav
  sox run.wav ding.wav "$1" pad 0 0.3 reverb 15
}

sfx_Micstatic() {  # the train's announcement speaker keyed: crackle, mains hum, a brief squeal
  S c.wav synth 1.2 whitenoise vol -6dB tremolo 61 100 tremolo 9 90 bandpass 2500 2000 fade 0 1.2 0.3
  S h.wav synth 1.2 sine 50 synth 1.2 sine amod 100 70 fade 0 1.2 0.3 vol -6dB
  S q.wav synth 0.35 sine 2900-3150 fade q 0.12 0.35 0.15 vol -10dB pad 0.55
  sox -m c.wav h.wav q.wav "$1" highpass 120 lowpass 6000
}

sfx_Opencloset() {  # a closet door: the latch, the hinge's creak, the door against the wall
  S l.wav synth 0.03 whitenoise vol -6dB bandpass 2600 900 fade 0 0.03 0.025 pad 0 0.05
  creak c.wav 0.8 210-330 600
  S t.wav synth 0.15 brownnoise vol -6dB lowpass 400 fade 0 0.15 0.13
  sox l.wav c.wav t.wav "$1" pad 0 0.3 reverb 25
}

sfx_Printer() {  # the telegraph's tape printer: rows of type chatter and the tape advancing
  local row i files=()
  for row in 0 1 2; do
    for i in $(seq 0 11); do
      S "c$row$i.wav" synth 0.008 square 1800 vol -6dB bandpass 2600 1600 fade 0 0.008 0.006 pad 0 0.022
      files+=("c$row$i.wav")
    done
    S "f$row.wav" synth 0.16 sine 180-240 synth 0.16 brownnoise amod vol -6dB lowpass 900 fade q 0.02 0.16 0.04 vol -6dB
    files+=("f$row.wav")
  done
  sox "${files[@]}" "$1" pad 0 0.15 reverb 10
}

sfx_Pushshelf() {  # a loaded bookshelf shoved along the floor, ending against the wall
  S s.wav synth 1.5 brownnoise vol -6dB bandpass 320 250 tremolo 11 70 fade q 0.15 1.5 0.2
  S g.wav synth 1.5 pinknoise vol -6dB bandpass 1500 600 tremolo 17 90 fade q 0.15 1.5 0.2 vol -12dB
  S r.wav synth 1.5 sawtooth 62 vol -6dB lowpass 200 tremolo 6 60 fade q 0.15 1.5 0.2 vol -8dB
  sox -m s.wav g.wav r.wav scrape.wav
  S t.wav synth 0.3 sine 85-45 fade 0 0.3 0.25
  S tn.wav synth 0.2 brownnoise vol -6dB lowpass 500 fade l 0 0.2 0.18
  sox -m t.wav tn.wav thunk.wav
  sox scrape.wav thunk.wav "$1" pad 0 0.3 reverb 30
}

sfx_Ropepull() {  # the baggage hoist's rope hauled hand over hand: three pulls through a pulley
  local i files=()
  for i in 0 1 2; do
    S "p$i.wav" synth 0.32 pinknoise vol -6dB bandpass 1100 700 fade q 0.06 0.32 0.18
    creak "c$i.wav" 0.32 "$(( 240 + i * 20 ))-$(( 300 + i * 20 ))" 800
    sox "c$i.wav" "c$i.q.wav" vol -8dB
    sox -m "p$i.wav" "c$i.q.wav" "m$i.wav" pad 0 0.12
    files+=("m$i.wav")
  done
  sox "${files[@]}" "$1" pad 0 0.2 reverb 20
}

sfx_Titlecard() {  # a chapter card: a soft chime rising through the chord and ringing on
  local n=0 f files=()
  for f in 622.3 784 932.3 1244.5; do
    S "c$n.wav" synth 1.6 sine "$f" fade l 0 1.6 1.55 pad "$(awk -v n=$n 'BEGIN{print n*0.12}')"
    S "o$n.wav" synth 1.0 sine "$(awk -v f="$f" 'BEGIN{print f*3}')" fade l 0 1.0 0.95 vol -16dB \
      pad "$(awk -v n=$n 'BEGIN{print n*0.12}')"
    files+=("c$n.wav" "o$n.wav")
    n=$((n + 1))
  done
  sox -m "${files[@]}" "$1" pad 0 0.6 reverb 50
}

sfx_Traincrash() {  # a wagon tipping over: iron scraping along the rail, then the heavy crash
  S sc.wav synth 1.1 sawtooth 1300-700 vol -6dB tremolo 33 90 bandpass 1500 900 fade q 0.2 1.1 0.05 vol -6dB
  S sn.wav synth 1.1 whitenoise vol -6dB bandpass 3500 2500 tremolo 47 90 fade q 0.2 1.1 0.05 vol -8dB
  sox -m sc.wav sn.wav scrape.wav
  S i.wav synth 0.4 whitenoise vol -6dB lowpass 5000 fade 0 0.4 0.35
  S b.wav synth 3.0 sine 48-28 fade l 0 3.0 2.9
  S r.wav synth 3.0 brownnoise vol -6dB lowpass 500 overdrive 8 fade l 0 3.0 2.8
  clang m1.wav 1.6 410
  clang m2.wav 1.4 637
  sox m2.wav m2d.wav pad 0.2
  sox -m i.wav b.wav r.wav m1.wav m2d.wav crash.wav
  sox scrape.wav crash.wav "$1" pad 0 0.5 reverb 50
}

sfx_Traindoorbreak1() {  # a shoulder against the carriage door: a heavy thud and the frame rattling
  S a.wav synth 0.35 sine 95-45 fade 0 0.35 0.3
  S b.wav synth 0.25 brownnoise vol -6dB lowpass 700 fade l 0 0.25 0.22
  S r.wav synth 0.4 whitenoise vol -6dB bandpass 1900 500 tremolo 38 95 fade l 0 0.4 0.38 vol -12dB pad 0.04
  clang g.wav 0.5 520
  sox g.wav g2.wav vol -12dB
  sox -m a.wav b.wav r.wav g2.wav "$1" pad 0 0.4 reverb 30
}

sfx_Traindoorbreakjustbreak() {  # the door giving way: a crack, splinters, the panel clattering down
  S c.wav synth 0.08 whitenoise vol -6dB highpass 1200 fade 0 0.08 0.07
  S s.wav synth 0.7 whitenoise vol -6dB bandpass 3000 2000 tremolo 53 100 fade l 0 0.7 0.68 vol -6dB
  S t.wav synth 0.4 sine 80-40 fade 0 0.4 0.35
  clang p.wav 0.8 340
  sox p.wav pd.wav vol -6dB pad 0.35
  S f.wav synth 0.3 brownnoise vol -6dB lowpass 600 fade l 0 0.3 0.28 pad 0.35
  sox -m c.wav s.wav t.wav pd.wav f.wav "$1" pad 0 0.4 reverb 35
}

sfx_Trainenterslockdown() {  # lockdown: a two-tone klaxon, the shutters coming down, power winding down
  local i files=()
  for i in 0 1 2; do
    S "h$i.wav" synth 0.3 square 659.3 vol -6dB lowpass 3000 fade 0.01 0.3 0.02
    S "l$i.wav" synth 0.3 square 493.9 vol -6dB lowpass 3000 fade 0.01 0.3 0.02
    files+=("h$i.wav" "l$i.wav")
  done
  sox "${files[@]}" klaxon.wav
  S sh.wav synth 0.3 brownnoise vol -6dB lowpass 900 fade l 0 0.3 0.28 pad 0 0.1
  S sh2.wav synth 0.3 brownnoise vol -6dB lowpass 700 fade l 0 0.3 0.28
  sox sh.wav sh2.wav shutters.wav
  S w.wav synth 1.4 sawtooth 220-40 vol -6dB lowpass 1200 fade l 0 1.4 1.3 vol -6dB
  sox -m shutters.wav w.wav down.wav
  sox klaxon.wav down.wav "$1" vol -3dB pad 0 0.4 reverb 30
}

sfx_Trapdooropen() {  # a trapdoor in the floor: the hinge groaning, the lid dropping open, a hollow below
  creak c.wav 0.6 140-210 450
  S d.wav synth 0.4 sine 70-38 fade 0 0.4 0.35
  S n.wav synth 0.3 brownnoise vol -6dB lowpass 350 fade l 0 0.3 0.28
  S h.wav synth 0.9 pinknoise vol -6dB bandpass 260 120 fade l 0 0.9 0.88 vol -10dB
  sox -m d.wav n.wav h.wav drop.wav
  sox c.wav drop.wav "$1" pad 0 0.5 reverb 60 50 80
}

sfx_Ventcover() {  # a vent grille prised off: screws squeaking, a metal scrape, the grille ringing
  S q.wav synth 0.18 sine 1700-2100 tremolo 31 80 fade q 0.02 0.18 0.06 vol -10dB pad 0 0.06
  S s.wav synth 0.45 whitenoise vol -6dB bandpass 3200 1500 tremolo 27 85 fade q 0.05 0.45 0.15 vol -6dB
  clang g.wav 0.9 910
  sox q.wav q.wav s.wav g.wav "$1" pad 0 0.3 reverb 25
}

sfx_Whiteboardintro() {  # the board wheeled in on its castors, then a squeak of chalk
  S w.wav synth 0.8 brownnoise vol -6dB bandpass 300 200 tremolo 19 70 fade q 0.1 0.8 0.2
  S r.wav synth 0.8 pinknoise vol -6dB bandpass 1300 900 tremolo 26 80 fade q 0.1 0.8 0.25 vol -10dB
  S k.wav synth 0.12 brownnoise vol -6dB lowpass 500 fade 0 0.12 0.1
  sox -m w.wav r.wav rolled.wav
  sox rolled.wav k.wav board.wav
  S c.wav synth 0.14 sawtooth 2900-3400 vol -6dB tremolo 45 70 bandpass 3200 700 \
    fade q 0.01 0.14 0.04 vol -6dB
  S c2.wav synth 0.1 sawtooth 3300-3000 vol -6dB tremolo 45 70 bandpass 3100 700 \
    fade q 0.01 0.1 0.04 vol -6dB pad 0.06
  S g.wav synth 0.3 whitenoise vol -6dB bandpass 4000 2500 tremolo 60 90 fade q 0.02 0.3 0.1 vol -16dB
  sox c.wav c2.wav squeak.wav
  sox -m squeak.wav g.wav chalk.wav
  sox board.wav chalk.wav "$1" pad 0 0.3 reverb 20
}

