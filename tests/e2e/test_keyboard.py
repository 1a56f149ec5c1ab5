"""Every window by the keyboard alone, once it has the focus (a click on its title
bar): Enter presses the push button that has the focus, the arrows in the option
pair choose, Tab reaches the version dialog's link and Enter or Space opens it
once, Space or Enter held on the spray can is one press: the mist while the key
is down, one burst on its release."""

import time

import pytest

from harness import screen
from harness.controls import control_at
from harness.processes import wait_until
from harness.settings import designed_with
from test_spray_mode import SPRAY_CAPTION, mist_pixels, spray_window

SETTINGS_DIALOG = "詳細設定"
VERSION_DIALOG = "バージョン情報"
FREQUENCY_WINDOW = "周波数のお知らせ"
TABS_TO_THE_FIRST_OPTION = ["Tab"] * 9  # from OK through the fields and the presets
TEXT5_TWIPS = (3960, 3720)
FREQUENCY_FIELDS_TWIPS = ((1800, 1320), (3360, 1320))  # the coil range's two ends
OPTIONS = ("蚊取り線香モードの設定を使う", "周波数を次の値に固定する")
PART_CLASS = "HaminagiFormPart"


def focus_title_bar(program, window):
    """Clicks the window's title bar and waits until the window is active, with
    one of its controls focused, so that the keys typed next reach it."""
    left, top, right, _ = window.rect
    program.user.click((left + right) // 2, top + (window.client[1] - top) // 2)
    program.wait_for(lambda v: any(w.hwnd == window.hwnd and w.focus for w in v.windows), 10,
                     "the window to take the focus")


def wait_for_focus(program, caption, hwnd, what):
    """The window with this caption once the control hwnd has the focus."""
    return program.wait_for(lambda v: (w := program.form(caption, v)) and w.focus == hwnd, 10,
                            what)


def keys_moving_focus(program, caption, keys):
    """Presses each key once the one before it has moved the window's focus."""
    for key in keys:
        before = program.form(caption).focus
        program.user.key(key)
        program.wait_for(lambda v: (w := program.form(caption, v)) and w.focus != before, 10,
                         f"{key} to move the focus")


def option_pair(program):
    dialog = program.form(SETTINGS_DIALOG)
    return dialog, [dialog.child(cls="Button", text=t) for t in OPTIONS]


def check_option_pair(program, keys, chosen):
    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    focus_title_bar(program, dialog)
    program.user.key(*TABS_TO_THE_FIRST_OPTION)
    _, (coil, fixed) = option_pair(program)
    wait_for_focus(program, SETTINGS_DIALOG, coil["hwnd"], "Tab to reach the first option")
    keys_moving_focus(program, SETTINGS_DIALOG, keys)
    dialog, options = option_pair(program)
    focused = options[chosen]
    assert dialog.focus == focused["hwnd"]
    assert [o["checked"] for o in options] == [int(i == chosen) for i in range(2)]
    # The fixed frequency takes input exactly when it is chosen.
    assert control_at(dialog, "Edit", TEXT5_TWIPS)["enabled"] == (chosen == 1)
    program.click_control(dialog, cls="Button", text="OK")
    program.wait_for(lambda v: not program.form(SETTINGS_DIALOG, v), 10, "the dialog to close")
    assert program.read_ini()["SattyuMode"]["StFrequencyMode"] == str(chosen + 1)


@pytest.fixture
def browser(haminagi):
    """The shell's web browser replaced by a script that writes down each address
    it is asked to open."""
    program = haminagi
    opened = program.artifacts / "opened.txt"
    script = program.artifacts / "browser.sh"
    script.write_text(f'#!/bin/sh\necho "$1" >> "{opened}"\n')
    script.chmod(0o755)
    key = "HKCU\\Software\\Wine\\WineBrowser"

    def reg(*args):
        program.session._wine("reg", ["wine", "reg", *args], 60)

    reg("add", key, "/v", "Browsers", "/d", str(script), "/f")
    try:
        yield opened
    finally:
        reg("delete", key, "/v", "Browsers", "/f")


def check_link(program, opened, key):
    program.choose("menu_version")
    dialog = program.wait_for_form(VERSION_DIALOG)
    focus_title_bar(program, dialog)
    link = dialog.child(cls=PART_CLASS)
    assert dialog.focus != link["hwnd"], "the dialog opens with the focus on OK"
    _, before = program.shot("link-unfocused")
    program.user.key("Tab")
    dialog = program.wait_for(lambda v: (d := program.form(VERSION_DIALOG, v)) and
                              d.focus == link["hwnd"], 10, "the focus on the link")

    def focus_rectangle():
        """What changed in the link's box once the focus rectangle is drawn there."""
        _, after = program.shot("link-focused")
        changed = screen.region(abs(after - before).sum(axis=-1) > 60, link["rect"])
        drawn = changed[0].any() and changed[-1].any() and changed[:, 0].any()
        return (changed,) if drawn else None

    (changed,) = wait_until(focus_rectangle, program.patience(), what="the focus rectangle")
    assert not changed[2:-2, 2:-2].any(), "the link's text is drawn as before"
    pressed = time.monotonic()
    program.user.key(key)
    wait_until(lambda: opened.exists() and opened.read_text().strip(), program.patience(),
               what="the shell to be asked for the address")
    # A second call, from the key's release or a repeat, would take as long.
    time.sleep(max(1.0, 2 * (time.monotonic() - pressed)))
    assert opened.read_text().split() == [program.form(VERSION_DIALOG).child(
        cls=PART_CLASS)["text"]], "one shell call for the link's address"
    assert program.form(VERSION_DIALOG), "the dialog stays open"


def check_spray_key(program, key):
    switched = program.since(program.choose("option_SPRAY"))
    view = program.wait_for(lambda v: spray_window(program, v), 15, "the spray window")
    window = spray_window(program, view)
    focus_title_bar(program, window)
    can = window.child(cls=PART_CLASS)
    assert program.view().one(exe=program.exe, text="", cls="HaminagiForm", visible=True
                              ).focus == can["hwnd"], "the can has the focus"
    heard = len(program.tones())  # before the burst, which starts as the key is let go
    program.user.key_down(key)
    try:
        program.wait_for(lambda v: (w := spray_window(program, v)) and w.text == SPRAY_CAPTION,
                         10, "the spray caption")
        assert mist_pixels(program, window, "key-down") > 40
        time.sleep(1.5)  # long enough for the key to repeat
        assert [t for t in program.tones() if t.onset > switched] == []
    finally:
        program.user.key_up(key)
    program.wait_for_tones(heard + 1, timeout=15)
    program.wait_for(lambda v: (w := spray_window(program, v)) and w.text == "", 10,
                     "the caption to clear")
    # A second burst, from a press that repeated, would follow the first at once.
    burst = program.tones()[heard]
    time.sleep(max(0.0, burst.end + 2 * program.tone_length() - program.recorder.now()))
    assert len([t for t in program.tones() if t.onset > switched]) == 1, "one burst per press"
    assert mist_pixels(program, window, "after-burst") == 0


def frequency_range(dialog):
    return tuple(control_at(dialog, "Edit", at)["text"].replace(",", "")
                 for at in FREQUENCY_FIELDS_TWIPS)


def check_enter(program, command, caption, keys, button, pressed):
    program.choose(command)
    window = program.wait_for_form(caption)
    focus_title_bar(program, window)
    focused = program.form(caption).child(cls="Button", text=button)
    if keys:
        program.user.key(*keys)
    wait_for_focus(program, caption, focused["hwnd"], f"the focus on {button}")
    program.user.key("Return")
    if pressed == "closes":
        program.wait_for(lambda v: not program.form(caption, v), 10, f"{caption} to close")
    else:
        program.wait_for(lambda v: (w := program.form(caption, v)) and frequency_range(w) == pressed,
                         10, f"the range {pressed}")
        assert program.form(caption).focus == focused["hwnd"], "the focus stays on the button"


def started(program, **changes):
    """The program started from the designed settings with these changes, its icon shown."""
    program.write_ini(designed_with(**changes))
    program.start()
    program.wait_for_icon()


@pytest.mark.parametrize("keys, chosen", [
    (["Down"], 1),
    (["Down", "Up"], 0),
    (["Right"], 1),
], ids=["down-chooses-the-fixed-frequency", "up-goes-back", "right-chooses-too"])
def test_arrows_in_the_option_pair_choose(haminagi, keys, chosen):
    started(haminagi, Power=2)
    check_option_pair(haminagi, keys, chosen)


@pytest.mark.parametrize("key", ["Return", "space"])
def test_tab_reaches_the_link_and_a_key_opens_it_once(haminagi, browser, key):
    started(haminagi, Power=2)
    check_link(haminagi, browser, key)


@pytest.mark.parametrize("key", ["space", "Return"])
def test_a_key_held_on_the_spray_can_is_one_press(haminagi, key):
    started(haminagi, StTime=1)
    check_spray_key(haminagi, key)


@pytest.mark.parametrize("command, caption, keys, button, pressed", [
    ("option_SETTEI", SETTINGS_DIALOG, [], "OK", "closes"),
    ("option_SETTEI", SETTINGS_DIALOG, ["Tab"] * 6, "蚊 16,000～18,000Hz", ("16000", "18000")),
    ("option_SETTEI", SETTINGS_DIALOG, ["Tab"] * 5 + ["Right", "Right"], "ネズミ 20,000～27,000Hz",
     ("20000", "27000")),
    ("menu_version", VERSION_DIALOG, [], "OK", "closes"),
    ("menu_version", VERSION_DIALOG, ["Tab", "Tab"], "OK", "closes"),
    ("oshirase", FREQUENCY_WINDOW, [], "閉じる (&E)", "closes"),
], ids=["settings-opened-on-ok", "settings-tab-to-a-preset", "settings-arrows-to-a-preset",
        "version-opened-on-ok", "version-tab-past-the-link", "frequency-opened-on-close"])
def test_enter_presses_the_focused_button(haminagi, command, caption, keys, button, pressed):
    started(haminagi, Power=2)
    check_enter(haminagi, command, caption, keys, button, pressed)
