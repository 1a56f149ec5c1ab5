"""Settings files that are damaged, partial or strange: the program comes up
on accepted values (the designed ones, or a field's default after its
warning), keeps running, and leaves the file as it was until the user saves;
a file or folder that cannot be written, or a full disk, makes every save say
so and leaves the file whole. A settings file that is a link to one kept
elsewhere stays that link after every save."""

import os
from pathlib import Path

import pytest

from harness.settings import DESIGNED, designed_with
from hardening_tools import (FIELD_WARNINGS, NOT_SAVED, PAGE, SETTINGS_DIALOG, accepted,
                             box_text, dismiss_boxes, field_texts, full_disk, message_boxes,
                             read_only, wine)

DESIGNED_FIELDS = {"Text6": "1", "Text1": "3", "Text2": "6000", "Text3": "9000", "Text4": "1",
                   "Text5": "6000"}
FIELD_DEFAULTS = {"Text6": "1", "Text1": "1", "Text2": "6000", "Text3": "9000", "Text4": "1",
                  "Text5": "6000"}


def ini(sections, end="\r\n", encoding="ascii"):
    lines = []
    for section, keys in sections.items():
        lines.append(f"[{section}]")
        lines += [f"{key}={value}" for key, value in keys.items()]
    return (end.join(lines) + end).encode(encoding)


def fields(**values):
    return {**FIELD_DEFAULTS, **values}


HAND_EDITED = designed_with(Power=2, HnInterval=5, HnFrequencyStart=7000)

# (name, file bytes or None for no file, the fields expected, or None where any
# accepted values will do)
CASES = [
    ("missing", None, DESIGNED_FIELDS),
    ("empty", b"", DESIGNED_FIELDS),
    ("some-keys", b"[MenuCheck]\r\nPower=2\r\n[HaminagiMode]\r\nHnInterval=5\r\n",
     {**DESIGNED_FIELDS, "Text1": "5"}),
    ("sections-repeated", ini(designed_with(HnInterval=4)) + b"[HaminagiMode]\r\nHnInterval=99\r\n",
     None),
    ("keys-repeated", b"[MenuCheck]\r\nPower=2\r\nPower=1\r\n[HaminagiMode]\r\nHnInterval=4\r\n"
     b"HnInterval=99\r\nhninterval=7\r\n", None),
    ("binary", bytes(range(256)) * 8 + ini(DESIGNED) + bytes(range(255, -1, -1)), None),
    ("megabyte-line", ini(DESIGNED) + b"[HaminagiMode]\r\nHnTime=" + b"7" * (1 << 20) + b"\r\n",
     None),
    ("megabyte-value", b"[HaminagiMode]\r\nHnTime=" + b"7" * (1 << 20) + b"\r\n", fields()),
    ("letters", ini(designed_with(Power="on", HnTime="abc", HnInterval="3s", HnFrequencyStart="6k",
                                  HnFrequencyEnd="x", StTime="one", StFrequency="hz")),
     fields()),
    ("signs", ini(designed_with(Power="-1", HnTime="-1", HnInterval="+5", HnFrequencyStart="-6000",
                                HnFrequencyEnd="+9000", StTime="-0", StFrequency="-6000")),
     fields()),
    ("fractions", ini(designed_with(Power="1.0", HnTime="1.5", HnInterval="2.", HnFrequencyStart=".5",
                                    StFrequency="6000.7")),
     fields()),
    ("exponents", ini(designed_with(Power="1e0", HnTime="1e1", HnInterval="3E0",
                                    HnFrequencyEnd="9e3", StFrequency="6E+3")),
     fields()),
    ("huge", ini(designed_with(Power="1e999", HnTime="4294967297", HnInterval="18446744073709551617",
                               HnFrequencyStart="9" * 40, StFrequency="1e400")),
     fields()),
    ("other-locales", ini(designed_with(HnFrequencyStart="6.000", HnFrequencyEnd="9 000",
                                        StFrequency="6'000", HnInterval="3,0")),
     fields()),
    ("outside-code-page", ini(designed_with(HnFrequencyStart="6\u202f000", StFrequency="6\u066c000"),
                              encoding="utf-8"),
     DESIGNED_FIELDS),
    ("cr-only", ini(HAND_EDITED, end="\r"), None),
    ("lf-only", ini(HAND_EDITED, end="\n"), {**DESIGNED_FIELDS, "Text1": "5", "Text2": "7000"}),
    ("utf16-bom", b"\xff\xfe" + ini(HAND_EDITED).decode("ascii").encode("utf-16-le"), None),
]


@pytest.mark.parametrize("name,content,expected", CASES, ids=[c[0] for c in CASES])
def test_odd_settings_file_starts_on_accepted_values_and_stays_as_it_was(haminagi, name, content,
                                                                          expected):
    program = haminagi
    if content is not None:
        program.ini.write_bytes(content)
    program.start()
    program.wait_for_icon()
    warnings = dismiss_boxes(program)
    program.choose("option_SETTEI")
    warnings += dismiss_boxes(program, quiet=1.0)
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    texts = field_texts(program, dialog)

    assert set(warnings) <= FIELD_WARNINGS, warnings
    assert all(accepted(field, text) for field, text in texts.items()), texts
    if expected is not None:
        assert texts == expected
    assert program.running() == 1
    program.click_control(dialog, cls="Button", text="キャンセル")
    program.wait_for(lambda v: not program.form(SETTINGS_DIALOG, v), 10, "the dialog to close")
    assert program.running() == 1 and program.icon_point() is not None
    if content is None:
        assert not program.ini.exists()
    else:
        assert program.ini.read_bytes() == content


@pytest.mark.parametrize("how", ["missing", "empty"])
def test_a_missing_or_empty_field_key_draws_that_fields_one_warning_then_its_default(haminagi,
                                                                                     how):
    sections = designed_with(Power=2, HnInterval="")
    if how == "missing":
        del sections["HaminagiMode"]["HnInterval"]
    program = haminagi
    program.write_ini(sections)
    before = program.ini.read_bytes()
    program.start()
    program.wait_for_icon()
    assert dismiss_boxes(program) == []
    program.choose("option_SETTEI")
    assert dismiss_boxes(program, quiet=1.0) == [
        "鳴動間隔の設定が正しくありません。設定可能範囲は1～10秒です。"]
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    assert field_texts(program, dialog) == {**DESIGNED_FIELDS, "Text1": "1"}
    assert program.ini.read_bytes() == before


def expect_not_saved_warning(program, unsaved):
    view = program.wait_for(lambda v: message_boxes(program, v), 15, "the warning")
    boxes = message_boxes(program, view)
    assert len(boxes) == 1 and boxes[0].text == "ハミナギ"
    text = "\n".join(boxes[0].texts())
    assert NOT_SAVED in text and unsaved in text, text
    assert text.rstrip().endswith("\\program\\haminagi.ini"), text
    program.shot(f"not-saved-{unsaved}")
    program.click_control(boxes[0], cls="Button", text="OK")
    program.wait_for(lambda v: not message_boxes(program, v), 10, "the warning to close")


def save_everywhere_expecting_warnings(program):
    """Apply and OK in the settings dialog, then exit from the menu: each of
    the three saves warns once, and the program ends."""
    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    program.click_control(dialog, cls="Button", text="適用 (&A)")
    expect_not_saved_warning(program, "詳細設定")
    dialog = program.form(SETTINGS_DIALOG)
    assert dialog is not None
    program.click_control(dialog, cls="Button", text="OK")
    expect_not_saved_warning(program, "詳細設定")
    program.wait_for(lambda v: not program.form(SETTINGS_DIALOG, v), 10, "the dialog to close")
    program.choose("menu_exit")
    expect_not_saved_warning(program, "メニューの状態")
    program.wait_for(lambda v: program.running(v) == 0, 15, "the program to end")


@pytest.mark.parametrize("what", ["file", "folder"])
def test_unwritable_settings_make_ok_apply_and_exit_warn_and_change_nothing(haminagi, what):
    program = haminagi
    if what == "file":
        program.write_ini(designed_with(Power=2))
    target = program.ini if what == "file" else program.folder
    before = program.ini.read_bytes() if what == "file" else None
    with read_only(target):
        program.start()
        program.wait_for_icon()
        assert dismiss_boxes(program) == []
        save_everywhere_expecting_warnings(program)
        if what == "file":
            assert program.ini.read_bytes() == before
        else:
            assert not program.ini.exists()


STORED = designed_with(Power=2, HnInterval=5, HnFrequencyStart=7000, StFrequencyMode=2,
                       StFrequency=8000)


def nearly_a_page():
    """The stored settings and after them a note of the user's, the whole a
    little short of one page: any save makes it cross into a second page, and a
    disk that cuts it at the page cuts the note, not the padding of a value
    (which readers would not miss). Returns the file and the note."""
    sections = {**STORED, "Notes": {"note": ""}}
    note = "x" * (PAGE - 30 - len(ini(sections)))
    sections["Notes"]["note"] = note
    content = ini(sections)
    assert len(content) == PAGE - 30
    return content, note


@pytest.mark.skipif(os.geteuid() != 0, reason="mounting the small file system needs root")
@pytest.mark.parametrize("pages_left", [0, 1], ids=["no-room-for-the-copy", "room-for-the-copy"])
def test_full_disk_makes_ok_apply_and_exit_warn_and_keeps_the_file_whole(haminagi, pages_left):
    program = haminagi
    before, note = nearly_a_page()
    files = {program.exe: program.exe_path.read_bytes(), program.ini.name: before}
    with full_disk(program.folder, files, pages_left) as free_the_room:
        try:
            program.start()
            program.wait_for_icon()
            assert dismiss_boxes(program) == []
            save_everywhere_expecting_warnings(program)

            assert program.ini.read_bytes() == before
            assert sorted(p.name for p in program.folder.iterdir()) == sorted(
                [program.exe, program.ini.name, "filler"]), "a copy was left"

            # The next start, on the same full disk, runs on the stored values.
            program.start()
            program.wait_for_icon()
            assert dismiss_boxes(program) == []
            marks = program.checks("power")
            assert marks["power_OFF"] and not marks["power_ON"]
            program.choose("option_SETTEI")
            dialog = program.wait_for_form(SETTINGS_DIALOG)
            assert field_texts(program, dialog) == {**DESIGNED_FIELDS, "Text1": "5",
                                                    "Text2": "7000", "Text5": "8000"}

            # With room again, the same save goes through whole.
            free_the_room()
            program.click_control(dialog, cls="Button",
                                  text="スプレーウィンドウを常に手前に表示する")
            program.click_control(dialog, cls="Button", text="適用 (&A)")
            assert dismiss_boxes(program, quiet=3.0) == []
            saved = program.read_ini()
            assert saved["SattyuMode"] == {**STORED["SattyuMode"], "StWindow": "0"}
            assert saved["HaminagiMode"] == STORED["HaminagiMode"]
            assert saved["MenuCheck"] == STORED["MenuCheck"]
            assert saved["Notes"] == {"note": note}
            assert sorted(p.name for p in program.folder.iterdir()) == sorted(
                [program.exe, program.ini.name]), "a copy was left"
        finally:
            program.close()


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def link_settings(program, how, kept):
    """Makes the program's haminagi.ini a hard or symbolic link to `kept`, as a
    portable-app manager keeps the settings across updates."""
    if how == "hard":
        os.link(kept, program.ini)
    else:
        os.symlink(os.path.relpath(kept, program.folder), program.ini)


def expect_still_linked(program, how, kept):
    if how == "hard":
        assert program.ini.stat().st_ino == kept.stat().st_ino, "the hard link was broken"
        assert kept.stat().st_nlink == 2
    else:
        assert program.ini.is_symlink(), "the symbolic link was replaced by a file"
        assert program.ini.resolve() == kept.resolve()


@pytest.mark.parametrize("how", ["hard", "symbolic"])
def test_a_linked_settings_file_stays_linked_and_the_kept_file_takes_apply_and_exit(haminagi,
                                                                                     how):
    program = haminagi
    kept = program.folder.parent / f"{program.folder.name}-kept" / "haminagi.ini"
    kept.parent.mkdir()
    kept.write_bytes(ini(STORED))
    link_settings(program, how, kept)
    program.start()
    program.wait_for_icon()
    assert dismiss_boxes(program) == []
    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    program.click_control(dialog, cls="Button", text="スプレーウィンドウを常に手前に表示する")
    program.click_control(dialog, cls="Button", text="適用 (&A)")
    assert dismiss_boxes(program, quiet=3.0) == []
    expect_still_linked(program, how, kept)
    assert program.read_ini()["SattyuMode"] == {**STORED["SattyuMode"], "StWindow": "0"}
    program.click_control(dialog, cls="Button", text="OK")
    program.wait_for(lambda v: not program.form(SETTINGS_DIALOG, v), 10, "the dialog to close")
    program.choose("power", "power_ON")
    program.choose("menu_exit")
    program.wait_for(lambda v: program.running(v) == 0, 15, "the program to end")
    expect_still_linked(program, how, kept)
    assert program.read_ini()["MenuCheck"] == {**STORED["MenuCheck"], "Power": "1"}
    assert sorted(p.name for p in program.folder.iterdir()) == sorted(
        [program.exe, program.ini.name]), "a copy was left"


@pytest.mark.skipif(os.geteuid() != 0, reason="mounting the small file system needs root")
@pytest.mark.parametrize("how", ["hard", "symbolic"])
def test_full_disk_under_a_linked_settings_file_keeps_it_whole_and_linked(haminagi, how):
    """Room for the copy and no more: the copy is made and checked, the write
    over the linked file runs out of room at its second page, and the old bytes
    go back where they were."""
    program = haminagi
    before, note = nearly_a_page()
    files = {program.exe: program.exe_path.read_bytes(), "kept.ini": before}
    with full_disk(program.folder, files, 2) as free_the_room:
        try:
            kept = program.folder / "kept.ini"
            link_settings(program, how, kept)
            program.start()
            program.wait_for_icon()
            assert dismiss_boxes(program) == []
            save_everywhere_expecting_warnings(program)
            assert kept.read_bytes() == before
            expect_still_linked(program, how, kept)
            assert sorted(p.name for p in program.folder.iterdir()) == sorted(
                [program.exe, program.ini.name, "kept.ini", "filler"]), "a copy was left"

            free_the_room()
            program.start()
            program.wait_for_icon()
            assert dismiss_boxes(program) == []
            program.choose("power", "power_ON")
            program.choose("menu_exit")
            program.wait_for(lambda v: program.running(v) == 0, 15, "the program to end")
            expect_still_linked(program, how, kept)
            saved = program.read_ini()
            assert saved["MenuCheck"] == {**STORED["MenuCheck"], "Power": "1"}
            assert saved["Notes"] == {"note": note}
        finally:
            program.close()


@pytest.mark.parametrize("how", ["hard", "symbolic"])
def test_a_linked_settings_file_left_half_written_is_finished_from_its_copy_at_the_next_start(
        haminagi, how):
    """As a save that stopped while writing over the linked file leaves it:
    half the new bytes over the old in the file, and beside it the copy with
    the record of that save (laid down by the program's own code). The next
    start reads the new settings, and the file is whole again, still linked,
    with no copy left."""
    program = haminagi
    kept = program.folder.parent / f"{program.folder.name}-kept" / "haminagi.ini"
    kept.parent.mkdir()
    old, saved = ini(designed_with(Power=2)), ini(STORED)
    kept.write_bytes(saved[:len(saved) // 2] + old[len(saved) // 2:])
    link_settings(program, how, kept)
    copy = program.folder / "haminagi.in~"
    (program.artifacts / "old.ini").write_bytes(old)
    (program.artifacts / "saved.ini").write_bytes(saved)
    recorder = Path(os.environ["HAMINAGI_INSPECTOR"]).with_name("stopped_save_record.exe")
    assert wine(program.session, recorder, windows_path(program.ini),
                windows_path(program.artifacts / "old.ini"),
                windows_path(program.artifacts / "saved.ini")) == 0
    assert copy.exists()
    program.start()
    program.wait_for_icon()
    assert dismiss_boxes(program) == []
    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    assert dismiss_boxes(program, quiet=1.0) == []
    assert field_texts(program, dialog) == {**DESIGNED_FIELDS, "Text1": "5", "Text2": "7000",
                                            "Text5": "8000"}
    assert kept.read_bytes() == saved
    expect_still_linked(program, how, kept)
    assert not copy.exists(), "the copy was left"
    program.click_control(dialog, cls="Button", text="キャンセル")


def folder_for_settings_path(base, length):
    """A folder under base, made, whose haminagi.ini has a Windows path of
    exactly `length` characters (Wine shows the Unix root as Z:)."""
    def windows_length(folder):
        return len("Z:" + str(folder / "haminagi.ini").replace("/", "\\"))

    folder = base
    while (short := length - windows_length(folder) - 1) > 0:
        folder = folder / ("d" * (short if short <= 120 else 100))
    assert windows_length(folder) == length, (folder, windows_length(folder))
    folder.mkdir(parents=True)
    return folder


@pytest.mark.parametrize("length", [250, 255, 258, 259])
def test_the_exit_saves_a_settings_file_with_a_path_up_to_the_longest_the_system_takes(
        haminagi, length):
    """259 characters and the terminating NUL fill the system's path buffer of
    260: up to there the file can be written, and so it is saved, without
    warning and without leaving a copy beside it."""
    program = haminagi
    program.folder = folder_for_settings_path(program.folder, length)
    (program.folder / program.exe).write_bytes(program.exe_path.read_bytes())
    program.write_ini(designed_with(Power=2))
    program.start()
    program.wait_for_icon()
    assert dismiss_boxes(program) == []
    program.choose("power", "power_ON")
    program.choose("menu_exit")
    view = program.wait_for(lambda v: program.running(v) == 0 or message_boxes(program, v), 15,
                            "the program to end")
    assert [box_text(b) for b in message_boxes(program, view)] == []
    assert program.read_ini()["MenuCheck"] == {"ModeSelect": "1", "Power": "1",
                                               "FrequencyWindow": "2"}
    assert sorted(p.name for p in program.folder.iterdir()) == sorted(
        [program.exe, program.ini.name]), "a copy was left"
