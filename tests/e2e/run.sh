#!/usr/bin/env bash
# Runs the end-to-end suite against a finished Windows build:
#   tests/e2e/run.sh [BUILD_DIR]   (default build/win; it holds haminagi.exe and
#                                   tests/e2e/inspector/inspector.exe)
# Builds nothing. Runs the tests on E2E_WORKERS workers side by side (default
# one per two of HAMINAGI_JOBS or the processors), each with its own X server,
# sound server and Wine prefixes under E2E_ROOT/<worker> (E2E_ROOT defaults to
# BUILD_DIR/e2e), and stops every process it started by its id at the end,
# also when a test fails or the run is broken off. A failing test keeps its
# screenshots, window lists and recording in E2E_ROOT/artifacts/<test>/.
# Prints the slowest tests at the end. Extra arguments go to pytest.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
BUILD_DIR="$(cd "${1:-$REPO/build/win}" && pwd)"
shift || true

export HAMINAGI_EXE="$BUILD_DIR/haminagi.exe"
export HAMINAGI_INSPECTOR="$BUILD_DIR/tests/e2e/inspector/inspector.exe"
export E2E_ROOT="${E2E_ROOT:-$BUILD_DIR/e2e}"
for f in "$HAMINAGI_EXE" "$HAMINAGI_INSPECTOR"; do
  [ -f "$f" ] || { echo "missing $f: build the Windows targets first" >&2; exit 1; }
done

# The packages the suite needs.
source "$REPO/scripts/lib/common.sh"
install_packages

# Workers side by side; E2E_WORKERS=1 runs one test at a time in one world.
WORKERS="${E2E_WORKERS:-$((JOBS / 2))}"
[ "$WORKERS" -ge 1 ] || WORKERS=1
SPREAD=()
[ "$WORKERS" -eq 1 ] || SPREAD=(-n "$WORKERS" --dist loadgroup)

mkdir -p "$E2E_ROOT"
# The suite stops what it started; this catches a run that was broken off.
# Each display scale has a run of its own, and the rows of other systems
# prefixes of their own.
cleanup() {
  for run in "$E2E_ROOT"/run "$E2E_ROOT"/run-*dpi "$E2E_ROOT"/gw*/run "$E2E_ROOT"/gw*/run-*dpi; do
    stop_recorded "$run/pids" "$run"/prefix "$run"/prefix-*/
  done
}
trap cleanup EXIT

cd "$HERE"
/usr/bin/python3 -m pytest -p no:cacheprovider -v --durations=15 "${SPREAD[@]}" "$@" .
