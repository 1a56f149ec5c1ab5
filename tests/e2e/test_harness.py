"""The harness proves itself: the tone finder on known signals, and the whole
chain (desktop, tray icon, popup menu, check marks, sound) on a small tray
program of its own."""

import time

import numpy as np
import pytest

from harness.audio import find_tones
from harness.session import SINK_RATE
from harness.settings import designed_with


def synthesise(parts, rate=SINK_RATE):
    """parts: (silence s, tone s, frequency) triples; tones with 3 ms raised-cosine fades."""
    out = []
    for silence, length, frequency in parts:
        out.append(np.zeros(int(silence * rate)))
        t = np.arange(int(length * rate)) / rate
        tone = 12000 * np.sin(2 * np.pi * frequency * t)
        fade = int(0.003 * rate)
        ramp = 0.5 - 0.5 * np.cos(np.pi * np.arange(fade) / fade)
        tone[:fade] *= ramp
        tone[-fade:] *= ramp[::-1]
        out.append(tone)
    out.append(np.zeros(int(0.5 * rate)))
    signal = np.concatenate(out)
    return signal + np.random.default_rng(1).normal(0, 30, len(signal))


@pytest.mark.parametrize("frequency", [100, 6000, 8999, 16000, 26999])
def test_tone_finder_measures_frequency_length_and_onset(frequency):
    tones = find_tones(synthesise([(0.7, 1.0, frequency), (2.0, 0.3, frequency)]))
    assert len(tones) == 2
    assert tones[0].frequency == pytest.approx(frequency, abs=1.0)
    assert tones[0].onset == pytest.approx(0.7, abs=0.005)
    assert tones[0].length == pytest.approx(1.0, abs=0.006)
    assert tones[1].onset - tones[0].onset == pytest.approx(3.0, abs=0.005)
    assert tones[1].length == pytest.approx(0.3, abs=0.006)


def test_tone_finder_hears_nothing_in_silence():
    assert find_tones(synthesise([])) == []


def test_tray_program_is_seen_heard_and_driven(tray_fixture):
    program = tray_fixture
    started = program.start()
    program.wait_for_icon()
    marks = program.checks()
    assert marks == {"sounding": True, "silent": False, "exit": False}

    tones = program.wait_for_tones(2, timeout=15)
    first, second = tones[:2]
    assert first.frequency == pytest.approx(7000, abs=2)
    assert first.length == pytest.approx(1.0, abs=0.05)
    assert 0.9 <= first.onset - program.since(started) <= 4.0
    assert second.onset - first.onset == pytest.approx(3.0, abs=0.12)

    program.choose("silent")
    chosen = program.since(time.monotonic())
    assert program.checks() == {"sounding": False, "silent": True, "exit": False}
    heard = len(program.tones())
    # Silent for one interval and one tone: a tone would have started.
    time.sleep(second.onset - first.onset + first.length)
    later = program.tones()
    assert len(later) == heard and all(t.onset < chosen for t in later)

    program.choose("exit")
    program.wait_for(lambda v: v.count(program.exe) == 0, 10, "the program to end")
    assert program.icon_point() is None


def test_a_menu_choice_made_while_a_tone_plays_is_done_when_it_returns(haminagi):
    """Tones of 5 s every 6 s: the right-click on the icon is handled as a tone
    ends, so the rows are clicked while the next one plays. The click waits for
    that tone; the choice returns only once its menus are gone and the command
    has run."""
    program = haminagi
    program.write_ini(designed_with(HnTime=5, HnInterval=6))
    program.start()
    program.wait_for_icon()
    clicks = []

    clicks.append(program.since(program.choose("menu_version")))
    view = program.view("version-chosen")
    assert view.menus(program.exe) == [] and program.form("バージョン情報", view)
    program.click_to_close("バージョン情報", cls="Button", text="OK")

    clicks.append(program.since(program.choose("power", "power_OFF")))
    assert program.view("off-chosen").menus(program.exe) == []
    assert program.checks("power")["power_OFF"]

    tones = program.tones()
    assert any(t.onset < click < t.end for click in clicks for t in tones), (clicks, tones)
