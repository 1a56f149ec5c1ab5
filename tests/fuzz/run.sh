#!/usr/bin/env bash
# Builds the fuzz targets with CMake and clang (libFuzzer, AddressSanitizer
# with its leak checker, UndefinedBehaviorSanitizer) and runs each for DURATION
# seconds, starting from its seed corpus; first every kept regression input
# is run once. Prints the executions of each target; fails on any crash,
# leak or broken rule, keeping the input under the build folder.
#   tests/fuzz/run.sh [DURATION]    (default 60)
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"

DURATION="${1:-60}"
FUZZ="$ROOT/tests/fuzz"
OUT="$BUILD/fuzz"
# Every NameFuzz.cpp is the target Name (tests/fuzz/CMakeLists.txt).
TARGETS=()
for source in "$FUZZ"/*Fuzz.cpp; do
  name="$(basename "$source" .cpp)"
  TARGETS+=("${name%Fuzz}")
done

log "Building the fuzz targets"
cmake -S "$ROOT" -B "$BUILD/fuzz-build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DHAMINAGI_FUZZ=ON >/dev/null
cmake --build "$BUILD/fuzz-build" -j "$JOBS" >/dev/null

mkdir -p "$OUT"
total=0
for target in "${TARGETS[@]}"; do
  log "Fuzzing $target for ${DURATION}s"
  cp "$BUILD/fuzz-build/tests/fuzz/$target" "$OUT/$target"

  regressions="$FUZZ/regressions/$target"
  if compgen -G "$regressions/*" >/dev/null; then
    "$OUT/$target" "$regressions"/* >"$OUT/$target.regressions.log" 2>&1 ||
      { cat "$OUT/$target.regressions.log"; exit 1; }
  fi

  # The seeds stay as committed; what the fuzzer adds goes to the build folder.
  corpus="$OUT/corpus/$target"
  mkdir -p "$corpus" "$OUT/artifacts"
  if ! "$OUT/$target" -max_total_time="$DURATION" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$OUT/artifacts/$target-" \
    "$corpus" "$FUZZ/corpus/$target" >"$OUT/$target.log" 2>&1; then
    tail -n 40 "$OUT/$target.log"
    echo "$target: failed; input kept in $OUT/artifacts/" >&2
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$OUT/$target.log")"
  total=$((total + runs))
  echo "$target: $runs executions, no crash, no leak"
done
echo "fuzz: $total executions in all, no crash, no leak"
