#!/usr/bin/env bash
# Builds haminagi.exe and starts it under Wine in a virtual desktop. Without
# a display it starts a virtual X server and writes a screenshot.
#   scripts/run.sh [--scale PERCENT]   display scale from 100 (default) to 300
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

usage() { echo "usage: scripts/run.sh [--scale PERCENT]   (PERCENT from 100 to 300)"; }
SCALE=100
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) [ $# -ge 2 ] || { usage >&2; exit 2; }; SCALE="$2"; shift 2 ;;
    --scale=*) SCALE="${1#*=}"; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
if ! [[ "$SCALE" =~ ^[0-9]+$ ]] || [ "$SCALE" -lt 100 ] || [ "$SCALE" -gt 300 ]; then
  usage >&2
  exit 2
fi

install_packages
build_windows
# The display scale is the prefix's LogPixels, so another scale gets a prefix
# (and a program folder) of its own; the virtual desktop grows with it.
RUN_DIR="$BUILD/run"
if [ "$SCALE" -ne 100 ]; then
  export WINEPREFIX="$BUILD/wineprefix-scale$SCALE"
  export WINE_DPI=$(((96 * SCALE + 50) / 100))
  RUN_DIR="$BUILD/run-scale$SCALE"
fi
prepare_wine
DESKTOP_SIZE="$((1024 * SCALE / 100))x$((768 * SCALE / 100))"
export XVFB_SCREEN="$((1280 * SCALE / 100))x$((1024 * SCALE / 100))"

mkdir -p "$RUN_DIR"
cp "$BUILD/win/haminagi.exe" "$RUN_DIR/"
had_display=1
[ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 || had_display=0
ensure_display

# Sound: a PulseAudio server of our own when none is running.
if ! pactl info >/dev/null 2>&1; then
  pulseaudio --start --exit-idle-time=-1 >/dev/null 2>&1 || true
fi

log "Starting ハミナギ at $SCALE % in a Wine virtual desktop ($DESKTOP_SIZE) on $DISPLAY"
wine explorer /desktop=haminagi,"$DESKTOP_SIZE" "$RUN_DIR/haminagi.exe" >/dev/null 2>&1 &
echo "The program runs from $RUN_DIR; its settings file is $RUN_DIR/haminagi.ini"
echo "(Wine path: $(winepath -w "$RUN_DIR/haminagi.ini" 2>/dev/null))."
echo "Right-click its icon in the virtual desktop's notification area (bottom right) for the menu."
if [ "$had_display" -eq 0 ]; then
  sleep 6
  import -display "$DISPLAY" -window root "$RUN_DIR/screenshot.png"
  echo "No display was set: a virtual X server runs on $DISPLAY (pid $XVFB_PID)."
  echo "Screenshot: $RUN_DIR/screenshot.png. Take another with: DISPLAY=$DISPLAY import -window root shot.png"
fi
echo "To stop: choose ハミナギを終了する from its menu, or run: WINEPREFIX=$WINEPREFIX wineserver -k"
[ -n "$XVFB_PID" ] && echo "and stop the virtual X server with: kill $XVFB_PID"
