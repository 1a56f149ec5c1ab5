"""The machine's load while the benchmark measures: the one-minute load
average, read every second by a thread of its own, and the spans of the
benchmark's phases, so that each figure can be printed beside the load it
was measured under."""

import contextlib
import os
import threading
import time

from stats import median

SAMPLE_S = 1.0


class LoadLog:
    def __init__(self):
        self._samples = []          # (monotonic seconds, one-minute load)
        self._phases = {}           # name: [(start, end), ...]
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._sample, daemon=True)

    def start(self):
        self._thread.start()

    def stop(self):
        self._stop.set()
        self._thread.join()

    def _sample(self):
        while True:
            self._samples.append((time.monotonic(), os.getloadavg()[0]))
            if self._stop.wait(SAMPLE_S):
                return

    @contextlib.contextmanager
    def phase(self, name):
        start = time.monotonic()
        try:
            yield
        finally:
            self._phases.setdefault(name, []).append((start, time.monotonic()))

    def during(self, *names):
        """The loads sampled while any of the named phases ran."""
        spans = [span for name in names for span in self._phases.get(name, [])]
        return [load for at, load in self._samples
                if any(start <= at <= end for start, end in spans)]

    def text(self, *names):
        """"median (min…max)" of the load during the phases; "—" for none."""
        loads = self.during(*names)
        if not loads:
            return "—"
        return f"{median(loads):.1f} ({min(loads):.1f}…{max(loads):.1f})"

    def first_and_last(self):
        return self._samples[0][1], self._samples[-1][1]
