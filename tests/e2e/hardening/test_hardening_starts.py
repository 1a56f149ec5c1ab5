"""Starts that race each other, and a notification area made anew: one
program stays, with one icon, and the icon comes back when the shell asks."""

import time

import pytest

from harness.processes import Process
from harness.session import SCREEN
from harness.settings import designed_with
from hardening_tools import build, dismiss_boxes, message_boxes, tray_icons, wine

ALREADY_RUNNING = "ハミナギは既に起動されています。"
STARTS = 10


@pytest.fixture(scope="module")
def tray_shell(session):
    return build("TrayShell.cpp", session.root / "hardening" / "tray_shell.exe", "-municode",
                 "-mconsole")


def test_ten_starts_at_once_leave_one_program_with_one_icon(haminagi):
    program = haminagi
    program.write_ini(designed_with(Power=2))
    before = program.ini.read_bytes()
    width, height = SCREEN
    desktop = program.desktop
    program.recorder.start()
    for n in range(STARTS):
        desktop.launches.append(Process(
            f"start-{n}", ["wine", "explorer", f"/desktop={desktop.name},{width}x{height}",
                           program.exe], program.session.env, program.artifacts / f"start-{n}.log",
            cwd=str(program.folder)))

    view = program.wait_for(lambda v: len(message_boxes(program, v)) == STARTS - 1, 90,
                            f"{STARTS - 1} warnings")
    assert program.running(view) == STARTS
    # Left up for longer than two ticks: a refused start sounds nothing and
    # makes no window of its own.
    since = program.since(time.monotonic())
    time.sleep(7)
    view = program.view()
    assert len(message_boxes(program, view)) == STARTS - 1
    assert [t for t in program.tones() if t.onset > since] == []
    for caption in ("詳細設定", "周波数のお知らせ"):
        assert program.windows(view, cls="HaminagiForm", text=caption) == []
    program.shot("refused-starts")
    refused = dismiss_boxes(program)
    assert refused == [ALREADY_RUNNING] * (STARTS - 1)
    program.wait_for(lambda v: program.running(v) == 1, 30, "the refused starts to end")
    program.wait_for_icon()
    assert tray_icons(program) == 1
    time.sleep(2)
    assert program.running() == 1 and message_boxes(program, program.view()) == []
    assert program.checks()["option_HAMINAGI"]
    assert program.ini.read_bytes() == before


def test_notification_area_made_anew_gets_the_icon_back(haminagi, tray_shell):
    program = haminagi
    program.write_ini(designed_with(Power=2))
    program.start()
    program.wait_for_icon()
    main = program.windows(cls="HaminagiForm", text="ハミナギ", visible=False)
    assert len(main) == 1

    assert wine(program.session, tray_shell, program.desktop.name, "lose", main[0].hwnd) == 0
    program.wait_for(lambda v: program.icon_point(v) is None, 15, "the icon to go")
    assert wine(program.session, tray_shell, program.desktop.name, "created") == 0
    program.wait_for_icon(15)
    assert tray_icons(program) == 1
    program.checks()

    # Told again while its icon is there, the program does not add a second one.
    assert wine(program.session, tray_shell, program.desktop.name, "created") == 0
    time.sleep(2)
    assert tray_icons(program) == 1
