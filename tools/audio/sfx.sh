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
