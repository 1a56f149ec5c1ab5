"""The program's life as the user sees it: the exit command saves the menu
states and the next start restores them; a second start is refused while the
first goes on; a dialog exists once however often it is asked for."""

import time

from harness import expect

SPRAY_CAPTION_AT_REST = ""  # the spray window has a caption only while pressed
FREQUENCY_WINDOW = "周波数のお知らせ"
VERSION_DIALOG = "バージョン情報"
ALREADY_RUNNING = "ハミナギは既に起動されています。"


def spray_window(program, view):
    return [w for w in program.windows(view, cls="HaminagiForm", visible=True)
            if w.text == SPRAY_CAPTION_AT_REST]


def test_exit_saves_the_menu_states_and_the_next_start_restores_them(haminagi):
    program = haminagi
    program.start()
    program.wait_for_icon()
    program.choose("option_SPRAY")
    program.wait_for(lambda v: spray_window(program, v), 15, "the spray window")
    program.choose("oshirase")
    program.wait_for_form(FREQUENCY_WINDOW)

    program.choose("menu_exit")
    program.wait_for(lambda v: v.count(program.exe) == 0, 15, "the program to end")
    assert program.icon_point() is None
    saved = program.read_ini()["MenuCheck"]
    assert saved == {"ModeSelect": "2", "Power": "2", "FrequencyWindow": "1"}

    restarted = program.since(program.start())
    view = program.wait_for(lambda v: spray_window(program, v) and program.form(
        FREQUENCY_WINDOW, v), 20, "the restored windows")
    assert program.running(view) == 1
    program.wait_for_icon()
    marks = program.checks("power")
    assert marks["option_SPRAY"] and not marks["option_HAMINAGI"]
    assert marks["power_OFF"] and not marks["power_ON"]
    assert marks["oshirase"]
    time.sleep(max(0.0, restarted + 4.0 - program.recorder.now()))
    assert [t for t in program.tones() if t.onset > restarted] == []


def test_second_start_is_refused_and_the_first_keeps_sounding(haminagi):
    program = haminagi
    program.start()
    program.wait_for_tones(1, timeout=20)
    first_owner = {w.pid for w in program.windows(cls="HaminagiForm")}

    program.start()
    view = program.wait_for(lambda v: program.windows(v, cls="#32770", visible=True), 20,
                            "the warning box")
    assert program.running(view) == 2
    box = program.windows(view, cls="#32770", visible=True)[0]
    assert box.text == "ハミナギ"
    assert ALREADY_RUNNING in box.texts()
    assert any(c["class"].lower() == "static" and c["style"] & 0x1F == 3  # SS_ICON
               for c in box.children)
    assert [c["text"] for c in box.children if c["class"].lower() == "button"] == ["OK"]
    assert box.pid not in first_owner
    program.shot("already-running")

    program.click_control(box, cls="Button", text="OK")
    view = program.wait_for(lambda v: program.running(v) == 1, 15, "the second process to end")
    assert program.windows(view, cls="#32770", visible=True) == []
    assert {w.pid for w in program.windows(view, cls="HaminagiForm")} == first_owner

    tones = program.wait_for_tones(len(program.tones()) + 2, timeout=15)
    for earlier, later in zip(tones, tones[1:]):
        assert later.onset - earlier.onset == expect.approx_spacing(3.0)
    assert program.icon_point() is not None


def test_version_dialog_opens_once_however_often_it_is_chosen(haminagi):
    program = haminagi
    program.start()
    program.wait_for_icon()
    program.choose("power", "power_OFF")
    for _ in range(3):
        program.choose("menu_version")
        program.wait_for_form(VERSION_DIALOG)
    # Each choice was handled before choose returned: a second dialog would be up.
    view = program.view()
    dialogs = program.windows(view, text=VERSION_DIALOG)
    assert len(dialogs) == 1 and dialogs[0].visible
    dialog = dialogs[0]
    program.shot("version-dialog")
    program.keep_for_docs(dialog.rect, "version-dialog.png")

    program.click_control(dialog, cls="Button", text="OK")
    program.wait_for(lambda v: not program.windows(v, text=VERSION_DIALOG), 10,
                     "the dialog to close")
