"""Exactness of recorded tones: frequency, length and onset to a fraction of a
millisecond, and the energy at each edge that lies away from the tone's own
frequency (what is heard as a click). Also the reference: ideal tones played
straight into the sound server, measured by the same code, which shows what
the recording chain and this analysis add by themselves."""

import subprocess
from dataclasses import dataclass

import numpy as np

from harness.audio import analytic, find_tones, peak_frequency, quiet_between, sounding_stretches
from harness.session import SINK, SINK_RATE

EDGE_LEVEL = 0.01       # a tone starts and ends where its envelope crosses 1 % of its level
EDGE_WINDOW_S = 0.020   # the stretch around an edge that is examined
CLICK_BAND_HZ = 1000.0  # energy further than this from the tone counts as click
MARGIN_S = 0.030
FADE_S = 0.005          # the reference's raised-cosine fades
PEAK = 16384            # the reference's level: that of the program's tone


@dataclass
class Measured:
    onset: float      # s, where the envelope first reaches EDGE_LEVEL of the tone's level
    length: float     # s, between the first and the last such crossing
    frequency: float  # Hz
    click_db: list    # per edge (onset, end): energy away from the tone, dB re the tone
    dropouts: int     # dips below half the tone's level between its fades


def measure(samples, rate=SINK_RATE):
    """Every tone of a recording, with its edges refined to the sample."""
    return [_refine(samples, rate, tone) for tone in find_tones(samples, rate)]


def _refine(samples, rate, tone):
    first = max(0, int((tone.onset - MARGIN_S) * rate))
    last = min(len(samples), int((tone.end + MARGIN_S) * rate))
    segment = samples[first:last]
    envelope = np.abs(analytic(segment))
    level = np.median(envelope[int(0.3 * len(segment)):int(0.7 * len(segment))])
    above = np.nonzero(envelope >= EDGE_LEVEL * level)[0]
    rise = _crossing(envelope, above[0], EDGE_LEVEL * level)
    fall = _crossing(envelope, above[-1] + 1, EDGE_LEVEL * level)
    onset, end = (first + rise) / rate, (first + fall) / rate
    body = envelope[above[0] + int(2 * FADE_S * rate):above[-1] - int(2 * FADE_S * rate)]
    low = body < level / 2
    dropouts = int(np.count_nonzero(low[1:] & ~low[:-1]) + (1 if len(low) and low[0] else 0))
    steady = samples[int((onset + 0.2 * (end - onset)) * rate):int((end - 0.2 * (end - onset)) * rate)]
    frequency = peak_frequency(steady, rate)
    reference = _edge(samples, rate, (onset + end) / 2)
    clicks = [_away_db(_edge(samples, rate, at), reference, frequency, rate) for at in (onset, end)]
    return Measured(onset, end - onset, frequency, clicks, dropouts)


def _crossing(envelope, index, level):
    """Where between index - 1 and index the envelope crosses level, in samples."""
    if index <= 0 or index >= len(envelope):
        return float(index)
    a, b = envelope[index - 1], envelope[index]
    return index - 1 + (level - a) / (b - a) if b != a else float(index)


def _edge(samples, rate, at):
    half = int(EDGE_WINDOW_S * rate / 2)
    centre = int(at * rate)
    piece = samples[max(0, centre - half):centre + half]
    return piece * np.hanning(len(piece))


def _away_db(piece, steady, frequency, rate):
    """Energy of piece further than CLICK_BAND_HZ from frequency, in dB against
    the whole energy of a piece of the steady tone under the same window."""
    spectrum = np.abs(np.fft.rfft(piece)) ** 2
    bins = np.fft.rfftfreq(len(piece), 1 / rate)
    away = spectrum[np.abs(bins - frequency) > CLICK_BAND_HZ].sum()
    total = (np.abs(np.fft.rfft(steady)) ** 2).sum()
    return float(10 * np.log10(max(away, 1e-30) / total))


BREAK_MS = 5.0  # quiet longer than this between back-to-back tones is heard as a break


def back_to_back_gaps(samples, rate=SINK_RATE):
    """The quiet between tones that follow one another closely and the time
    from the start of each to the start of the next, both in ms; the peak
    frequency of each tone."""
    stretches = sounding_stretches(samples, rate)
    gaps = [gap * 1000 for gap in quiet_between(stretches)]
    periods = [(later[0] - earlier[0]) * 1000 for earlier, later in zip(stretches, stretches[1:])]
    frequencies = [peak_frequency(samples[int(a * rate):int(b * rate)], rate) for a, b in stretches]
    return gaps, periods, frequencies


def reference_stream(frequencies, length_s, spacing_s, fade_s, rate=SINK_RATE, lead_s=0.5):
    """Ideal tones as 16-bit samples: exact frequency and length, onsets exactly
    spacing_s apart, raised-cosine fades of fade_s (0: abrupt edges)."""
    count = int(round(length_s * rate))
    fade = int(round(fade_s * rate))
    gain = np.ones(count)
    if fade:
        ramp = 0.5 - 0.5 * np.cos(np.pi * np.arange(fade) / fade)
        gain[:fade], gain[-fade:] = ramp, ramp[::-1]
    step = int(round(spacing_s * rate))
    out = np.zeros(int(lead_s * rate) * 2 + step * len(frequencies), dtype=np.int16)
    t = np.arange(count) / rate
    for i, f in enumerate(frequencies):
        start = int(lead_s * rate) + i * step
        out[start:start + count] = np.round(PEAK * gain * np.sin(2 * np.pi * f * t))
    return out


def play(env, samples, rate=SINK_RATE):
    """Plays samples into the sink and waits until they have been played."""
    subprocess.run(["pacat", f"--device={SINK}", "--format=s16le", f"--rate={rate}",
                    "--channels=1", "--raw", "--latency-msec=10"], env=env,
                   input=samples.astype("<i2").tobytes(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=300)
