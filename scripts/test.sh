#!/usr/bin/env bash
# Runs every test: the static analysis, the native unit tests, the release
# built twice from clean clones and compared byte for byte, the Windows tests
# under Wine and the end-to-end suite that uses the real program as a person
# does. Prints how long each phase took at the end.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

PHASE_TIMES=()
# Runs a phase and keeps its length in seconds.
phase() {
  local name="$1" start=$SECONDS
  shift
  "$@"
  PHASE_TIMES+=("$(printf '%6d s  %s' $((SECONDS - start)) "$name")")
}

# The Windows tests under Wine in a prefix of their own at DPI dots per inch.
windows_tests() {
  prepare_wine "$1" "$2"
  log "Windows tests under Wine at $(($2 * 100 / 96)) % ($2 dpi)"
  ctest --test-dir "$BUILD/win" --output-on-failure
  wineserver -k 2>/dev/null || true
}

# The Wine servers of the test prefixes, which this run made, and its X server.
finish() {
  local prefix
  for prefix in "$BUILD/wineprefix" "$BUILD/wineprefix-192dpi"; do
    [ ! -d "$prefix" ] || WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  done
  stop_display
  [ ${#PHASE_TIMES[@]} -eq 0 ] || printf 'Seconds per phase:\n%s\n' "$(printf '%s\n' "${PHASE_TIMES[@]}")"
}
trap finish EXIT

phase "packages" install_packages
phase "native build" build_native
phase "Windows build" build_windows
phase "release package" build_package
phase "release from two clones" check_reproducible
phase "clang build" build_windows_clang
phase "clang-tidy" run_clang_tidy
phase "clang-format" check_format

log "Native unit tests"
phase "native unit tests" ctest --test-dir "$BUILD/native" --output-on-failure -j "$JOBS"
phase "fuzzing" "$ROOT/tests/fuzz/run.sh" 10

ensure_display
phase "Windows tests at 96 dpi" windows_tests "$BUILD/wineprefix" 96
phase "Windows tests at 192 dpi" windows_tests "$BUILD/wineprefix-192dpi" 192

log "End-to-end tests under Wine"
phase "end-to-end tests" "$ROOT/tests/e2e/run.sh" "$BUILD/win"
log "All tests passed"
