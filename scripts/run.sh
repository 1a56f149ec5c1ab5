#!/usr/bin/env bash
# Builds haminagi.exe and starts it under Wine in a virtual desktop, with a
# sound server of its own. Without a display it starts a virtual X server, a
# VNC server on it for seeing and using the program, and writes a screenshot.
#   scripts/run.sh [--scale PERCENT]   display scale from 100 (default) to 300
#   scripts/run.sh [--scale PERCENT] --stop
#                                      stops everything that run started
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

usage() {
  echo "usage: scripts/run.sh [--scale PERCENT] [--stop]   (PERCENT from 100 to 300)"
}
SCALE=100
STOP=0
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) [ $# -ge 2 ] || { usage >&2; exit 2; }; SCALE="$2"; shift 2 ;;
    --scale=*) SCALE="${1#*=}"; shift ;;
    --stop) STOP=1; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
if ! [[ "$SCALE" =~ ^[0-9]+$ ]] || [ "$SCALE" -lt 100 ] || [ "$SCALE" -gt 300 ]; then
  usage >&2
  exit 2
fi

# The run has a Wine prefix of its own, so that stopping it stops nothing of
# the tests'. The display scale is the prefix's LogPixels, so another scale
# gets a prefix (and a program folder) of its own; the virtual desktop grows
# with it.
RUN_DIR="$BUILD/run"
PREFIX="$BUILD/wineprefix-run"
OPTIONS=""
if [ "$SCALE" -ne 100 ]; then
  PREFIX="$BUILD/wineprefix-run-scale$SCALE"
  RUN_DIR="$BUILD/run-scale$SCALE"
  OPTIONS=" --scale $SCALE"
fi
# The command that stops this run, as it is typed where this one was: the
# same script, build folder and scale.
STOP_COMMAND="$(printf %q "$0")$OPTIONS --stop"
[ -z "${HAMINAGI_BUILD_DIR:-}" ] || STOP_COMMAND="HAMINAGI_BUILD_DIR=$(printf %q "$BUILD") $STOP_COMMAND"
# Every other process this run starts is a process group of its own, whose id
# is written here, so that --stop (and the next run) stop exactly those.
PIDS="$RUN_DIR/pids"
stop_run() { stop_recorded "$PIDS" "$PREFIX"; }
if [ "$STOP" -eq 1 ]; then
  if [ ! -f "$PIDS" ] && [ ! -d "$PREFIX" ]; then
    echo "Nothing to stop: scripts/run.sh$OPTIONS has not run with the build folder $BUILD." >&2
    exit 1
  fi
  stop_run
  echo "Stopped what scripts/run.sh$OPTIONS had started with the build folder $BUILD."
  exit 0
fi

install_packages
build_windows
stop_run
prepare_wine "$PREFIX" $(((96 * SCALE + 50) / 100))
DESKTOP_SIZE="$((1024 * SCALE / 100))x$((768 * SCALE / 100))"
export XVFB_SCREEN="$((1280 * SCALE / 100))x$((1024 * SCALE / 100))"

mkdir -p "$RUN_DIR"
cp "$BUILD/win/haminagi.exe" "$RUN_DIR/"
ensure_display
if [ -n "$XVFB_PID" ]; then echo "$XVFB_PID" >>"$PIDS"; fi

# Sound: a PulseAudio server of our own, reached only through its own socket
# in the run folder, so that the program never plays into whatever server
# happens to answer. It always has a silent sink, "haminagi", and plays into
# the first sound card instead when there is one and no other server holds it.
PULSE_DIR="$RUN_DIR/pulse"
mkdir -p "$PULSE_DIR"
chmod 700 "$PULSE_DIR"
rm -f "$PULSE_DIR/native"
export PULSE_SERVER="unix:$PULSE_DIR/native"
XDG_RUNTIME_DIR="$PULSE_DIR" setsid pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=no --log-target="file:$RUN_DIR/pulseaudio.log" \
  -L "module-native-protocol-unix socket=$PULSE_DIR/native auth-anonymous=1" \
  -L "module-null-sink sink_name=haminagi rate=96000 channels=1" </dev/null >/dev/null 2>&1 &
PULSE_PID=$!
echo "$PULSE_PID" >>"$PIDS"
for _ in $(seq 50); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pactl info >/dev/null 2>&1 || { echo "The sound server did not start: $RUN_DIR/pulseaudio.log" >&2; exit 1; }
SINK="haminagi, which is silent (record it as below)"
pactl set-default-sink haminagi
# The card's own device, not ALSA's "default", which may lead to another server.
CARD="$(find /dev/snd -name 'pcmC*D*p' 2>/dev/null | sort | head -1 || true)"
if [[ "$CARD" =~ pcmC([0-9]+)D([0-9]+)p$ ]] &&
  pactl load-module module-alsa-sink sink_name=card \
    device="plughw:${BASH_REMATCH[1]},${BASH_REMATCH[2]}" >/dev/null 2>&1; then
  pactl set-default-sink card
  SINK="the sound card $CARD"
fi

# A VNC server on the virtual X server, for a machine with no screen: it
# listens on this machine only (reach it from another one through ssh).
VNC_PORT=""
if [ -n "$XVFB_PID" ]; then
  setsid x11vnc -display "$DISPLAY" -localhost -nopw -forever -shared -autoport 5900 \
    </dev/null >"$RUN_DIR/x11vnc.log" 2>&1 &
  echo $! >>"$PIDS"
  for _ in $(seq 50); do
    VNC_PORT="$(sed -n 's/^PORT=//p' "$RUN_DIR/x11vnc.log")"
    [ -n "$VNC_PORT" ] && break
    sleep 0.1
  done
fi

log "Starting ハミナギ at $SCALE % in a Wine virtual desktop ($DESKTOP_SIZE) on $DISPLAY"
setsid wine explorer /desktop=haminagi,"$DESKTOP_SIZE" "$RUN_DIR/haminagi.exe" \
  </dev/null >/dev/null 2>&1 &
echo "The program runs from $RUN_DIR; its settings file is $RUN_DIR/haminagi.ini"
echo "(Wine path: $(winepath -w "$RUN_DIR/haminagi.ini" 2>/dev/null))."
echo "Right-click its icon in the virtual desktop's notification area (bottom right) for the menu."
echo "Sound: our own server at $PULSE_SERVER (pid $PULSE_PID), playing into $SINK."
echo "Record what it plays: PULSE_SERVER=$PULSE_SERVER parec -d @DEFAULT_MONITOR@ --rate=96000 --channels=1 --file-format=wav tones.wav"
if [ -n "$XVFB_PID" ]; then
  sleep 6
  import -display "$DISPLAY" -window root "$RUN_DIR/screenshot.png"
  echo "No display was set: a virtual X server runs on $DISPLAY (pid $XVFB_PID)."
  echo "Screenshot: $RUN_DIR/screenshot.png. Take another with: DISPLAY=$DISPLAY import -window root shot.png"
  if [ -n "$VNC_PORT" ]; then
    echo "See and use it with a VNC viewer on localhost:$VNC_PORT (from another machine, first:"
    echo "ssh -L $VNC_PORT:localhost:$VNC_PORT THIS_MACHINE, then view localhost:$VNC_PORT there)."
  else
    echo "The VNC server did not start: $RUN_DIR/x11vnc.log"
  fi
fi
STARTED="the program and its Wine server, the sound server"
[ -z "$XVFB_PID" ] || STARTED+=", the VNC server and the virtual X server"
echo "To stop everything it started ($STARTED): $STOP_COMMAND"
