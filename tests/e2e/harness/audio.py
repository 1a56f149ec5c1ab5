"""Hearing: a recording of the null sink's monitor, and the tones found in it."""

import subprocess
import threading
import time
from dataclasses import dataclass

import numpy as np

from .session import SINK, SINK_RATE


class Recorder:
    """Records the sink's monitor (mono, 16-bit) from start() to stop().

    The moment of each sample on the monotonic clock is estimated from the arrival
    of the first block: its first sample was taken one block's length before it
    arrived. Time stamps are therefore comparable with the moments of the user's
    actions, within the monitor's latency (a few tens of milliseconds)."""

    def __init__(self, env, path):
        self.env = env
        self.path = path
        self.rate = SINK_RATE
        self.started_at = None
        self._chunks = []
        self._process = None
        self._thread = None

    def start(self):
        self._process = subprocess.Popen(
            ["parec", f"--device={SINK}.monitor", "--format=s16le", f"--rate={self.rate}",
             "--channels=1", "--latency-msec=10", "--raw"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, start_new_session=True)
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()
        deadline = time.monotonic() + 10
        while self.started_at is None and time.monotonic() < deadline:
            time.sleep(0.01)
        if self.started_at is None:
            raise RuntimeError("the recorder delivered nothing")

    def _read(self):
        stream = self._process.stdout
        while True:
            block = stream.read1(65536)
            if not block:
                return
            if self.started_at is None:
                self.started_at = time.monotonic() - (len(block) // 2) / self.rate
            self._chunks.append(block)

    def stop(self):
        """Ends the recording, writes it to path (raw s16le) and returns the samples."""
        if self._process is not None:
            self._process.terminate()
            try:
                self._process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
            self._thread.join(timeout=5)
            self._process = None
        samples = self.samples_so_far()
        samples.astype("<i2").tofile(self.path)
        return samples

    def samples_so_far(self):
        data = b"".join(self._chunks)
        return np.frombuffer(data[:len(data) // 2 * 2], dtype="<i2").astype(np.float64)

    def now(self):
        """Seconds of recording so far, on the recording's own time line."""
        return time.monotonic() - self.started_at

    def at(self, moment):
        """A monotonic-clock moment on the recording's time line."""
        return moment - self.started_at


@dataclass
class Tone:
    onset: float      # seconds from the start of the recording
    length: float     # seconds
    frequency: float  # hertz
    level: float      # RMS of the tone's middle, in full-scale units

    @property
    def end(self):
        return self.onset + self.length


WINDOW_S = 0.002
MIN_LEVEL = 0.01     # RMS relative to full scale below which there is silence
MERGE_GAP_S = 0.03   # dips shorter than this inside one tone are not a new tone
MIN_TONE_S = 0.05


def find_tones(samples, rate=SINK_RATE):
    """The tones in a recording: onset and length from the envelope (half the
    tone's own level), frequency from the spectrum peak of the tone's middle."""
    if len(samples) == 0:
        return []
    window = max(1, int(rate * WINDOW_S))
    count = len(samples) // window
    frames = samples[:count * window].reshape(count, window) / 32768.0
    rms = np.sqrt((frames ** 2).mean(axis=1))
    loud = rms > MIN_LEVEL

    segments = []
    start = None
    for i, on in enumerate(loud):
        if on and start is None:
            start = i
        elif not on and start is not None:
            segments.append([start, i])
            start = None
    if start is not None:
        segments.append([start, count])
    merged = []
    for seg in segments:
        if merged and (seg[0] - merged[-1][1]) * WINDOW_S < MERGE_GAP_S:
            merged[-1][1] = seg[1]
        else:
            merged.append(seg)

    tones = []
    for first, last in merged:
        if (last - first) * WINDOW_S < MIN_TONE_S:
            continue
        level = float(np.median(rms[first:last]))
        # Edges at half the tone's level, so that the fades count half each way.
        above = np.nonzero(rms[first:last] >= level / 2)[0]
        onset = (first + above[0]) * WINDOW_S
        end = (first + above[-1] + 1) * WINDOW_S
        middle = samples[int((onset + 0.2 * (end - onset)) * rate):
                         int((end - 0.2 * (end - onset)) * rate)]
        tones.append(Tone(onset, end - onset, peak_frequency(middle, rate), level))
    return tones


def analytic(x):
    """The analytic signal of x (its mean removed): its magnitude is the envelope."""
    n = len(x)
    spectrum = np.fft.fft(x - x.mean())
    gain = np.zeros(n)
    gain[0] = 1
    gain[1:(n + 1) // 2] = 2
    if n % 2 == 0:
        gain[n // 2] = 1
    return np.fft.ifft(spectrum * gain)


QUIET_LEVEL = 0.01  # of the sound's own level: below it, a stretch is quiet


def sounding_stretches(samples, rate=SINK_RATE):
    """Where something sounds, (start, end) in seconds, split wherever the
    envelope falls below QUIET_LEVEL of the sound's level, however briefly:
    tones that follow one another closely, which find_tones takes as one,
    come out one by one. Stretches shorter than MIN_TONE_S are left out."""
    if len(samples) == 0:
        return []
    envelope = np.abs(analytic(samples))
    loud = envelope > MIN_LEVEL * 32768
    if not loud.any():
        return []
    on = np.concatenate(([False], envelope >= QUIET_LEVEL * np.median(envelope[loud]), [False]))
    changes = np.flatnonzero(on[1:] != on[:-1])
    return [(first / rate, last / rate) for first, last in zip(changes[::2], changes[1::2])
            if (last - first) / rate >= MIN_TONE_S]


def quiet_between(stretches):
    """The quiet between each sounding stretch and the next, in seconds."""
    return [later[0] - earlier[1] for earlier, later in zip(stretches, stretches[1:])]


def fade_in_s(samples, onset, rate=SINK_RATE):
    """How long the sound starting at onset (s, where a stretch begins) takes
    to rise from 1 % to 99 % of its steady level, read off the envelope. A
    whole raised-cosine fade of length F takes 0.87 F; a fade whose first part
    was lost takes that much less."""
    start = int(onset * rate)
    around = int(0.05 * rate)
    envelope = np.abs(analytic(samples[max(0, start - around):start + around]))
    steady = np.median(np.abs(analytic(samples[start + int(0.1 * rate):start + int(0.3 * rate)])))
    rising = envelope[min(start, around):]
    first = int(np.argmax(rising >= 0.01 * steady))
    full = int(np.argmax(rising >= 0.99 * steady))
    return (full - first) / rate


def peak_frequency(samples, rate=SINK_RATE):
    """The frequency of the strongest spectral peak, refined between bins by a
    parabola through the log magnitudes around it."""
    if len(samples) < 16:
        return 0.0
    windowed = (samples - samples.mean()) * np.hanning(len(samples))
    padded = 1 << int(np.ceil(np.log2(len(samples) * 4)))
    spectrum = np.abs(np.fft.rfft(windowed, padded)) + 1e-12
    peak = int(np.argmax(spectrum[1:-1])) + 1
    a, b, c = np.log(spectrum[peak - 1:peak + 2])
    shift = 0.5 * (a - c) / (a - 2 * b + c) if (a - 2 * b + c) != 0 else 0.0
    return (peak + shift) * rate / padded
