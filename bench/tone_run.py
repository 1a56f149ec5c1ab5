"""One tone run: haminagi.exe in coil mode with the frequency window shown,
recorded from the sound server, the window's label read off the screen after
each measured tone; then the same tones played ideally as the reference."""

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


_renderings = {}
# The program shrinks its fonts to the metrics it was laid out for when the face
# it gets is wider; the label's size in pixels is found on the first shot.
_label_pixels = []


def _read_label(desk, image, window, heard_hz):
    """The number the frequency window showed, found among those next to the
    frequency heard; None when none of them is on the screen."""
    if image is None:
        return None
    left = window.client[0] + LABEL_TWIPS[0] // 15
    top = window.client[1] + LABEL_TWIPS[1] // 15
    area = (left - 4, top - 4, min(window.client[2], left + 200), min(window.client[3], top + 40))
    back = tuple(int(c) for c in screen._mode_colour(screen.region(image, area)))

    def shows(text, pixels):
        key = (text, pixels, back)
        if key not in _renderings:
            _renderings[key] = desk.render("MS UI Gothic", pixels * 72 / 96, False, LABEL_COLOUR,
                                           back, [text])
        return screen.match_text(image, area, _renderings[key])[text] < LABEL_MATCH

    designed = round(LABEL_POINTS * 96 / 72)
    sizes = _label_pixels or range(designed, designed // 2, -1)
    for pixels in sizes:
        for offset in (0, -1, 1, -2, 2, -3, 3):
            text = str(round(heard_hz) + offset)
            if shows(text, pixels):
                if not _label_pixels:
                    _label_pixels.append(pixels)
                return int(text)
            if not _label_pixels and offset == 1:
                break  # calibrating: the size is wrong, not the number
    return None
