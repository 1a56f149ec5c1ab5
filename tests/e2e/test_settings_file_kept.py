"""Nothing lost around the settings file, as PCs with backup, sync or scanning
programs and portable-app managers leave it: a file another program holds at
the start, a save refused through a read-only link and then a hand edit,
copies beside the file that the program did not leave, a link that leads
nowhere yet, a read-only file, a refused second start, and the program
started through a link to it."""

import contextlib
import os
import select
import shutil
import signal
import subprocess
import time
from pathlib import Path

import pytest

from hardening.hardening_tools import (NOT_SAVED, SETTINGS_DIALOG, box_text, dismiss_boxes,
                                       field_texts, message_boxes, read_only)
from harness.settings import designed_with

NOT_READ = "設定ファイルを読み込めませんでした。"
ALREADY_RUNNING = "ハミナギは既に起動されています。"
COPY = "haminagi.in~"
DESIGNED_FIELDS = {"Text6": "1", "Text1": "3", "Text2": "6000", "Text3": "9000", "Text4": "1",
                   "Text5": "6000"}
# The power off, and a coil mode far from its design.
STORED = designed_with(Power=2, HnTime=2, HnFrequencyStart=12000, HnFrequencyEnd=15000)
STORED_FIELDS = {**DESIGNED_FIELDS, "Text6": "2", "Text2": "12000", "Text3": "15000"}
# The first tone of a power switched on comes 1 s after the start, then every
# interval (3 s designed); one tone more than that, with its length, proves
# that none sounds.
QUIET = 1.0 + 3.0 + 1.0


def ini(sections):
    lines = []
    for section, keys in sections.items():
        lines.append(f"[{section}]")
        lines += [f"{key}={value}" for key, value in keys.items()]
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


@contextlib.contextmanager
def held(program, path):
    """Another program holding the file open without sharing, until the
    returned release() is called or the block ends."""
    holder = Path(os.environ["HAMINAGI_INSPECTOR"]).with_name("file_holder.exe")
    process = subprocess.Popen(["wine", str(holder), windows_path(path)], env=program.session.env,
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, start_new_session=True)

    def said(word):
        ready, _, _ = select.select([process.stdout], [], [], 60)
        assert ready, f"the holder did not say {word!r}"
        assert process.stdout.readline().strip() == word.encode()

    def release():
        if process.poll() is None:
            process.stdin.write(b"\n")
            process.stdin.flush()
            said("released")
            process.wait(timeout=30)

    try:
        said("held")
        yield release
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait(timeout=30)


def one_box(program):
    """The text of the one message box the program shows, pressed OK."""
    texts = dismiss_boxes(program)
    assert len(texts) == 1, texts
    return texts[0]


def expect_not_saved(program, unsaved):
    text = one_box(program)
    assert text.startswith(NOT_SAVED) and unsaved in text, text


def open_dialog(program):
    program.choose("option_SETTEI")
    return program.wait_for_form(SETTINGS_DIALOG)


def close_dialog(program, dialog, button="キャンセル"):
    program.click_control(dialog, cls="Button", text=button)
    program.wait_for(lambda v: not program.form(SETTINGS_DIALOG, v), 10, "the dialog to close")


def exit_program(program, unsaved=None):
    program.choose("menu_exit")
    if unsaved:
        expect_not_saved(program, unsaved)
    program.wait_for(lambda v: program.running(v) == 0, 15, "the program to end")


def kept_beside(program):
    """Where a portable-app manager keeps the settings file: a folder of its own."""
    kept = program.folder.parent / f"{program.folder.name}-kept" / "haminagi.ini"
    kept.parent.mkdir()
    return kept


def test_a_held_file_keeps_the_power_off_and_is_never_written_with_values_not_read(haminagi):
    program = haminagi
    program.ini.write_bytes(ini(STORED))
    before = program.ini.read_bytes()
    with held(program, program.ini) as release:
        started = program.since(program.start())
        program.wait_for(lambda v: message_boxes(program, v), 30, "the start's box")
        program.shot("held-start")
        text = one_box(program)
        assert text.startswith(NOT_READ) and "電源はオフ" in text, text
        assert text.rstrip().endswith("\\program\\haminagi.ini"), text
        calm_from = program.recorder.now()
        program.wait_for_icon()
        marks = program.checks("power")
        assert marks["power_OFF"] and not marks["power_ON"]

        # The dialog made while the file is held says so and shows the design;
        # a change cannot be saved into the file held, and that is said too.
        program.choose("option_SETTEI")
        text = one_box(program)
        assert text.startswith(NOT_READ) and "初期値" in text, text
        dialog = program.wait_for_form(SETTINGS_DIALOG)
        assert field_texts(program, dialog) == DESIGNED_FIELDS
        program.shot("held-dialog")
        program.click_control(dialog, cls="Button", text="スプレーウィンドウを常に手前に表示する")
        program.click_control(dialog, cls="Button", text="適用 (&A)")
        expect_not_saved(program, "詳細設定")
        release()
    close_dialog(program, program.form(SETTINGS_DIALOG))
    time.sleep(max(0.0, calm_from + QUIET - program.recorder.now()))
    assert [t for t in program.tones() if t.onset > started] == []
    # Nothing the user changed is left to save: the exit writes nothing.
    exit_program(program)
    assert program.ini.read_bytes() == before

    program.start()
    program.wait_for_icon()
    assert dismiss_boxes(program) == []
    marks = program.checks("power")
    assert marks["power_OFF"] and not marks["power_ON"]
    assert field_texts(program, open_dialog(program)) == STORED_FIELDS


@pytest.mark.parametrize("refusal", ["read-only-attribute", "file-system"])
def test_a_save_refused_through_a_link_leaves_nothing_that_undoes_a_later_hand_edit(haminagi,
                                                                                    refusal):
    """The linked file is read-only (mode 444: Wine gives it the read-only
    attribute, yet lets root write it) or refused by the file system itself
    (immutable): every save says that nothing was saved, no copy stays, and
    what the user then writes into the file by hand is what the next start
    reads."""
    program = haminagi
    kept = kept_beside(program)
    kept.write_bytes(ini(STORED))
    before = kept.read_bytes()
    os.symlink(kept, program.ini)
    refused = read_only(kept) if refusal == "file-system" else contextlib.nullcontext()
    if refusal == "read-only-attribute":
        kept.chmod(0o444)
    with refused:
        program.start()
        program.wait_for_icon()
        assert dismiss_boxes(program) == []
        dialog = open_dialog(program)
        program.click_control(dialog, cls="Button", text="スプレーウィンドウを常に手前に表示する")
        program.click_control(dialog, cls="Button", text="適用 (&A)")
        expect_not_saved(program, "詳細設定")
        close_dialog(program, dialog)
        program.choose("power", "power_ON")
        exit_program(program, "メニューの状態")
        assert kept.read_bytes() == before
        assert sorted(p.name for p in program.folder.iterdir()) == [program.exe, "haminagi.ini"]

    kept.chmod(0o644)
    edited = ini(designed_with(Power=2, HnInterval=7))
    kept.write_bytes(edited)
    program.start()
    program.wait_for_icon()
    assert dismiss_boxes(program) == []
    assert field_texts(program, open_dialog(program))["Text1"] == "7"
    assert kept.read_bytes() == edited


def make_copy(program, kind):
    """A haminagi.in~ that the program did not leave; returns the file it
    points to when it is a link."""
    copy = program.folder / COPY
    if kind == "random-bytes":
        copy.write_bytes(bytes(range(256)) * 10 + ini(designed_with(Power=1)))
        copy.chmod(0o444)
    elif kind == "older-copy":
        copy.write_bytes(ini(designed_with(Power=1, HnTime=5)))
        copy.chmod(0o444)
    else:
        other = program.folder.parent / f"{program.folder.name}-other.ini"
        other.write_bytes(ini({"Other": {"mine": "yes"}}))
        os.symlink(other, copy)
        return other
    return None


@pytest.mark.parametrize("settings", ["plain", "linked"])
@pytest.mark.parametrize("kind", ["random-bytes", "older-copy", "link-to-another-file"])
def test_a_copy_the_program_did_not_leave_is_never_taken_nor_followed(haminagi, settings, kind):
    """Under Wine every call on the name of a host's link acts on the file it
    leads to, so such a link is left where it stands, and the save that cannot
    make its copy there says that nothing was saved."""
    program = haminagi
    if settings == "linked":
        kept = kept_beside(program)
        kept.write_bytes(ini(STORED))
        os.symlink(kept, program.ini)
    else:
        program.ini.write_bytes(ini(STORED))
    other = make_copy(program, kind)
    other_before = other.read_bytes() if other else None
    program.start()
    program.wait_for_icon()
    assert dismiss_boxes(program) == []
    marks = program.checks("power")
    assert marks["power_OFF"] and not marks["power_ON"], "the copy was taken"
    assert field_texts(program, open_dialog(program)) == STORED_FIELDS
    close_dialog(program, program.form(SETTINGS_DIALOG))
    program.choose("power", "power_ON")
    exit_program(program, "メニューの状態" if other else None)

    saved = program.read_ini()
    assert saved["MenuCheck"] == {**STORED["MenuCheck"], "Power": "2" if other else "1"}
    assert saved["HaminagiMode"] == STORED["HaminagiMode"]
    assert program.ini.is_symlink() == (settings == "linked")
    if other:
        assert other.read_bytes() == other_before, "written through the link"
        assert os.readlink(program.folder / COPY) == str(other)
    else:
        assert not os.path.lexists(program.folder / COPY)


@pytest.mark.parametrize("target", ["its-folder-there", "its-folder-missing"])
def test_a_link_that_leads_nowhere_yet_stays_a_link(haminagi, target):
    """A portable-app manager links the settings file before it makes the
    file: the first save makes it through the link, or says that nothing was
    saved when even its folder is missing."""
    program = haminagi
    kept = program.folder.parent / f"{program.folder.name}-kept" / "haminagi.ini"
    if target == "its-folder-there":
        kept.parent.mkdir()
    os.symlink(kept, program.ini)
    program.start()
    program.wait_for_icon()
    assert dismiss_boxes(program) == []
    program.choose("power", "power_OFF")
    exit_program(program, None if target == "its-folder-there" else "メニューの状態")
    assert program.ini.is_symlink(), "the link was replaced by a file"
    assert os.readlink(program.ini) == str(kept)
    if target == "its-folder-there":
        assert program.read_ini()["MenuCheck"] == {**STORED["MenuCheck"], "Power": "2"}
    else:
        assert not kept.parent.exists()
    assert not os.path.lexists(program.folder / COPY)


@pytest.mark.parametrize("how", ["plain", "linked"])
def test_a_read_only_settings_file_is_never_written(haminagi, how):
    program = haminagi
    target = program.ini
    if how == "linked":
        target = kept_beside(program)
        os.symlink(target, program.ini)
    target.write_bytes(ini(STORED))
    target.chmod(0o444)
    before = target.read_bytes()
    program.start()
    program.wait_for_icon()
    assert dismiss_boxes(program) == []
    program.choose("power", "power_ON")
    exit_program(program, "メニューの状態")
    assert target.read_bytes() == before
    assert target.stat().st_mode & 0o777 == 0o444
    assert program.ini.is_symlink() == (how == "linked")
    assert not os.path.lexists(program.folder / COPY)


def test_a_refused_start_does_not_refuse_the_next_one(haminagi):
    """Start A, then B (refused, its box left up), quit A, start C: C runs."""
    program = haminagi
    program.write_ini(designed_with(Power=2))
    program.start()
    program.wait_for_icon()
    program.start()
    view = program.wait_for(lambda v: message_boxes(program, v), 20, "B's box")
    b_box = message_boxes(program, view)[0]
    assert ALREADY_RUNNING in box_text(b_box)
    assert program.running(view) == 2
    program.choose("menu_exit")
    program.wait_for(lambda v: program.running(v) == 1 and program.icon_point(v) is None, 15,
                     "A to end")

    program.start()
    # C shows its icon, which a refused start never does, and no box of its own.
    view = program.wait_for(lambda v: program.running(v) == 2 and program.icon_point(v), 30,
                            "C's icon")
    assert [b.hwnd for b in message_boxes(program, view)] == [b_box.hwnd]
    program.click_control(b_box, cls="Button", text="OK")
    view = program.wait_for(lambda v: program.running(v) == 1, 15, "B to end")
    assert program.icon_point(view) is not None


def test_started_through_a_link_the_program_keeps_its_settings_beside_the_real_exe(haminagi):
    """A package manager's command alias is a link to the exe; the settings
    file it persists starts empty, which gives the designed settings."""
    program = haminagi
    real = program.folder.parent / "real"
    real.mkdir()
    shutil.move(program.folder / program.exe, real / program.exe)
    os.symlink(real / program.exe, program.folder / program.exe)
    (real / "haminagi.ini").write_bytes(b"")
    program.start()
    program.wait_for_icon()
    assert dismiss_boxes(program) == []
    marks = program.checks("power")
    assert marks["power_ON"] and marks["option_HAMINAGI"] and not marks["oshirase"]
    program.choose("power", "power_OFF")
    exit_program(program)
    assert not os.path.lexists(program.ini), "kept beside the link"
    saved = (real / "haminagi.ini").read_text(encoding="ascii")
    assert [line.strip() for line in saved.splitlines()] == [
        "[MenuCheck]", "ModeSelect=1", "Power=2", "FrequencyWindow=2"]
