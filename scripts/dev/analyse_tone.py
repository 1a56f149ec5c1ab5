#!/usr/bin/env python3
"""Finds the tones in a raw recording (s16le mono) and reports, for each,
its start, length, frequency and peak level.

Usage: analyse_tone.py RECORDING.raw [RATE] [THRESHOLD] [PEAK]

A tone is a run of 1 ms blocks whose peak exceeds THRESHOLD (default 500);
gaps shorter than 3 ms are bridged. Its length is measured between the
first and last samples above a tenth of its own peak, so that the fades
count. The full-level length is the tone's energy over that of a constant
sine at the given peak (default 16384): add the energy the fades take away
(5/8 of the two fades, 6.25 ms for 5 ms fades) to compare it with the
requested length. Frequency comes from interpolated rising zero crossings between the
fades.
"""
import array
import sys


def tones(samples, rate, threshold):
    block = rate // 1000
    loud = [max(map(abs, samples[i:i + block]), default=0) > threshold
            for i in range(0, len(samples), block)]
    runs, start, gap = [], None, 0
    for i, on in enumerate(loud + [False] * 4):
        if on:
            if start is None:
                start = i
            gap = 0
        elif start is not None:
            gap += 1
            if gap > 3:
                runs.append((start * block, (i - gap + 1) * block))
                start, gap = None, 0
    return runs


def measure(samples, rate, begin, end, full_peak):
    begin, end = max(0, begin - rate // 100), min(len(samples), end + rate // 100)
    segment = samples[begin:end]
    full_level = sum(s * s for s in segment) / (full_peak * full_peak / 2) / rate
    peak = max(map(abs, segment))
    above = [n for n, s in enumerate(segment) if abs(s) > peak / 10]
    first, last = above[0], above[-1]
    fade = rate * 6 // 1000
    crossings = [n - 1 + -segment[n - 1] / (segment[n] - segment[n - 1])
                 for n in range(first + fade + 1, last - fade)
                 if segment[n - 1] < 0 <= segment[n]]
    hz = ((len(crossings) - 1) * rate / (crossings[-1] - crossings[0])
          if len(crossings) > 1 else 0.0)
    return (begin + first) / rate, (last - first + 1) / rate, full_level, hz, peak


def main():
    path = sys.argv[1]
    rate = int(sys.argv[2]) if len(sys.argv) > 2 else 48000
    threshold = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    full_peak = int(sys.argv[4]) if len(sys.argv) > 4 else 16384
    samples = array.array('h')
    with open(path, 'rb') as f:
        samples.frombytes(f.read())
    print(f'{len(samples) / rate:.3f} s recorded at {rate} Hz')
    for begin, end in tones(samples, rate, threshold):
        start, length, full_level, hz, peak = measure(samples, rate, begin, end, full_peak)
        print(f'tone at {start:8.4f} s: {length * 1000:8.2f} ms ({full_level * 1000:8.2f} ms '
              f'at full level), {hz:10.3f} Hz, peak {peak}')


if __name__ == '__main__':
    main()
