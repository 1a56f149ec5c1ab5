"""Start-up time and resident memory after start-up, of haminagi.exe and of the
minimal tray program, started in turn on the same warm desktop."""

import time

import procfs
import settings

# After the icon: haminagi's timer ticks once, a second after start, and stops.
SETTLE_S = 1.5


def measure(desk, haminagi, baseline, runs, log):
    """{"haminagi"|"baseline": {"ms": [...], "kib": [...]}}; a first start of each
    warms the file cache and is left out."""
    results = {name: {"ms": [], "kib": []} for name in ("haminagi", "baseline")}
    for run in range(runs + 1):
        for name, exe, ini in (("baseline", baseline, None),
                               ("haminagi", haminagi, settings.COIL_POWER_OFF)):
            running = desk.start(desk.folder(exe, ini))
            time.sleep(SETTLE_S)
            kib = procfs.peak_resident_kib(running.pid)
            desk.end(running)
            log(f"start-up {run}/{runs} {name}: {running.startup_ms:.1f} ms, {kib / 1024:.1f} MiB"
                + (" (warm-up, not counted)" if run == 0 else ""))
            if run:
                results[name]["ms"].append(running.startup_ms)
                results[name]["kib"].append(kib)
    return results
