"""One tone run: haminagi.exe in coil mode with the frequency window shown,
recorded from the sound server, the window's label read off the screen after
each measured tone; then the same tones played ideally as the reference. And
a run of tones as long as their interval, for the quiet between them."""

import statistics
import time

from harness import screen
from harness.audio import Recorder, find_tones
from harness.processes import wait_until

import procfs
import settings
import tones

FREQUENCY_WINDOW = "周波数のお知らせ"
# The value label of the frequency window: its place in twips and its font.
LABEL_TWIPS = (2040, 240)
LABEL_POINTS = 15.75
NEXT_LABEL_LEFT_TWIPS = 3000
LABEL_COLOUR = (64, 64, 64)
LABEL_MATCH = 2.0      # mean difference per pixel and channel of a text taken as read
SHOT_AFTER_END_S = 0.3  # the label is written once the tone has ended
ABRUPT_TONES = 3


def run(desk, haminagi, root, index, measured, total, log):
    env = desk.session.env
    recorder = Recorder(env, root / f"tones-{index}.raw")
    recorder.start()
    running = None
    shots = {}
    try:
        running = desk.start(desk.folder(haminagi, settings.COIL_TONES))
        window = wait_until(lambda: _frequency_window(desk.view()), 15, 0.2,
                            "the frequency window")
        deadline = time.monotonic() + total * settings.TONE_INTERVAL_S + 20
        while True:
            heard = find_tones(recorder.samples_so_far(), recorder.rate)
            now = recorder.now()
            done = [t for t in heard if now > t.end + SHOT_AFTER_END_S]
            for i, tone in enumerate(done[:measured]):
                if i not in shots and now < tone.end + settings.TONE_INTERVAL_S - 0.2:
                    shots[i] = screen.screenshot(env, root / f"frequency-window-{index}-{i}.png")
            if len(done) >= total:
                break
            if time.monotonic() > deadline:
                raise TimeoutError(f"heard {len(done)} of {total} tones")
            time.sleep(0.05)
        kib = procfs.peak_resident_kib(running.pid)
    finally:
        if running:
            desk.end(running)
        samples = recorder.stop()
    heard = tones.measure(samples)[:measured]
    shown = [_read_label(desk, shots.get(i), window, t.frequency) for i, t in enumerate(heard)]
    log(f"tone run {index}: {len(heard)} tones measured, labels read: "
        f"{sum(s is not None for s in shown)}, {kib / 1024:.1f} MiB after {total} tones")

    frequencies = [s if s is not None else round(t.frequency) for s, t in zip(shown, heard)]
    faded = _reference(env, root / f"reference-{index}.raw", frequencies, tones.FADE_S)
    abrupt = _reference(env, root / f"abrupt-{index}.raw", frequencies[:ABRUPT_TONES], 0)
    return {"heard": heard, "shown": shown, "kib_after": kib, "reference": faded,
            "reference_frequencies": frequencies, "abrupt": abrupt}


def _frequency_window(view):
    found = view.find(exe="haminagi.exe", text=FREQUENCY_WINDOW, visible=True)
    return found[0] if found else None


def _reference(env, path, frequencies, fade_s):
    recorder = Recorder(env, path)
    recorder.start()
    try:
        tones.play(env, tones.reference_stream(frequencies, settings.TONE_LENGTH_S,
                                               settings.TONE_INTERVAL_S, fade_s))
        time.sleep(0.5)
    finally:
        samples = recorder.stop()
    return tones.measure(samples)


def _read_label(desk, image, window, heard_hz):
    """The number the frequency window showed, found among those next to the
    frequency heard; None when none of them is on the screen. The candidates
    are drawn in the font the program makes for the label."""
    if image is None:
        return None
    left = window.client[0] + LABEL_TWIPS[0] // 15
    top = window.client[1] + LABEL_TWIPS[1] // 15
    designed = round(LABEL_POINTS * 96 / 72)
    # From the label's corner to where the next label ("Hz でした。") begins.
    area = (left - 4, top - 4, window.client[0] + NEXT_LABEL_LEFT_TWIPS // 15, top + designed + 4)
    back = tuple(int(c) for c in screen._mode_colour(screen.region(image, area)))
    candidates = [str(round(heard_hz) + offset) for offset in range(-3, 4)]
    renderings = desk.render("MS UI Gothic", LABEL_POINTS, False, LABEL_COLOUR, back, candidates)
    scores = screen.match_text(image, area, renderings)
    best = min(scores, key=scores.get)
    return int(best) if scores[best] < LABEL_MATCH else None


def back_to_back(desk, haminagi, root, index, count, reference_count, log):
    """{"gaps", "periods", "reference_gaps", "reference_periods"} in ms: the quiet
    between count tones that follow one another at once and the time from the
    start of each to the start of the next; the same of reference_count ideal
    tones played back to back."""
    recorder = Recorder(desk.session.env, root / f"back-to-back-{index}.raw")
    recorder.start()
    running = None
    try:
        running = desk.start(desk.folder(haminagi, settings.COIL_BACK_TO_BACK))
        wait_until(lambda: len(tones.back_to_back_gaps(recorder.samples_so_far())[0]) >= count,
                   count * settings.BACK_TO_BACK_S + 20, 2.0, f"{count} tones back to back")
    finally:
        if running:
            desk.end(running)
        samples = recorder.stop()
    gaps, periods, frequencies = tones.back_to_back_gaps(samples)
    # The last tone may have been cut short by the end.
    gaps, periods = gaps[:count], periods[:count]
    frequencies = [round(f) for f in frequencies[:reference_count]]
    recorder = Recorder(desk.session.env, root / f"back-to-back-reference-{index}.raw")
    recorder.start()
    try:
        tones.play(desk.session.env, tones.reference_stream(
            frequencies, settings.BACK_TO_BACK_S, settings.BACK_TO_BACK_S, tones.FADE_S))
        time.sleep(0.5)
    finally:
        reference = recorder.stop()
    reference_gaps, reference_periods, _ = tones.back_to_back_gaps(reference)
    log(f"back-to-back run {index}: {len(gaps)} gaps, median {statistics.median(gaps):.2f} ms, "
        f"{sum(g > tones.BREAK_MS for g in gaps)} over {tones.BREAK_MS:.0f} ms, periods mean "
        f"{sum(periods) / len(periods):.2f} ms; ideal gaps {[round(g, 2) for g in reference_gaps]}")
    return {"gaps": gaps, "periods": periods, "reference_gaps": reference_gaps,
            "reference_periods": reference_periods}


def first_tone_lateness(desk, exe, root, index, log):
    """How much later than the next the first tone of a program comes, in ms:
    the interval less the time from the first tone's onset to the second's. The
    program plays a tone every settings.TONE_INTERVAL_S and keeps nothing open
    between them, so the first tone alone pays for the first opening of the
    device."""
    recorder = Recorder(desk.session.env, root / f"first-tone-{exe.stem}-{index}.raw")
    recorder.start()
    running = None
    try:
        running = desk.start(desk.folder(exe))
        wait_until(lambda: len(find_tones(recorder.samples_so_far(), recorder.rate)) >= 3,
                   4 * settings.TONE_INTERVAL_S + 20, 0.2, f"two tones of {exe.name}")
    finally:
        if running:
            desk.end(running)
        samples = recorder.stop()
    heard = tones.measure(samples)
    late = lateness(heard)
    log(f"{exe.name} run {index}: first tone {late:.2f} ms later than the next")
    return late


def lateness(heard):
    return (settings.TONE_INTERVAL_S - (heard[1].onset - heard[0].onset)) * 1000
