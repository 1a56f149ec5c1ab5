"""The release package as a user downloads it: the program, its guide and its
licence and nothing else, the texts legible in Notepad, every entry dated by
the commit, the SHA-256 file beside it, the program carrying the version that
resources/Version.h states."""

import hashlib
import os
import re
import subprocess
import time
import zipfile
from pathlib import Path

from harness import version
from harness.desktop import inspector_report
from test_where_users_are import ROWS

ROOT = Path(__file__).parents[2]
GUIDE = "お読みください.txt"
LICENCE = "LICENSE.txt"
UTF8_NAME = 0x800  # the entry's name is UTF-8, so that Explorer shows it as written
BOM = b"\xef\xbb\xbf"
# The caution that the settings dialog shows, line by line.
CAUTION = ["このソフトが発生する音は、人体に無害とされているものですが、",
           "不快に感じる場合は、殺虫スプレーモードで短期間利用されるか、",
           "ご使用を止める事をお勧め致します。"]
# What a user must find in the guide: where the settings go and so where to
# unpack, how to find the hidden icon, starting at sign-in, exiting to remove,
# how to check the download on Windows and the file to check it against.
POINTS = ["haminagi.ini", "C:\\Program Files", "「∧」", "shell:startup", "ハミナギを終了する",
          "フォルダーごと削除", "certutil -hashfile", "Get-FileHash",
          version.package_name() + ".sha256"]
WINDOWS_NAMES = {"win7": "7", "win10": "10", "win11": "11"}


def crlf_lines(data):
    lines = data.split(b"\r\n")
    assert not any(b"\n" in line or b"\r" in line for line in lines), "not CRLF throughout"
    return [line.decode("utf-8") for line in lines]


def commit_time():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    return int(subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%ct"],
                              capture_output=True, text=True, check=True).stdout)


def test_package_holds_the_program_the_guide_and_the_licence_and_nothing_else(package):
    with zipfile.ZipFile(package) as archive:
        entries = archive.infolist()
        assert [entry.filename for entry in entries] == ["haminagi.exe", GUIDE, LICENCE]
        assert entries[1].flag_bits & UTF8_NAME
        assert archive.read("haminagi.exe") == Path(os.environ["HAMINAGI_EXE"]).read_bytes()
        guide = archive.read(GUIDE)
        licence = archive.read(LICENCE)

    # Every entry shows the commit's time (in UTC; a ZIP holds it to 2 s).
    made = time.gmtime(commit_time() // 2 * 2)[:6]
    assert {entry.date_time for entry in entries} == {made}, \
        "not packaged at the last commit: cmake --build BUILD_DIR --target package"

    assert guide.startswith(BOM)
    lines = crlf_lines(guide[len(BOM):])
    text = "\n".join(lines)
    assert version.text() in text and version.package_name() in text
    assert "@" not in text, "a build setting was left unfilled"
    assert [line for line in lines if line in CAUTION] == CAUTION
    missing = [point for point in POINTS if point not in text]
    assert missing == []

    # The licence as in the repository, held by the one whose rights notice
    # the guide's contact section gives below the version.
    licence_lines = crlf_lines(licence)
    ours = (ROOT / "LICENSE").read_text(encoding="utf-8").splitlines()
    assert licence_lines[:len(ours)] == ours
    contact = lines[lines.index("■ 連絡先"):]
    rights_notice = contact[contact.index(f"ハミナギ {version.text()}") + 1]
    assert rights_notice in ours


def test_guide_names_the_windows_versions_of_the_users_systems_table(package):
    with zipfile.ZipFile(package) as archive:
        lines = crlf_lines(archive.read(GUIDE)[len(BOM):])
    systems = lines[lines.index("■ 動作環境") + 2]
    assert "64 ビット" in systems
    tested = {WINDOWS_NAMES[row.values[0].windows] for row in ROWS}
    assert set(re.findall(r"Windows (\d+(?:\.\d)?)", systems)) == tested, systems


def test_checksum_file_beside_the_package_is_what_sha256sum_checks(package):
    checksum = package.with_name(package.name + ".sha256")
    digest = hashlib.sha256(package.read_bytes()).hexdigest()
    assert checksum.read_bytes() == f"{digest}  {package.name}\n".encode("ascii")
    checked = subprocess.run(["sha256sum", "-c", checksum.name], cwd=package.parent,
                             capture_output=True, text=True)
    assert checked.returncode == 0 and checked.stdout == f"{package.name}: OK\n", checked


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
