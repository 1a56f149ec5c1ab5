#!/bin/bash
# Records a PulseAudio null sink's monitor while a command plays tones.
# Usage: record_tones.sh SINK RATE OUT.raw COMMAND [ARGS...]
# Needs XDG_RUNTIME_DIR of a running server that has the null sink SINK as
# its default sink (Wine plays to the default sink). Writes OUT.raw (s16le
# mono at RATE) and OUT.raw.end, the Unix time at which the recording was
# stopped: its last sample is then give or take 10 ms old. (The start is
# less certain: the monitor may drop what it rendered before it connected.)
set -eu
sink=$1 rate=$2 out=$3
shift 3
# An idle null sink renders in blocks of up to 2 s and a killed recorder
# loses the last one: a low-latency stream of zeros keeps it rendering in
# 10 ms steps, and the recording runs on well past the command.
pacat --latency-msec=10 -d "$sink" --raw --format=s16le --rate="$rate" --channels=1 </dev/zero &
zeros=$!
sleep 0.3
parec --latency-msec=5 -d "$sink.monitor" --raw --format=s16le --rate="$rate" --channels=1 >"$out" &
recorder=$!
sleep 1.5
"$@" || true
sleep 3
date +%s.%N >"$out.end"
kill -INT "$recorder"
wait "$recorder" || true
kill "$zeros"
wait "$zeros" || true
