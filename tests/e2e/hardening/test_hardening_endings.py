"""The ways the system ends the program, and warnings that hold the whole
program: a polite end leaves nothing behind and starts nothing again; while a
warning is up no window of the program takes a click and nothing sounds."""

import time

import pytest

from harness.desktop import InspectorError
from harness.processes import Process
from harness.settings import designed_with
from hardening_tools import (FIELDS, SETTINGS_DIALOG, build, dismiss_boxes, field_texts,
                             message_boxes, wine)

FREQUENCY_WINDOW = "周波数のお知らせ"
REFUSED_START_WARNING = "周波数の設定が正しくありません。設定可能範囲は100～26,999Hzです。"
INTERVAL_WARNING = "鳴動間隔の設定が正しくありません。設定可能範囲は1～10秒です。"


@pytest.fixture(scope="module")
def session_end(session):
    return build("SessionEnd.cpp", session.root / "hardening" / "session_end.exe", "-municode",
                 "-mconsole")


def on_desktop(program, *argv):
    """Runs a Wine command on the program's desktop, as one started there would."""
    width, height = 1024, 768
    process = Process("on-desktop", ["wine", "explorer",
                                     f"/desktop={program.desktop.name},{width}x{height}", *argv],
                      program.session.env, program.artifacts / "on-desktop.log",
                      cwd=str(program.folder))
    program.desktop.launches.append(process)
    return process


def open_the_windows(program):
    """Power on, the frequency window and the settings dialog open, an edit typed."""
    program.write_ini(designed_with(Power=1, FrequencyWindow=1))
    program.start()
    program.wait_for_form(FREQUENCY_WINDOW)
    program.wait_for_icon()
    program.choose("option_SETTEI")
    return program.wait_for_form(SETTINGS_DIALOG)


def running_now(program):
    """How many of the program's processes run; a virtual desktop closes once
    nothing runs on it, and then none does."""
    try:
        return program.running()
    except InspectorError:
        return 0


def assert_ended_silently(program, since, before):
    program.wait_for(lambda v: program.running(v) == 0, 5, "the program to end")
    assert program.icon_point() is None
    time.sleep(4)  # longer than the interval: a program started again would sound
    assert running_now(program) == 0
    assert [t for t in program.tones() if t.onset > since] == []
    assert program.ini.read_bytes() == before


@pytest.mark.parametrize("how", ["taskkill", "logoff"])
def test_polite_end_with_windows_open_ends_at_once(haminagi, session_end, how):
    program = haminagi
    open_the_windows(program)
    before = program.ini.read_bytes()
    main = program.windows(cls="HaminagiForm", text="ハミナギ", visible=False)
    assert len(main) == 1
    since = program.since(time.monotonic())
    if how == "taskkill":
        on_desktop(program, "taskkill", "/im", program.exe)
    else:
        assert wine(program.session, session_end, program.desktop.name, "logoff",
                    main[0].pid) == 0
    assert_ended_silently(program, since, before)


def test_warning_of_a_hidden_read_holds_the_whole_program(haminagi, session_end):
    program = haminagi
    # The first tick reads the settings hidden; the start frequency is refused
    # there, and the values stored after it must survive.
    program.write_ini(designed_with(Power=1, FrequencyWindow=1, HnFrequencyStart="abc",
                                    HnFrequencyEnd=12000, StTime=4, StFrequency=7000))
    program.start()
    view = program.wait_for(lambda v: message_boxes(program, v), 20, "the field's warning")
    box = message_boxes(program, view)[0]
    assert REFUSED_START_WARNING in box.texts()
    since = program.since(time.monotonic())

    # The tray icon opens no menu, the frequency window takes no click and no
    # close, and no tick sounds while the box is up.
    frequency = program.form(FREQUENCY_WINDOW, view)
    assert not frequency.enabled
    program.user.right_click(*program.wait_for_icon())
    time.sleep(1.5)
    assert program.view().menus(program.exe) == []
    program.user.away()
    assert wine(program.session, session_end, program.desktop.name, "close",
                frequency.hwnd) == 0
    program.click_control(frequency, cls="Button")
    hidden = program.windows(cls="HaminagiForm", text=SETTINGS_DIALOG, visible=False)
    assert len(hidden) == 1
    assert wine(program.session, session_end, program.desktop.name, "close", hidden[0].hwnd) == 0
    time.sleep(4)
    view = program.view()
    assert program.form(FREQUENCY_WINDOW, view) is not None
    assert len(program.windows(view, cls="HaminagiForm", text=SETTINGS_DIALOG)) == 1
    assert [t for t in program.tones() if t.onset > since] == []
    program.shot("held-by-the-warning")

    assert dismiss_boxes(program) == [REFUSED_START_WARNING]
    program.wait_for_tones(1, timeout=15)
    assert program.form(FREQUENCY_WINDOW).enabled

    # The dialog opened now holds every stored value; OK keeps them in the file.
    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    assert field_texts(program, dialog) == {"Text6": "1", "Text1": "3", "Text2": "6000",
                                            "Text3": "12000", "Text4": "4", "Text5": "7000"}
    program.click_control(dialog, cls="Button", text="OK")
    program.wait_for(lambda v: not program.form(SETTINGS_DIALOG, v), 10, "the dialog to close")
    stored = program.read_ini()
    assert stored["HaminagiMode"]["HnFrequencyEnd"] == "12000"
    assert stored["SattyuMode"]["StTime"] == "4"
    assert stored["SattyuMode"]["StFrequency"] == "7000"
    assert program.running() == 1


def test_close_of_the_dialog_under_its_own_warning_waits_for_the_warning(haminagi, session_end):
    program = haminagi
    program.write_ini(designed_with(Power=2, HnTime=2, HnInterval=5, StTime=4, StFrequency=7000))
    before = program.ini.read_bytes()
    program.start()
    program.wait_for_icon()
    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    (left, top), _, _ = FIELDS["Text1"]
    program.user.click(dialog.client[0] + program.pixels(left) + 5,
                       dialog.client[1] + program.pixels(top) + 5)
    program.user.key("End")
    program.user.type("5")  # "55": more than 10 seconds is refused
    view = program.wait_for(lambda v: message_boxes(program, v), 10, "the field's warning")
    assert INTERVAL_WARNING in message_boxes(program, view)[0].texts()

    # The system asks the dialog to close while its warning is up: the dialog
    # stays, with its controls, until the warning is answered.
    assert wine(program.session, session_end, program.desktop.name, "close", dialog.hwnd) == 0
    time.sleep(1.5)
    assert program.form(SETTINGS_DIALOG) is not None
    assert dismiss_boxes(program) == [INTERVAL_WARNING]
    dialog = program.form(SETTINGS_DIALOG)
    assert dialog is not None
    assert field_texts(program, dialog)["Text1"] == "1"  # the refused text gives way

    program.click_control(dialog, cls="Button", text="キャンセル")
    program.wait_for(lambda v: not program.form(SETTINGS_DIALOG, v), 10, "the dialog to close")
    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    assert field_texts(program, dialog) == {"Text6": "2", "Text1": "5", "Text2": "6000",
                                            "Text3": "9000", "Text4": "4", "Text5": "7000"}
    assert program.running() == 1
    assert program.ini.read_bytes() == before
