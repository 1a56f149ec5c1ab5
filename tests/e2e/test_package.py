"""The release package as a user downloads it: the program and its guide and
nothing else, the guide legible in Notepad, the program carrying the version
that resources/Version.h states."""

import os
import zipfile
from pathlib import Path

from harness import version
from harness.desktop import inspector_report

GUIDE = "お読みください.txt"
UTF8_NAME = 0x800  # the entry's name is UTF-8, so that Explorer shows it as written
BOM = b"\xef\xbb\xbf"
# The caution that the settings dialog shows, line by line.
CAUTION = ["このソフトが発生する音は、人体に無害とされているものですが、",
           "不快に感じる場合は、殺虫スプレーモードで短期間利用されるか、",
           "ご使用を止める事をお勧め致します。"]
# What a user must find in the guide: where the settings go and so where to
# unpack, how to find the hidden icon, starting at sign-in, exiting to remove.
POINTS = ["haminagi.ini", "C:\\Program Files", "「∧」", "shell:startup", "ハミナギを終了する",
          "フォルダーごと削除"]


def test_package_holds_the_program_and_the_guide_and_nothing_else(package):
    with zipfile.ZipFile(package) as archive:
        entries = {entry.filename: entry for entry in archive.infolist()}
        assert sorted(entries) == sorted(["haminagi.exe", GUIDE])
        assert entries[GUIDE].flag_bits & UTF8_NAME
        assert archive.read("haminagi.exe") == Path(os.environ["HAMINAGI_EXE"]).read_bytes()
        guide = archive.read(GUIDE)

    assert guide.startswith(BOM)
    lines = guide[len(BOM):].split(b"\r\n")
    assert not any(b"\n" in line or b"\r" in line for line in lines), "not CRLF throughout"
    text = guide[len(BOM):].decode("utf-8")
    assert version.text() in text and version.package_name() in text
    assert "@" not in text, "a build setting was left unfilled"
    assert [line for line in lines if line.decode("utf-8") in CAUTION] == \
        [line.encode("utf-8") for line in CAUTION]
    missing = [point for point in POINTS if point not in text]
    assert missing == []


def test_packaged_program_carries_the_version_of_the_version_header(session, package, tmp_path):
    with zipfile.ZipFile(package) as archive:
        archive.extract("haminagi.exe", tmp_path)
    windows_path = "Z:" + str(tmp_path / "haminagi.exe").replace("/", "\\")
    record = inspector_report(session, os.environ["HAMINAGI_INSPECTOR"], tmp_path,
                              "--version", windows_path)
    assert record["file"] == version.numbers()
    assert record["product"] == version.numbers()
    texts = record["texts"]
    assert texts["FileVersion"] == texts["ProductVersion"] == version.text()
    assert texts["OriginalFilename"] == "haminagi.exe"
