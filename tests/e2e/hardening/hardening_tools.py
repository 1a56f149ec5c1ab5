"""What the hardening tests share: helper programs built with MinGW for the
test, warnings dismissed as a person dismisses them, files made read-only."""

import contextlib
import os
import subprocess
import time
from pathlib import Path

import numpy as np

HERE = Path(__file__).parent
ROOT = HERE.parents[2]
SETTINGS_DIALOG = "詳細設定"
NOT_SAVED = "設定ファイルに書き込めませんでした。"
FIELD_WARNINGS = {
    "鳴動時間の設定が正しくありません。設定可能範囲は1～10秒です。",
    "鳴動間隔の設定が正しくありません。設定可能範囲は1～10秒です。",
    "周波数の設定が正しくありません。設定可能範囲は100～26,999Hzです。",
    "周波数の設定が正しくありません。設定可能範囲は101～27,000Hzです。",
    "一回あたりの噴射時間の設定が正しくありません。設定可能範囲は1～10秒です。",
    "周波数の設定が正しくありません。設定可能範囲は100～27,000Hzです。",
}
# The settings dialog's number fields: designed place (twips) and accepted range.
FIELDS = {
    "Text6": ((1800, 600), 1, 10),
    "Text1": ((1800, 960), 1, 10),
    "Text2": ((1800, 1320), 100, 26999),
    "Text3": ((3360, 1320), 101, 27000),
    "Text4": ((2280, 2880), 1, 10),
    "Text5": ((3960, 3720), 100, 27000),
}


def build(source, output, *flags):
    """Cross-builds one helper from this folder, its includes named from the
    top of the repository; returns its path."""
    compiler = "x86_64-w64-mingw32-gcc" if source.endswith(".c") else "x86_64-w64-mingw32-g++"
    output.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run([compiler, "-O1", "-Wall", "-Wextra", "-Werror", "-static", f"-I{ROOT}",
                    str(HERE / source), *flags, "-o", str(output)], check=True,
                   capture_output=True, timeout=120)
    return output


def wine(session, *argv, timeout=60):
    return subprocess.run(["wine", *map(str, argv)], env=session.env, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=timeout).returncode


def message_boxes(program, view):
    return program.windows(view, cls="#32770", visible=True)


def box_text(box):
    return "\n".join(c["text"] for c in box.children if c["class"].lower() == "static" and c["text"])


def dismiss_boxes(program, quiet=2.5, timeout=90):
    """Presses OK on each message box the program shows, until none has come for
    `quiet` seconds; returns their texts in the order they were seen."""
    seen, calm_since = [], time.monotonic()
    deadline = time.monotonic() + timeout
    while time.monotonic() - calm_since < quiet:
        assert time.monotonic() < deadline, f"message boxes kept coming: {seen}"
        boxes = message_boxes(program, program.view())
        if not boxes:
            time.sleep(0.2)
            continue
        seen.append(box_text(boxes[0]))
        program.click_control(boxes[0], cls="Button", text="OK")
        # Boxes of several processes may lie on top of each other: the click
        # closes the one in front, not always the one listed first.
        before = {b.hwnd for b in boxes}
        program.wait_for(lambda v: not before <= {b.hwnd for b in message_boxes(program, v)},
                         10, "a box to close")
        calm_since = time.monotonic()
    program.user.away()
    return seen


def field_texts(program, dialog):
    """The texts of the dialog's six number fields, by control name."""
    texts = {}
    for name, ((left, top), _, _) in FIELDS.items():
        x, y = dialog.client[0] + left // 15, dialog.client[1] + top // 15
        found = [c for c in dialog.children if c["class"].lower() == "edit"
                 and abs(c["rect"][0] - x) <= 2 and abs(c["rect"][1] - y) <= 2]
        assert len(found) == 1, (name, [(c["class"], c["rect"]) for c in dialog.children])
        texts[name] = found[0]["text"]
    return texts


def accepted(name, text):
    _, lowest, highest = FIELDS[name]
    digits = text.replace(",", "")
    return digits.isascii() and digits.isdigit() and lowest <= int(digits) <= highest


@contextlib.contextmanager
def read_only(path):
    """Makes a file or folder unwritable for the test, root included, and
    writable again afterwards."""
    if os.geteuid() == 0:
        subprocess.run(["chattr", "+i", str(path)], check=True)
        try:
            yield
        finally:
            subprocess.run(["chattr", "-i", str(path)], check=True)
    else:
        mode = path.stat().st_mode
        path.chmod(mode & ~0o222)
        try:
            yield
        finally:
            path.chmod(mode)


def tray_icons(program):
    """How many icons the notification area shows: clusters of drawn columns in
    the right part of the taskbar."""
    tray = program.view().tray()
    _, image = program.shot("tray-icons")
    left, top, right, bottom = tray.rect
    strip = image[top + 2:bottom - 2, max(left, right - 100):right - 1].astype(int)
    background = np.median(strip.reshape(-1, 3), axis=0)
    inked = (np.abs(strip - background).sum(axis=-1) > 60).sum(axis=0) >= 2
    clusters, gap = 0, True
    for column in inked:
        if column and gap:
            clusters += 1
        gap = not column
    return clusters


PAGE = 4096  # tmpfs hands out room a page at a time


@contextlib.contextmanager
def full_disk(folder, files, pages_left):
    """Mounts a small tmpfs on `folder` (as root), puts the files on it
    ({name: bytes}) and fills it until exactly `pages_left` pages are free;
    yields a function that frees the room again. Unmounts at the end."""
    room = sum(len(data) for data in files.values()) + 64 * PAGE
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={room},mode=0755", "tmpfs", str(folder)],
                   check=True)
    try:
        for name, data in files.items():
            (folder / name).write_bytes(data)
        filler = folder / "filler"
        with open(filler, "wb", buffering=0) as out:
            try:
                while True:
                    out.write(b"\0" * PAGE)
            except OSError:
                pass
        os.truncate(filler, filler.stat().st_size - pages_left * PAGE)
        free = os.statvfs(folder)
        assert free.f_bavail * free.f_frsize == pages_left * PAGE, free
        yield lambda: filler.unlink()
    finally:
        if subprocess.run(["umount", str(folder)]).returncode != 0:
            subprocess.run(["umount", "--lazy", str(folder)], check=True)
