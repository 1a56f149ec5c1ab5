#!/usr/bin/env bash
# Opens and closes the Wine virtual desktop the Windows tests run in (the one
# that the test prefix names for windows_tests.exe), as CTest's first and last
# step: a desktop that stays open between the tests' processes spares each of
# them the start of one, and its end, which CTest would wait for.
#   virtual_desktop.sh open PIDFILE | close PIDFILE
set -euo pipefail
NAME=haminagi-tests
case "${1:-}" in
  open)
    setsid wine explorer "/desktop=$NAME,1280x1024" </dev/null >/dev/null 2>&1 &
    echo $! >"$2"
    for _ in $(seq 100); do
      xdotool search --name "^$NAME - Wine desktop\$" >/dev/null 2>&1 && exit 0
      sleep 0.1
    done
    echo "The virtual desktop $NAME did not open on $DISPLAY" >&2
    exit 1
    ;;
  close)
    [ ! -f "$2" ] || kill -- "-$(cat "$2")" 2>/dev/null || true
    rm -f "$2"
    ;;
  *)
    echo "usage: $0 open|close PIDFILE" >&2
    exit 2
    ;;
esac
