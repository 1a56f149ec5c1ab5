"""Coil mode as heard: the first start without a settings file, the tone cycle,
the power switch, and the frequency window showing the tone last heard."""

import statistics
import time

from harness import expect
from harness.audio import fade_in_s, peak_frequency, quiet_between, sounding_stretches
from harness.processes import wait_until
from harness.settings import designed_with

FREQUENCY_WINDOW = "周波数のお知らせ"


def test_first_start_sounds_a_tone_every_interval_and_shows_its_frequency(haminagi):
    program = haminagi
    assert not program.ini.exists()
    launched = program.since(program.start())
    program.wait_for_icon()
    icon_seen = program.since(time.monotonic())

    tones = program.wait_for_tones(3, timeout=20)
    first = tones[0]
    # The timer starts in the start-up before the icon is added: one second
    # after it, so after the launch plus a second and no later than a second
    # after the icon was seen.
    assert launched + 1.0 - expect.ACTION_EARLY_S <= first.onset
    assert first.onset <= icon_seen + 1.0 + expect.ACTION_LATE_S
    for earlier, later in zip(tones, tones[1:]):
        assert later.onset - earlier.onset == expect.approx_spacing(3.0)
    for tone in tones:
        assert tone.length == expect.approx_length(1.0)
        assert expect.in_range(tone.frequency, 6000, 8999), tone

    marks = program.checks("power")
    program.keep_menus_for_docs("tray-menu.png")
    assert marks["power_ON"] and not marks["power_OFF"]
    assert marks["option_HAMINAGI"] and not marks["option_SPRAY"]
    assert not marks["oshirase"]

    program.choose("oshirase")
    window = program.wait_for_form(FREQUENCY_WINDOW)

    def label_read():
        """(when, what the label shows, scores), once the window has painted it: a
        window shown as a tone starts, or on a first start that still loads its
        fonts, paints a moment later."""
        _, image = program.shot("frequency-window")
        shot_at = program.recorder.now()
        heard = [t for t in program.tones() if t.end < shot_at]
        candidates = {str(round(t.frequency)) for t in heard} | {"-----"}
        shown, scores = program.read_label(image, window, 2040, 240, 3000, candidates,
                                           points=15.75)
        return (shot_at, heard, shown, scores) if scores[shown] < float("inf") else None

    shot_at, heard, shown, scores = wait_until(label_read, 10, interval=0.3,
                                               what="the frequency label drawn")
    # The label changes when a tone ends; a tone ending right at the screenshot
    # may or may not be on it yet.
    expected = {str(round(heard[-1].frequency))}
    if shot_at - heard[-1].end < 0.3:
        expected.add(str(round(heard[-2].frequency)))
    assert shown in expected, scores
    assert scores[shown] < 2.0, scores
    program.keep_for_docs(window.rect, "frequency-window.png")
    assert program.checks()["oshirase"]


def test_power_off_silences_and_on_resumes_one_interval_later(haminagi):
    program = haminagi
    program.start()
    program.wait_for_tones(1, timeout=20)

    off = program.since(program.choose("power", "power_OFF"))
    marks = program.checks("power")
    assert marks["power_OFF"] and not marks["power_ON"] and marks["option_HAMINAGI"]
    time.sleep(max(0.0, off + 4.0 - program.recorder.now()))
    assert [t for t in program.tones() if t.onset > off + expect.ACTION_EARLY_S] == []

    on = program.since(program.choose("power", "power_ON"))
    tones = [t for t in program.wait_for_tones(len(program.tones()) + 2, timeout=15)
             if t.onset > on]
    assert len(tones) >= 2
    # A tone has played, so the timer's period is the interval: the first tone
    # after ON comes one interval later, not one second later.
    assert expect.due_after(on, 3.0, tones[0].onset), (on, tones[0])
    assert tones[1].onset - tones[0].onset == expect.approx_spacing(3.0)
    assert program.checks("power")["power_ON"]


# The program's tones fade in over 5 ms; rising from 1 % to 99 % takes 0.87 of
# that. A stream started again after it ran dry loses its first samples, and
# a fade-in that loses them is shorter and starts with a click.
WHOLE_FADE_IN_S = 0.87 * 0.005
FADE_IN_LOST_AT_MOST_S = 0.0003


def test_tones_as_long_as_their_interval_follow_one_another_each_whole(haminagi):
    # The sound device is kept open from one tone to the next and each tone is
    # queued behind the one before: no break between them, and each still
    # sounds its whole length, fade-in included, at a frequency of its own,
    # one every second. The first tone starts a new stream, with a silent
    # lead, so the quiet after it may be longer. A tick that a busy machine
    # holds up past the end of the tone before also finds the stream run dry
    # and starts with the lead: a break of some 25 ms that the program cannot
    # help. So the gaps after the first are held to the limit by their median:
    # a program that breaks every run of tones (silence before each tone, the
    # device closed after each, each waited to its end) breaks most of them.
    program = haminagi
    program.write_ini(designed_with(HnTime=1, HnInterval=1))
    program.start()
    rate = program.recorder.rate

    def whole_tones():
        samples = program.recorder.samples_so_far()
        # The last one may still be sounding.
        return samples, sounding_stretches(samples, rate)[:-1]

    samples, tones = wait_until(lambda: (found := whole_tones()) and len(found[1]) >= 7 and found,
                                30, interval=0.25, what="7 tones back to back")
    for earlier, later in zip(tones, tones[1:]):
        assert later[0] - earlier[0] == expect.approx_spacing(1.0), (earlier, later)
    gaps = quiet_between(tones)
    assert statistics.median(gaps[1:]) <= expect.BACK_TO_BACK_GAP_S, [round(g * 1000, 2)
                                                                      for g in gaps]
    frequencies = []
    for start, end in tones:
        assert end - start == expect.approx_length(1.0), (start, end)
        assert fade_in_s(samples, start, rate) >= WHOLE_FADE_IN_S - FADE_IN_LOST_AT_MOST_S, start
        frequencies.append(peak_frequency(samples[int((start + 0.2) * rate):int((end - 0.2) * rate)],
                                          rate))
        assert expect.in_range(frequencies[-1], 6000, 8999), frequencies
    assert len({round(f) for f in frequencies}) > 1, frequencies
