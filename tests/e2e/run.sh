#!/usr/bin/env bash
# Runs the end-to-end suite against a finished Windows build:
#   tests/e2e/run.sh [BUILD_DIR]   (default build/win; it holds haminagi.exe and
#                                   tests/e2e/inspector/inspector.exe)
# Builds nothing. Starts its own X server, sound server and Wine prefix under
# E2E_ROOT (default BUILD_DIR/e2e), and stops every process it
# started by its id at the end, also when a test fails or the run is broken off.
# A failing test keeps its screenshots, window lists and recording in
# E2E_ROOT/artifacts/<test>/. Extra arguments go to pytest.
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

# A free display, from 24 upwards unless one is given.
if [ -z "${E2E_DISPLAY:-}" ]; then
  n=24
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  export E2E_DISPLAY=":$n"
fi

mkdir -p "$E2E_ROOT"
# The suite stops what it started; this catches a run that was broken off.
# Each display scale has a run of its own, and the rows of other systems
# prefixes of their own.
cleanup() {
  for run in "$E2E_ROOT"/run "$E2E_ROOT"/run-*dpi; do
    stop_recorded "$run/pids" "$run"/prefix "$run"/prefix-*/
  done
}
trap cleanup EXIT

cd "$HERE"
/usr/bin/python3 -m pytest -p no:cacheprovider -v "$@" .
