"""Spray mode as seen and heard: the window opens and the power goes off; a press
shows the mist and the hiss caption; the release plays one burst of the set
length, from the coil range or at the fixed frequency as set."""

import pytest

from harness import expect, screen
from harness.controls import control_at
from harness.settings import designed_with

SPRAY_CAPTION = "プシュゥ～～～"
PICTURE_CENTRE_TWIPS = (720 + 660 // 2, 240 + 570 // 2)
# Where the three rays run, in client pixels (window twips 480..960 by 120..600).
MIST = (30, 6, 66, 42)


def spray_window(program, view):
    found = [w for w in program.windows(view, cls="HaminagiForm", visible=True)
             if w.text in ("", SPRAY_CAPTION) and w.style & 0x00C00000]  # WS_CAPTION
    return found[0] if found else None


def mist_pixels(program, window, label):
    _, image = program.shot(label)
    left, top = window.client[:2]
    return screen.grey_pixels(image, (left + MIST[0], top + MIST[1], left + MIST[2],
                                      top + MIST[3]))


@pytest.mark.parametrize("frequency_mode, fixed, low, high", [
    ("1", 16000, 6000, 8999),   # the coil-mode range; the fixed value is not used
    ("2", 16000, 16000, 16000),  # the fixed frequency
], ids=["coil-range", "fixed-frequency"])
def test_press_shows_the_mist_and_release_plays_one_burst(haminagi, frequency_mode, fixed, low,
                                                          high):
    program = haminagi
    program.write_ini(designed_with(StTime=2, StFrequencyMode=frequency_mode, StFrequency=fixed))
    program.start()
    program.wait_for_icon()

    switched = program.since(program.choose("option_SPRAY"))
    view = program.wait_for(lambda v: spray_window(program, v), 15, "the spray window")
    window = spray_window(program, view)
    marks = program.checks("power")
    assert marks["option_SPRAY"] and not marks["option_HAMINAGI"]
    assert marks["power_OFF"] and not marks["power_ON"]
    assert mist_pixels(program, window, "before-press") == 0

    x, y = (window.client[0] + PICTURE_CENTRE_TWIPS[0] // 15,
            window.client[1] + PICTURE_CENTRE_TWIPS[1] // 15)
    heard = len(program.tones())  # before the burst, which starts as the button is released
    program.user.press(x, y)
    try:
        view = program.wait_for(lambda v: (w := spray_window(program, v)) and
                                w.text == SPRAY_CAPTION, 10, "the spray caption")
        assert mist_pixels(program, window, "pressed") > 40
        program.keep_for_docs(window.rect, "spray-window.png")
        assert [t for t in program.tones() if t.onset > switched] == []
    finally:
        program.user.release()
    released = program.recorder.now()

    tones = [t for t in program.wait_for_tones(heard + 1, timeout=15) if t.onset > switched]
    assert len(tones) == 1
    burst = tones[0]
    assert expect.due_after(released, 0.0, burst.onset), (released, burst)
    assert burst.length == expect.approx_length(2.0)
    assert expect.in_range(burst.frequency, low, high), burst

    view = program.wait_for(lambda v: (w := spray_window(program, v)) and w.text == "", 10,
                            "the caption to clear")
    assert mist_pixels(program, window, "after-burst") == 0
    assert [t for t in program.tones() if t.onset > switched] == [burst]


def test_a_press_after_a_field_warning_in_the_settings_dialog_plays_one_burst(haminagi):
    program = haminagi
    program.write_ini(designed_with(ModeSelect=2, Power=2, StTime=1))
    program.start()
    view = program.wait_for(lambda v: spray_window(program, v), 20, "the spray window")
    window = spray_window(program, view)

    program.choose("option_SETTEI")
    dialog = program.wait_for_form("詳細設定")
    field = control_at(dialog, "Edit", (1800, 960))  # the interval, "3"
    program.user.click(field["rect"][2] - 3, (field["rect"][1] + field["rect"][3]) // 2)
    program.user.key("End")
    program.user.type("5")  # "35" is refused
    view = program.wait_for(lambda v: program.windows(v, cls="#32770", visible=True), 10,
                            "the warning")
    program.click_control(program.windows(view, cls="#32770", visible=True)[0], cls="Button",
                          text="OK")
    program.wait_for(lambda v: not program.windows(v, cls="#32770", visible=True), 10,
                     "the warning to close")

    # The dialog, which lies over the can, is closed as the user would.
    program.click_control(program.form("詳細設定"), cls="Button", text="キャンセル")
    program.wait_for(lambda v: not program.windows(v, text="詳細設定", visible=True), 10,
                     "the dialog to close")
    program.shot("answered")
    answered = program.recorder.now()
    heard = len(program.tones())
    program.user.click(window.client[0] + PICTURE_CENTRE_TWIPS[0] // 15,
                       window.client[1] + PICTURE_CENTRE_TWIPS[1] // 15)
    tones = [t for t in program.wait_for_tones(heard + 1, timeout=15) if t.onset > answered]
    assert len(tones) == 1, tones
    assert tones[0].length == expect.approx_length(1.0)
    program.wait_for(lambda v: (w := spray_window(program, v)) and w.text == "", 10,
                     "the caption to clear")
    assert [t for t in program.tones() if t.onset > answered] == tones
