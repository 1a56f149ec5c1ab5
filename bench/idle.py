"""Idle cost: CPU time and wake-ups of haminagi.exe left alone, and of the minimal
tray program over the same seconds beside it."""

import time

import procfs

# Past start-up and the coil timer's one tick.
SETTLE_S = 3.0


def measure(desk, haminagi, baseline, ini, seconds, place_pointer):
    """{"haminagi"|"baseline": (CPU seconds, wake-ups, threads started or ended)};
    place_pointer(view) puts the pointer where it rests meanwhile."""
    ours = desk.start(desk.folder(haminagi, ini))
    theirs = desk.start(desk.folder(baseline))
    try:
        time.sleep(SETTLE_S)
        place_pointer(desk.view())
        time.sleep(1.0)
        before = procfs.cpu_sample(ours.pid), procfs.cpu_sample(theirs.pid)
        time.sleep(seconds)
        after = procfs.cpu_sample(ours.pid), procfs.cpu_sample(theirs.pid)
    finally:
        desk.end(ours)
        desk.end(theirs)
    return {"haminagi": after[0].since(before[0]), "baseline": after[1].since(before[1])}
