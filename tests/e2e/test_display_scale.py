"""The program on screens scaled to 150 %, 175 % and 200 %: a right-click on the icon
opens the menu and its commands work, and every window is laid out at the
screen's scale, nothing of it cut off."""

from pathlib import Path

import numpy as np
import pytest

from harness import screen
from harness.settings import designed_with

SETTINGS_DIALOG = "詳細設定"
FREQUENCY_WINDOW = "周波数のお知らせ"
VERSION_DIALOG = "バージョン情報"
SPRAY_CAPTION = "プシュゥ～～～"
# The spray can's picture, in window twips.
PICTURE = (720, 240, 720 + 660, 240 + 570)
RAYS_END = 960  # the mist's rays run from the left up to here
SPRAY_CAN = Path(__file__).parents[2] / "resources" / "spray_can.bmp"


@pytest.mark.parametrize("haminagi_at", [144, 192], indirect=True, ids=["150%", "200%"])
def test_right_click_opens_the_menu_and_its_commands_work(haminagi_at):
    program = haminagi_at
    program.write_ini(designed_with(Power=2))
    program.start()
    marks = program.checks("power")
    assert marks["power_OFF"] and not marks["power_ON"]

    program.choose("menu_version")
    program.wait_for_form(VERSION_DIALOG)
    program.choose("power", "power_ON")
    program.wait_for_tones(1, timeout=20)

    program.choose("menu_exit")
    program.wait_for(lambda v: v.count(program.exe) == 0, 15, "the program to end")
    assert program.read_ini()["MenuCheck"]["Power"] == "1"


def _ink_height(pixels):
    """How many rows the ink spans from its first row to its last."""
    ink = np.abs(pixels - screen._mode_colour(pixels)).sum(axis=-1) > 60
    rows = np.nonzero(ink.any(axis=1))[0]
    return rows[-1] - rows[0] + 1 if len(rows) else 0


def _inside(rect, outer):
    return (outer[0] <= rect[0] and outer[1] <= rect[1] and rect[2] <= outer[2]
            and rect[3] <= outer[3])


def _laid_out_at_scale(program, window, designed_twips):
    """The window's client area is its designed size at the screen's scale, and
    every control lies wholly inside it."""
    left, top, right, bottom = window.client
    width, height = designed_twips
    assert (right - left, bottom - top) == (program.pixels(width), program.pixels(height)), window
    for child in window.children:
        if child["visible"]:
            assert _inside(child["rect"], window.client), (window.text, child)


@pytest.mark.parametrize("haminagi_at", [168, 192], indirect=True, ids=["175%", "200%"])
def test_every_window_at_175_and_200_percent(haminagi_at):
    program = haminagi_at
    program.write_ini(designed_with(StTime=1))
    program.start()
    program.wait_for_tones(1, timeout=20)

    marks = program.checks("power")
    assert marks["power_ON"] and marks["option_HAMINAGI"]

    program.choose("oshirase")
    window = program.wait_for_form(FREQUENCY_WINDOW)
    _laid_out_at_scale(program, window, (3870, 1065))
    program.shot("frequency-window")

    program.choose("menu_version")
    dialog = program.wait_for_form(VERSION_DIALOG)
    _laid_out_at_scale(program, dialog, (4290, 1575))
    program.shot("version-dialog")
    program.click_to_close(VERSION_DIALOG, cls="Button", text="OK")

    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    _laid_out_at_scale(program, dialog, (8250, 6240))
    program.settled_shot("settings-dialog")
    if program.session.dpi == 192:
        program.keep_for_docs(dialog.rect, "settings-dialog-200.png")
    program.click_to_close(SETTINGS_DIALOG, cls="Button", text="キャンセル")

    program.choose("option_SPRAY")
    view = program.wait_for(lambda v: program.windows(v, cls="HaminagiForm", text="",
                                                      visible=True), 15, "the spray window")
    window = program.windows(view, cls="HaminagiForm", text="", visible=True)[0]
    _laid_out_at_scale(program, window, (1935, 1260))
    # The can is drawn as much higher than its picture's pixels as the screen
    # is scaled; right of the mist's rays nothing else is drawn there.
    _, image = program.shot("spray-at-rest")
    left, top = window.client[:2]
    area = (left + program.pixels(RAYS_END), top + program.pixels(PICTURE[1]),
            left + program.pixels(PICTURE[2]), top + program.pixels(PICTURE[3]))
    drawn = _ink_height(screen.region(image, area))
    scale = program.session.dpi / 96
    assert abs(drawn - scale * _ink_height(screen.load(SPRAY_CAN))) <= 2, drawn
    x = window.client[0] + program.pixels((PICTURE[0] + PICTURE[2]) // 2)
    y = window.client[1] + program.pixels((PICTURE[1] + PICTURE[3]) // 2)
    program.user.press(x, y)
    try:
        program.wait_for(lambda v: program.windows(v, text=SPRAY_CAPTION, visible=True), 10,
                         "the spray caption")
        program.shot("spray-window")
    finally:
        program.user.release()
