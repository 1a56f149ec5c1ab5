"""Every window on small and scaled screens: each opens wholly inside the work
area of its screen (the screen without the taskbar), moved no more than that
takes; on a screen where it fits as designed it opens exactly at its designed
or centred place."""

import pytest

from harness.settings import designed_with
from test_spray_mode import spray_window

SETTINGS_DIALOG = "詳細設定"
VERSION_DIALOG = "バージョン情報"
FREQUENCY_WINDOW = "周波数のお知らせ"


def open_window(program, name):
    """Opens a window from the menu; returns it as the inspector sees it."""
    if name == "spray":
        program.choose("option_SPRAY")
        view = program.wait_for(lambda v: spray_window(program, v), 15, "the spray window")
        return spray_window(program, view)
    command = {SETTINGS_DIALOG: "option_SETTEI", VERSION_DIALOG: "menu_version",
               FREQUENCY_WINDOW: "oshirase"}[name]
    program.choose(command)
    return program.wait_for_form(name)


def close_window(program, name, window):
    button = {SETTINGS_DIALOG: "キャンセル", VERSION_DIALOG: "OK",
              FREQUENCY_WINDOW: "閉じる (&E)"}.get(name)
    if button:
        program.click_control(window, cls="Button", text=button)
        program.wait_for(lambda v: not program.form(name, v), 10, f"{name} to close")


WINDOWS = [SETTINGS_DIALOG, VERSION_DIALOG, FREQUENCY_WINDOW, "spray"]


@pytest.mark.parametrize("haminagi_on_desktop", [
    (640, 480, 96), (800, 600, 96), (1366, 768, 120), (1920, 1080, 192),
], indirect=True, ids=["640x480", "800x600", "1366x768-125%", "1920x1080-200%"])
def test_every_window_opens_inside_the_work_area(haminagi_on_desktop):
    program = haminagi_on_desktop
    program.write_ini(designed_with(Power=2))
    program.start()
    program.wait_for_icon()
    width, height = program.desktop.size
    for name in WINDOWS:
        window = open_window(program, name)
        work = window.work_area
        taskbar = program.view().tray().rect
        left, top, right, bottom = window.rect
        assert 0 <= work[0] and 0 <= work[1] and work[2] <= width and work[3] <= height, work
        assert work[0] <= left and work[1] <= top, (name, window.rect, work)
        if right - left <= work[2] - work[0] and bottom - top <= work[3] - work[1]:
            assert right <= work[2] and bottom <= work[3], (name, window.rect, work)
            assert bottom <= taskbar[1] or top >= taskbar[3], (name, window.rect, taskbar)
        else:
            assert top == work[1], "a window taller than the screen keeps its title bar on it"
        program.shot(name or "spray")
        close_window(program, name, window)


def test_where_every_window_fits_it_opens_at_its_designed_place(haminagi):
    program = haminagi
    program.write_ini(designed_with(Power=2))
    program.start()
    program.wait_for_icon()
    designed = {SETTINGS_DIALOG: (2655, 1920), VERSION_DIALOG: (4965, 3285)}
    for name in WINDOWS:
        window = open_window(program, name)
        if name in designed:
            assert window.client[:2] == tuple(program.pixels(t) for t in designed[name]), name
        else:
            work = window.work_area
            left, top, right, bottom = window.rect
            assert left == work[0] + (work[2] - work[0] - (right - left)) // 2, name
            assert top == work[1] + (work[3] - work[1] - (bottom - top)) // 2, name
        close_window(program, name, window)
