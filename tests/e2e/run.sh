#!/usr/bin/env bash
# Runs the end-to-end suite against a finished Windows build:
#   tests/e2e/run.sh [BUILD_DIR]   (default build-win; it holds haminagi.exe and
#                                   tests/e2e/inspector/inspector.exe)
# Builds nothing. Starts its own X server, sound server and Wine prefix under
# E2E_ROOT (default: beside BUILD_DIR, in e2e/), and stops every process it
# started by its id at the end, also when a test fails or the run is broken off.
# A failing test keeps its screenshots, window lists and recording in
# E2E_ROOT/artifacts/<test>/. Extra arguments go to pytest.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
BUILD_DIR="$(cd "${1:-$REPO/build-win}" && pwd)"
shift || true

export HAMINAGI_EXE="$BUILD_DIR/haminagi.exe"
export HAMINAGI_INSPECTOR="$BUILD_DIR/tests/e2e/inspector/inspector.exe"
export E2E_ROOT="${E2E_ROOT:-$(dirname "$BUILD_DIR")/e2e}"
for f in "$HAMINAGI_EXE" "$HAMINAGI_INSPECTOR"; do
  [ -f "$f" ] || { echo "missing $f: build the Windows targets first" >&2; exit 1; }
done

missing=()
while read -r package; do
  [ -n "$package" ] || continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done < <(grep -v '^\s*#' "$HERE/requirements-apt.txt")
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A free display, from 24 upwards unless one is given.
if [ -z "${E2E_DISPLAY:-}" ]; then
  n=24
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  export E2E_DISPLAY=":$n"
fi

mkdir -p "$E2E_ROOT"
PIDS="$E2E_ROOT/run/pids"
cleanup() {
  # The suite stops what it started; this catches a run that was broken off.
  if [ -f "$PIDS" ]; then
    while read -r pid; do kill -- "-$pid" 2>/dev/null || true; done < "$PIDS"
    rm -f "$PIDS"
  fi
  WINEPREFIX="$E2E_ROOT/run/prefix" wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

cd "$HERE"
/usr/bin/python3 -m pytest -p no:cacheprovider -v "$@" .
