"""Every window on small and scaled screens: each opens wholly inside the work
area of its screen (the screen without the taskbar), moved no more than that
takes, and laid out smaller where it would not fit at the screen's scale; on
a screen where it fits as designed it opens exactly at its designed or
centred place; after a change of resolution every shown window is inside
the new work area."""

import time

import pytest

from harness import screen
from harness.processes import wait_until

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


# Each window's client area as designed, in twips.
DESIGNED = {SETTINGS_DIALOG: (8250, 6240), VERSION_DIALOG: (4290, 1575),
            FREQUENCY_WINDOW: (3870, 1065), "spray": (1935, 1260)}
BUTTONS = {SETTINGS_DIALOG: ["OK", "キャンセル", "適用 (&A)"], VERSION_DIALOG: ["OK"],
           FREQUENCY_WINDOW: ["閉じる (&E)"], "spray": []}


def _inside(rect, outer):
    return (outer[0] <= rect[0] and outer[1] <= rect[1] and rect[2] <= outer[2]
            and rect[3] <= outer[3])


def assert_fits_the_work_area(program, name, window):
    """The whole window lies inside the work area, clear of the taskbar, with
    every control inside its client area; its buttons can be clicked."""
    work = window.work_area
    taskbar = program.view().tray().rect
    width, height = program.desktop.size
    left, top, right, bottom = window.rect
    assert 0 <= work[0] and 0 <= work[1] and work[2] <= width and work[3] <= height, work
    assert _inside(window.rect, work), (name, window.rect, work)
    assert bottom <= taskbar[1] or top >= taskbar[3], (name, window.rect, taskbar)
    for child in window.children:
        if child["visible"]:
            assert _inside(child["rect"], window.client), (name, child)
    for text in BUTTONS[name]:
        assert _inside(window.child(cls="Button", text=text)["rect"], work), (name, text)


@pytest.mark.parametrize("haminagi_on_desktop", [
    (640, 480, 96), (800, 600, 96), (1366, 768, 120), (1366, 768, 192), (1920, 1080, 192),
    (1280, 1024, 288),
], indirect=True, ids=["640x480", "800x600", "1366x768-125%", "1366x768-200%", "1920x1080-200%",
                       "1280x1024-300%"])
def test_every_window_fits_the_work_area_at_the_largest_scale_it_can(haminagi_on_desktop):
    """A window that fits at the screen's scale is laid out at it; one that
    would not is laid out smaller, as large as it still fits: less than one
    dot per inch more (a 1440th of the designed twips, in pixels) is left over."""
    program = haminagi_on_desktop
    program.write_ini(designed_with(Power=2))
    program.start()
    program.wait_for_icon()
    for name in WINDOWS:
        window = open_window(program, name)
        assert_fits_the_work_area(program, name, window)
        work_width = window.work_area[2] - window.work_area[0]
        work_height = window.work_area[3] - window.work_area[1]
        left, top, right, bottom = window.client
        designed = DESIGNED[name]
        frame = (window.rect[2] - window.rect[0] - (right - left),
                 window.rect[3] - window.rect[1] - (bottom - top))
        at_scale = tuple(program.pixels(t) for t in designed)
        if all(size + f <= room for size, f, room in zip(at_scale, frame,
                                                         (work_width, work_height))):
            assert (right - left, bottom - top) == at_scale, name
        else:
            assert right - left < at_scale[0] and bottom - top < at_scale[1], name
            step = [t / 1440 + 1 for t in designed]
            assert (work_width - (window.rect[2] - window.rect[0]) < step[0]
                    or work_height - (window.rect[3] - window.rect[1]) < step[1]), \
                (name, window.rect, window.work_area)
        program.user.away()
        program.shot(name)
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
        program.user.away()
        program.shot(name)
        close_window(program, name, window)


# How long the screen stays the same before the test glances at it: longer
# than the program goes on looking for the new work area after a change of
# resolution (3 s), so that the glance, which starts a program, cannot hand
# it a fresh work area while it still looks.
STILL_S = 4.0


def glance_after_the_screen_is_still(program, label):
    """Waits until the display has not changed for STILL_S, watching only its
    pixels (asking Wine for the window list would itself hand the program a
    fresh work area), then lists the windows once, as a user glances."""
    pictures = program.artifacts / "still"
    pictures.mkdir(exist_ok=True)
    last, since = None, time.monotonic()

    def still():
        nonlocal last, since
        now = screen.screenshot(program.session.env, pictures / f"{label}.png")
        if last is None or now.shape != last.shape or (now != last).any():
            last, since = now, time.monotonic()
        return time.monotonic() - since >= STILL_S

    wait_until(still, 30, interval=0.2, what="the screen to stay the same")
    program.shot(label)
    return program.view(label)


@pytest.mark.parametrize("haminagi_on_desktop, smaller", [
    ((1024, 768, 96), (640, 480)), ((1280, 1024, 192), (1024, 768)),
    ((1280, 1024, 288), (800, 600)),
], indirect=["haminagi_on_desktop"], ids=["1024x768-to-640x480", "200%-1280x1024-to-1024x768",
                                          "300%-1280x1024-to-800x600"])
def test_after_a_change_of_resolution_every_shown_window_fits_the_new_work_area(
        haminagi_on_desktop, smaller):
    """With every window open, the screen is made smaller and nothing else
    happens: each window ends inside the new work area, laid out smaller
    where it no longer fits at the screen's scale. Made as large as before,
    each is laid out at the scale it opens at again."""
    program = haminagi_on_desktop
    before = program.desktop.size
    program.write_ini(designed_with(Power=2))
    program.start()
    program.wait_for_icon()
    opened = {}
    for name in WINDOWS:
        window = open_window(program, name)
        left, top, right, bottom = window.client
        opened[name] = (right - left, bottom - top)
    program.user.away()

    program.desktop.change_resolution(*smaller)
    view = glance_after_the_screen_is_still(program, "smaller")
    for name in WINDOWS:
        window = _shown(program, name, view)
        assert window.work_area[2] <= smaller[0] and window.work_area[3] <= smaller[1], \
            (name, window.work_area)
        assert_fits_the_work_area(program, name, window)

    program.desktop.change_resolution(*before)
    view = glance_after_the_screen_is_still(program, "as-before")
    for name in WINDOWS:
        window = _shown(program, name, view)
        assert_fits_the_work_area(program, name, window)
        left, top, right, bottom = window.client
        assert (right - left, bottom - top) == opened[name], name


def _shown(program, name, view):
    return spray_window(program, view) if name == "spray" else program.form(name, view)
