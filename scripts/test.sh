#!/usr/bin/env bash
# Runs the tests, phase by phase, and prints how long each phase took:
#   scripts/test.sh              every phase (what CI runs)
#   scripts/test.sh --quick      the quick loop: native build, unit tests,
#                                clang-format, clang-tidy of the files changed
#                                since the merge base with main, the layers
#   scripts/test.sh PHASE...     those phases, after what they need built
#   scripts/test.sh --list       the phases, in the order they run
# A whole run lets the phases that need no display (the second builds and the
# static analysis) run beside the Windows and end-to-end tests, each writing
# into a log of its own under build/logs/ that is printed when it ends.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

# name|what it does|the phases it needs first
PHASES=(
  "packages|install the Debian packages that are missing|"
  "native-build|build the native unit tests|"
  "windows-build|build haminagi.exe and the Windows tests|"
  "package|the release ZIP|windows-build"
  "layers|no include runs up a layer or across feature folders|"
  "clang-format|clang-format over every C and C++ file|"
  "unit|the native unit tests|native-build"
  "clang-tidy-changed|clang-tidy of the files changed since the merge base with main|native-build"
  "reproducible|the release built twice from clean clones, compared byte for byte|package"
  "clang-build|every Windows target built by clang|"
  "clang-tidy|clang-tidy over the program and its tests|native-build clang-build"
  "fuzz|ten seconds of each fuzz target|"
  "windows-96|the Windows tests under Wine at 100 %|windows-build"
  "windows-192|the Windows tests under Wine at 200 %|windows-build"
  "e2e|the end-to-end suite|package"
)
QUICK=(native-build unit clang-format clang-tidy-changed layers)
# In a whole run these run one after another beside the tests under Wine.
BESIDE=(reproducible clang-build clang-tidy fuzz)

# The field what or needs of the phase $1; fails when there is no such phase.
phase_field() {
  local entry name what needs
  for entry in "${PHASES[@]}"; do
    IFS='|' read -r name what needs <<<"$entry"
    if [ "$name" = "$1" ]; then
      case "$2" in what) echo "$what" ;; needs) echo "$needs" ;; esac
      return 0
    fi
  done
  return 1
}

usage() {
  echo "usage: scripts/test.sh [--quick | --list | PHASE...]" >&2
  exit 2
}

# The Windows tests under Wine in a prefix of their own at DPI dots per inch.
windows_tests() {
  prepare_wine "$1" "$2"
  log "Windows tests under Wine at $(($2 * 100 / 96)) % ($2 dpi)"
  ctest --test-dir "$BUILD/win" --output-on-failure
  wineserver -k 2>/dev/null || true
}

# The files changed since the merge base with main (committed or not, and new
# files not yet in git) that clang-tidy checks, split by the compile database
# that knows them.
changed_sources() {
  local base
  base="$(git -C "$ROOT" merge-base HEAD main 2>/dev/null || git -C "$ROOT" rev-parse HEAD)"
  {
    git -C "$ROOT" diff --name-only --diff-filter=d "$base" -- '*.cpp'
    git -C "$ROOT" ls-files --others --exclude-standard -- '*.cpp'
  } | sort -u
}
WINDOWS_SOURCES='^(platform/win32/|app/WinMain\.cpp|tests/(windows|e2e)/|bench/)'
NATIVE_SOURCES='^(app|settings|sound|info|platform|tests/unit)/'

# clang-tidy over the changed sources only: the native ones from the native
# build's compile database, the Windows ones from the clang build's, which
# needs only configuring for that.
run_clang_tidy_changed() {
  local changed native=() windows=() failed=0
  mapfile -t changed < <(changed_sources)
  for file in "${changed[@]}"; do
    if [[ "$file" =~ $WINDOWS_SOURCES ]]; then
      windows+=("$ROOT/$file")
    elif [[ "$file" =~ $NATIVE_SOURCES ]]; then
      native+=("$ROOT/$file")
    fi
  done
  log "clang-tidy of ${#native[@]} native and ${#windows[@]} Windows sources changed since main"
  if [ ${#native[@]} -gt 0 ]; then
    clang-tidy -p "$BUILD/native" --quiet --extra-arg=-Wno-unknown-warning-option \
      "${native[@]}" >"$BUILD/clang-tidy-changed.log" 2>&1 || failed=1
  fi
  if [ ${#windows[@]} -gt 0 ]; then
    configure_windows_clang
    clang-tidy -p "$BUILD/win-clang" --quiet "${windows[@]}" >>"$BUILD/clang-tidy-changed.log" 2>&1 ||
      failed=1
  fi
  [ "$failed" -eq 0 ] || grep -E "(warning|error): " "$BUILD/clang-tidy-changed.log" | sort -u
  return "$failed"
}

run_phase() {
  case "$1" in
    packages) install_packages ;;
    native-build) build_native ;;
    windows-build) build_windows ;;
    package) build_package ;;
    layers) check_layers ;;
    clang-format) check_format ;;
    unit)
      log "Native unit tests"
      ctest --test-dir "$BUILD/native" --output-on-failure -j "$JOBS"
      ;;
    clang-tidy-changed) run_clang_tidy_changed ;;
    reproducible) check_reproducible ;;
    clang-build) build_windows_clang ;;
    clang-tidy) run_clang_tidy ;;
    fuzz) "$ROOT/tests/fuzz/run.sh" 10 ;;
    windows-96)
      ensure_display
      windows_tests "$BUILD/wineprefix" 96
      ;;
    windows-192)
      ensure_display
      windows_tests "$BUILD/wineprefix-192dpi" 192
      ;;
    e2e)
      log "End-to-end tests under Wine"
      "$ROOT/tests/e2e/run.sh" "$BUILD/win"
      ;;
  esac
}

PHASE_TIMES=()
# Runs a phase and keeps its length in seconds.
phase() {
  local start=$SECONDS
  run_phase "$1"
  PHASE_TIMES+=("$(printf '%6d s  %s' $((SECONDS - start)) "$1")")
}

# Runs the phases one after another in the background, each into
# build/logs/PHASE.log, and writes each one's length, or its failure, into
# build/logs/beside.times; BESIDE_PID is the background job.
BESIDE_PID=""
start_beside() {
  mkdir -p "$BUILD/logs"
  : >"$BUILD/logs/beside.times"
  # A process group of their own, which finish stops as a whole; a quarter of
  # the jobs, so that the tests under Wine keep the processors they wait on.
  set -m
  (
    set +m
    export HAMINAGI_JOBS=$(((JOBS + 3) / 4))
    JOBS=$HAMINAGI_JOBS
    for name in "$@"; do
      start=$SECONDS
      # Started apart and waited for, so that a failing command stops the
      # phase as it does in the foreground (errexit holds in no "if").
      run_phase "$name" >"$BUILD/logs/$name.log" 2>&1 &
      if ! wait $!; then
        echo "failed $name" >>"$BUILD/logs/beside.times"
        exit 1
      fi
      printf '%6d s  %s (beside)\n' $((SECONDS - start)) "$name" >>"$BUILD/logs/beside.times"
    done
  ) &
  BESIDE_PID=$!
  set +m
  log "Beside the tests under Wine: ${*} (logs in $BUILD/logs/)"
}

# Waits for the background phases and prints the log of each that ran.
finish_beside() {
  local status=0 name
  wait "$BESIDE_PID" || status=$?
  BESIDE_PID=""
  for name in "$@"; do
    [ -f "$BUILD/logs/$name.log" ] || continue
    log "Log of $name"
    cat "$BUILD/logs/$name.log"
  done
  beside_times
  return "$status"
}

# The lengths of the background phases that ended, into PHASE_TIMES, and
# which of them failed.
beside_times() {
  local line
  [ -f "$BUILD/logs/beside.times" ] || return 0
  while IFS= read -r line; do
    case "$line" in
      failed*) echo "The phase ${line#failed } failed: see $BUILD/logs/${line#failed }.log" >&2 ;;
      *) PHASE_TIMES+=("$line") ;;
    esac
  done <"$BUILD/logs/beside.times"
  rm -f "$BUILD/logs/beside.times"
}

# The Wine servers of the test prefixes, which this run made, its X server
# and the background phases, stopped where a phase in the foreground failed.
finish() {
  local prefix
  if [ -n "$BESIDE_PID" ]; then
    kill -- "-$BESIDE_PID" 2>/dev/null && echo "Stopped the phases beside the tests (logs in $BUILD/logs/)" >&2
    beside_times
  fi
  for prefix in "$BUILD/wineprefix" "$BUILD/wineprefix-192dpi"; do
    [ ! -d "$prefix" ] || WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  done
  stop_display
  [ ${#PHASE_TIMES[@]} -eq 0 ] || printf 'Seconds per phase:\n%s\n' "$(printf '%s\n' "${PHASE_TIMES[@]}")"
}

# The phases asked for and all they need, in the order of PHASES.
with_needs() {
  local -A wanted=()
  local name need entry pending=("$@")
  while [ ${#pending[@]} -gt 0 ]; do
    name="${pending[0]}"
    pending=("${pending[@]:1}")
    [ -z "${wanted[$name]:-}" ] || continue
    wanted[$name]=1
    for need in $(phase_field "$name" needs); do pending+=("$need"); done
  done
  for entry in "${PHASES[@]}"; do
    name="${entry%%|*}"
    [ -z "${wanted[$name]:-}" ] || echo "$name"
  done
}

# The whole run is one function, read in full before it starts, so that an
# edit of this file during a run does not change what the run does.
main() {
  case "${1:-}" in
    --list)
      for entry in "${PHASES[@]}"; do
        IFS='|' read -r name what _ <<<"$entry"
        printf '%-19s %s\n' "$name" "$what"
      done
      exit 0
      ;;
    --quick) [ $# -eq 1 ] || usage; set -- "${QUICK[@]}" ;;
    -*) usage ;;
  esac
  for name in "$@"; do
    phase_field "$name" what >/dev/null || { echo "no phase $name (scripts/test.sh --list)" >&2; exit 2; }
  done

  trap finish EXIT
  if [ $# -gt 0 ]; then
    mapfile -t SELECTED < <(with_needs packages "$@")
    for name in "${SELECTED[@]}"; do phase "$name"; done
    log "Passed: ${SELECTED[*]}"
    exit 0
  fi

  for name in packages native-build windows-build package layers clang-format unit; do
    phase "$name"
  done
  start_beside "${BESIDE[@]}"
  for name in windows-96 windows-192 e2e; do phase "$name"; done
  finish_beside "${BESIDE[@]}"
  log "All tests passed"
}

main "$@"; exit
