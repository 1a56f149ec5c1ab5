#!/usr/bin/env bash
# Builds haminagi.exe and starts it under Wine in a virtual desktop. Without
# a display it starts a virtual X server and writes a screenshot.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

install_packages
build_windows
prepare_wine

RUN_DIR="$BUILD/run"
mkdir -p "$RUN_DIR"
cp "$BUILD/win/haminagi.exe" "$RUN_DIR/"
had_display=1
[ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 || had_display=0
ensure_display

# Sound: a PulseAudio server of our own when none is running.
if ! pactl info >/dev/null 2>&1; then
  pulseaudio --start --exit-idle-time=-1 >/dev/null 2>&1 || true
fi

log "Starting ハミナギ in a Wine virtual desktop on $DISPLAY"
wine explorer /desktop=haminagi,1024x768 "$RUN_DIR/haminagi.exe" >/dev/null 2>&1 &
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
