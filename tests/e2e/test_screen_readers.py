"""What a screen reader gets: every window walked through the system's
accessibility interface, as a screen reader walks it. Each control a user reads
or acts on has a name, a role and, where it has one, a value; the frequency
shown after a tone is announced as it changes."""

import os

from harness import expect, version
from harness.processes import wait_until
from harness.settings import designed_with

SETTINGS_DIALOG = "詳細設定"
FREQUENCY_WINDOW = "周波数のお知らせ"
VERSION_DIALOG = "バージョン情報"
SPRAY_WINDOW = ""  # the spray window has no caption while no press holds it

# The roles a screen reader says (oleacc's ROLE_SYSTEM_ numbers).
LINK, GRAPHIC, STATIC_TEXT, TEXT, PUSH_BUTTON, CHECK_BOX, OPTION, SPIN = 30, 40, 41, 42, 43, 44, \
    45, 52
FOCUSABLE, CHECKED, UNAVAILABLE = 0x100000, 0x10, 0x1
WEBSITE = version.build_setting(os.environ["HAMINAGI_EXE"], "HAMINAGI_WEBSITE")
COPYRIGHT = version.build_setting(os.environ["HAMINAGI_EXE"], "HAMINAGI_COPYRIGHT")

# (window, role, name, description, value): description or value None is not
# looked at. Every text the screen reader says, as a Japanese listener hears it.
CONTROLS = [
    (SETTINGS_DIALOG, TEXT, "鳴動時間", "秒、1～10", "1"),
    (SETTINGS_DIALOG, SPIN, "鳴動時間", "秒、1～10", "1"),
    (SETTINGS_DIALOG, TEXT, "鳴動間隔", "秒間隔、1～10", "3"),
    (SETTINGS_DIALOG, SPIN, "鳴動間隔", "秒間隔、1～10", "3"),
    (SETTINGS_DIALOG, TEXT, "周波数の下限", "Hz、100～26999", "6000"),
    (SETTINGS_DIALOG, SPIN, "周波数の下限", "Hz、100～26999", "6000"),
    (SETTINGS_DIALOG, TEXT, "周波数の上限", "Hz、101～27000", "9000"),
    (SETTINGS_DIALOG, SPIN, "周波数の上限", "Hz、101～27000", "9000"),
    (SETTINGS_DIALOG, TEXT, "一回あたりの噴射時間", "秒間、1～10", "1"),
    (SETTINGS_DIALOG, SPIN, "一回あたりの噴射時間", "秒間、1～10", "1"),
    (SETTINGS_DIALOG, TEXT, "周波数を次の値に固定する", "Hz、100～27000", "6000"),
    (SETTINGS_DIALOG, SPIN, "周波数を次の値に固定する", "Hz、100～27000", "6000"),
    (SETTINGS_DIALOG, OPTION, "蚊取り線香モードの設定を使う", None, None),
    (SETTINGS_DIALOG, OPTION, "周波数を次の値に固定する", None, None),
    (SETTINGS_DIALOG, CHECK_BOX, "スプレーウィンドウを常に手前に表示する", None, None),
    (SETTINGS_DIALOG, PUSH_BUTTON, "蚊 16,000～18,000Hz", None, None),
    (SETTINGS_DIALOG, PUSH_BUTTON, "適用 (A)", None, None),
    (SETTINGS_DIALOG, STATIC_TEXT, "CAUTION", None, None),
    (SETTINGS_DIALOG, STATIC_TEXT, "ご使用を止める事をお勧め致します。", None, None),
    (VERSION_DIALOG, STATIC_TEXT, "ハミナギ", None, None),
    (VERSION_DIALOG, STATIC_TEXT, "ver 1.01.0907", "2002年9月7日に公開しました",
     None),
    (VERSION_DIALOG, STATIC_TEXT, COPYRIGHT, None, None),
    (VERSION_DIALOG, LINK, WEBSITE, "作者のウェサイトです。クリックすると開きます。", WEBSITE),
    (VERSION_DIALOG, PUSH_BUTTON, "OK", None, None),
    (SPRAY_WINDOW, PUSH_BUTTON, "殺虫スプレー", "ClickHere!", None),
    (SPRAY_WINDOW, STATIC_TEXT, "使い過ぎにご注意下さい", None, None),
    (FREQUENCY_WINDOW, STATIC_TEXT, "現在の周波数は", None, None),
    (FREQUENCY_WINDOW, STATIC_TEXT, "Hz でした。", None, None),
    (FREQUENCY_WINDOW, PUSH_BUTTON, "閉じる (E)", None, None),
]
# What a screen reader calls each window.
WINDOW_NAMES = {SETTINGS_DIALOG: SETTINGS_DIALOG, FREQUENCY_WINDOW: FREQUENCY_WINDOW,
                VERSION_DIALOG: VERSION_DIALOG, SPRAY_WINDOW: "殺虫スプレーモード"}
# Roles of controls a user reads or acts on: each must have a name.
NAMED_ROLES = {LINK, STATIC_TEXT, TEXT, PUSH_BUTTON, CHECK_BOX, OPTION, SPIN}


def objects(tree):
    """Every object below the window's own, depth first."""
    for child in tree["children"]:
        yield child
        yield from objects(child)


def find(tree, role, name):
    found = [o for o in objects(tree) if o["role"] == role and o["name"] == name]
    assert found, (role, name, [(o["role"], o["name"]) for o in objects(tree)])
    return found


def inside(rect, outer):
    return (outer[0] <= rect[0] and outer[1] <= rect[1] and rect[2] <= outer[2]
            and rect[3] <= outer[3])


def check_window(trees, caption):
    """Every row of the window's table is there as it is said, inside the window;
    every object a user reads or acts on has a name, and no picture that says
    nothing is in the way."""
    tree = trees[caption]
    assert tree["name"] == WINDOW_NAMES[caption], (caption, tree["name"])
    for row in (r for r in CONTROLS if r[0] == caption):
        _, role, name, description, value = row
        matches = find(tree, role, name)
        if description is not None:
            assert [o["description"] for o in matches] == [description] * len(matches), \
                (row, matches)
        if value is not None:
            assert [o["value"] for o in matches] == [value] * len(matches), (row, matches)
        for o in matches:
            assert inside(o["rect"], tree["rect"]), (row, o["rect"], tree["rect"])
    unnamed = [o for o in objects(tree) if o["role"] in NAMED_ROLES and not o["name"]]
    assert unnamed == [], (caption, unnamed)
    assert [o for o in objects(tree) if o["role"] == GRAPHIC] == [], caption
    return tree


def test_a_screen_reader_reads_every_window_and_hears_the_frequency(haminagi):
    program = haminagi
    program.write_ini(designed_with(Power=2))
    program.start()
    program.wait_for_icon()

    program.choose("oshirase")
    program.wait_for_form(FREQUENCY_WINDOW)
    tree = check_window(program.accessible("frequency-before"), FREQUENCY_WINDOW)
    assert find(tree, STATIC_TEXT, "-----")
    listener = program.desktop.listen(program.exe, 60)
    try:
        program.choose("power", "power_ON")
        tone = program.wait_for_tones(1, timeout=20)[0]
        announced = wait_until(lambda: [e for e in listener.events() if e["event"] == "name"
                                        and (e["name"] or "").isdigit()], 10,
                               what="the frequency to be announced")
    finally:
        listener.stop()
    # The first tone's frequency is what the window shows and what was announced.
    assert abs(int(announced[0]["name"]) - tone.frequency) <= expect.FREQUENCY_TOLERANCE_HZ, \
        (announced, tone)
    shown = [o["name"] for o in objects(program.accessible("frequency-after")[FREQUENCY_WINDOW])
             if o["role"] == STATIC_TEXT and (o["name"] or "").isdigit()]
    assert len(shown) == 1 and shown[0] in [e["name"] for e in announced], (shown, announced)
    program.choose("power", "power_OFF")

    program.choose("menu_version")
    program.wait_for_form(VERSION_DIALOG)
    tree = check_window(program.accessible("version"), VERSION_DIALOG)
    link = find(tree, LINK, WEBSITE)[0]
    assert link["action"] and link["state"] & FOCUSABLE, link
    program.click_to_close(VERSION_DIALOG, cls="Button", text="OK")

    program.choose("option_SETTEI")
    program.wait_for_form(SETTINGS_DIALOG)
    tree = check_window(program.accessible("settings"), SETTINGS_DIALOG)
    coil, fixed = (find(tree, OPTION, n)[0] for n in ("蚊取り線香モードの設定を使う",
                                                      "周波数を次の値に固定する"))
    assert coil["state"] & CHECKED and not fixed["state"] & CHECKED
    assert find(tree, TEXT, "周波数を次の値に固定する")[0]["state"] & UNAVAILABLE
    assert find(tree, SPIN, "周波数を次の値に固定する")[0]["state"] & UNAVAILABLE
    program.click_to_close(SETTINGS_DIALOG, cls="Button", text="キャンセル")

    program.choose("option_SPRAY")
    program.wait_for(lambda v: program.windows(v, cls="HaminagiForm", text="", visible=True), 15,
                     "the spray window")
    tree = check_window(program.accessible("spray"), SPRAY_WINDOW)
    assert find(tree, PUSH_BUTTON, "殺虫スプレー")[0]["state"] & FOCUSABLE
