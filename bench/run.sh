#!/usr/bin/env bash
# Measures haminagi.exe under Wine against a minimal tray program built the same
# way, and prints every figure with its baseline, the ratio, the number of runs
# and their spread, beside the machine's load while it was measured; --write-page
# writes them into docs/benchmark.md:
#   bench/run.sh [--quick] [--write-page] [--display :N] [more: bench/benchmark.py --help]
# About 8 minutes; --quick about 3. Builds what it measures into build/bench
# (Release, as the program is shipped) and keeps its Wine prefix, sound server,
# recordings and logs in build/bench-run. Stops everything it started.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/common.sh"

install_packages
log "Building haminagi.exe and the benchmark's programs"
cmake -S "$ROOT" -B "$BUILD/bench" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$BUILD/bench" -j "$JOBS" --target haminagi tray_baseline tone_baseline tray_watch inspector >/dev/null

RUN="$BUILD/bench-run"
# The benchmark stops what it started; this catches a run that was broken off.
cleanup() { stop_recorded "$RUN/session/pids" "$RUN/session/prefix"; }
trap cleanup EXIT

log "Measuring (the figures are this machine's, shared and noisy)"
/usr/bin/python3 "$ROOT/bench/benchmark.py" --build "$BUILD/bench" --root "$RUN" "$@"
