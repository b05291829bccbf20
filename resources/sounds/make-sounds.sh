#!/usr/bin/env bash
# Makes the three effect sounds of the games (our own, synthesised with sox):
#   101 success: a rising three-note chime, PCM 16 bit stereo 22050 Hz, 1.9 s
#   102 failure: a low falling buzz, PCM 8 bit mono 11025 Hz, 0.5 s
#   104 selection: a short click, PCM 16 bit mono 22050 Hz, 30 ms
set -euo pipefail
cd "$(dirname "$0")"
sox -n -r 22050 -c 2 -b 16 -e signed-integer 101.wav \
    synth 0.35 pluck C5 : synth 0.35 pluck E5 : synth 1.2 pluck G5 fade q 0 1.2 0.9 \
    gain -n -3
sox -n -r 11025 -c 1 -b 8 -e unsigned-integer 102.wav \
    synth 0.5 square 220-110 fade q 0.01 0.5 0.15 gain -n -8
sox -n -r 22050 -c 1 -b 16 -e signed-integer 104.wav \
    synth 0.03 sine 1800 fade q 0.002 0.03 0.025 gain -n -6
