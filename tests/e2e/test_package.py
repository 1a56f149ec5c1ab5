"""The release package as a user downloads it: the program, its guide and its
licence and nothing else, the names as every common reader shows them, the
texts legible in Notepad, every entry dated by the commit, the SHA-256 file
beside it, the notices of every part linked in, the program carrying the
version and the rights notice of the build."""

import fnmatch
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zipfile
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[2] / "bench"))
import linkmap  # noqa: E402

from harness import version
from harness.desktop import inspector_report
from test_where_users_are import ROWS

ROOT = Path(__file__).parents[2]
GUIDE = "お読みください.txt"
LICENCE = "LICENSE.txt"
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
NAMES = ["haminagi.exe", GUIDE, LICENCE]
MS_DOS = 0
UTF8_FLAG = 0x800
UNICODE_PATH = 0x7075
# MS-DOS attributes: a release's files are plain files, neither read-only
# (the guide can be edited and the folder deleted without a prompt) nor
# hidden, system, a volume label or a folder; archive, as a file just written.
READ_ONLY, HIDDEN, SYSTEM, VOLUME, FOLDER, ARCHIVE = 0x01, 0x02, 0x04, 0x08, 0x10, 0x20
CENTRAL = struct.Struct("<4sHHHHHHIIIHHHHHII")
LOCAL = struct.Struct("<4sHHHHHIIIHH")
PARTS = ROOT / "docs/guide/runtime-parts.txt"


class Entry:
    """One entry as the ZIP's bytes hold it, in the central directory and in
    its local header."""

    def __init__(self, data, at):
        (_, self.made_by, _, self.flags, _, _, _, _, _, _, name_length, extra_length,
         comment_length, _, _, self.attributes, local_at) = CENTRAL.unpack_from(data, at)
        self.name = data[at + CENTRAL.size:at + CENTRAL.size + name_length]
        self.extra = extra_fields(data[at + CENTRAL.size + name_length:][:extra_length])
        self.size = CENTRAL.size + name_length + extra_length + comment_length
        local = LOCAL.unpack_from(data, local_at)
        assert local[0] == b"PK\x03\x04"
        start = local_at + LOCAL.size
        self.local = (local[2], data[start:start + local[9]],
                      extra_fields(data[start + local[9]:][:local[10]]))


def extra_fields(data):
    fields, at = {}, 0
    while at < len(data):
        tag, length = struct.unpack_from("<HH", data, at)
        fields[tag] = data[at + 4:at + 4 + length]
        at += 4 + length
    return fields


def entries(package):
    data = package.read_bytes()
    end = data.rindex(b"PK\x05\x06")
    count, _, at = struct.unpack_from("<HII", data, end + 10)
    found = []
    for _ in range(count):
        found.append(Entry(data, at))
        at += found[-1].size
    return found


def unicode_path(entry):
    """The Info-ZIP Unicode Path field's name (APPNOTE 4.6.9), when it is of
    version 1 and stands for the header's name as it is (its CRC-32)."""
    field = entry.extra.get(UNICODE_PATH)
    if field and field[0] == 1 and struct.unpack("<I", field[1:5])[0] == zlib.crc32(entry.name):
        return field[5:].decode("utf-8")
    return None


def flagged_utf8(entry):
    return entry.name.decode("utf-8", "replace") if entry.flags & UTF8_FLAG else None


# How each reader turns an entry's bytes into the name it shows, as each is
# documented to do; the OEM code page of Japanese Windows is cp932.
READERS = {
    # Info-ZIP UnZip 6.0 as Debian builds it (Unicode support): the Unicode
    # Path field; else the UTF-8 flag, but not from MS-DOS; else an MS-DOS
    # entry's name through its OEM (code page 850) table, others as they are.
    "Debian unzip 6.0": lambda e: unicode_path(e) or (
        e.name.decode("cp850") if e.made_by >> 8 == MS_DOS
        else flagged_utf8(e) or e.name.decode("utf-8", "replace")),
    # 7-Zip: the Unicode Path field, else the flag, else the OEM code page.
    "7-Zip": lambda e: unicode_path(e) or flagged_utf8(e) or e.name.decode("cp932", "replace"),
    # Python's zipfile from 3.12: the field, else the flag, else cp437.
    "Python zipfile": lambda e: unicode_path(e) or flagged_utf8(e) or e.name.decode("cp437"),
    # Explorer's zip folder on Windows 7: the OEM code page, flag or none.
    "Explorer, Japanese Windows 7": lambda e: e.name.decode("cp932", "replace"),
    # Explorer on Windows 10 and 11: the flag, else the OEM code page.
    "Explorer, Japanese Windows 10 and 11":
        lambda e: flagged_utf8(e) or e.name.decode("cp932", "replace"),
}


def crlf_lines(data):
    lines = data.split(b"\r\n")
    assert not any(b"\n" in line or b"\r" in line for line in lines), "not CRLF throughout"
    return [line.decode("utf-8") for line in lines]


def commit_time():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    return int(subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%ct"],
                              capture_output=True, text=True, check=True).stdout)


def opened(package):
    # The names are in cp932 with their UTF-8 form in an extra field, which
    # Python's zipfile reads from 3.12 on; before, it takes the code page given.
    return zipfile.ZipFile(package, metadata_encoding="cp932")


def test_package_holds_the_program_the_guide_and_the_licence_and_nothing_else(package):
    with opened(package) as archive:
        entries = archive.infolist()
        assert [entry.filename for entry in entries] == ["haminagi.exe", GUIDE, LICENCE]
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
    with opened(package) as archive:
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
    with opened(package) as archive:
        archive.extract("haminagi.exe", tmp_path)
    windows_path = "Z:" + str(tmp_path / "haminagi.exe").replace("/", "\\")
    record = inspector_report(session, os.environ["HAMINAGI_INSPECTOR"], tmp_path,
                              "--version", windows_path)
    assert record["file"] == version.numbers()
    assert record["product"] == version.numbers()
    texts = record["texts"]
    assert texts["FileVersion"] == texts["ProductVersion"] == version.text()
    assert texts["OriginalFilename"] == "haminagi.exe"


def test_every_reader_shows_the_names_as_written(package, tmp_path):
    found = entries(package)
    shown = {reader: [decode(entry) for entry in found] for reader, decode in READERS.items()}
    assert shown == {reader: NAMES for reader in READERS}
    # A reader of the local headers finds the same name, flags and fields.
    assert [entry.local for entry in found] == [(e.flags, e.name, e.extra) for e in found]
    if sys.version_info >= (3, 12):
        with zipfile.ZipFile(package) as archive:
            assert archive.namelist() == NAMES

    if not shutil.which("unzip"):
        return
    utf8 = dict(os.environ, LC_ALL="C.UTF-8")
    listed = subprocess.run(["unzip", "-Z1", package], env=utf8, capture_output=True,
                            check=True).stdout.decode("utf-8").splitlines()
    assert listed == NAMES
    subprocess.run(["unzip", "-q", package, "-d", tmp_path], env=utf8, check=True)
    assert sorted(path.name for path in tmp_path.iterdir()) == sorted(NAMES)


def test_entries_are_plain_files_made_by_ms_dos(package):
    for entry in entries(package):
        name = READERS["7-Zip"](entry)
        # "Made by" MS-DOS, as the code-page names say; so the attributes are
        # MS-DOS ones, in the low byte, with no Unix mode above them.
        assert entry.made_by >> 8 == MS_DOS, name
        assert entry.attributes >> 16 == 0, name
        assert entry.attributes & (READ_ONLY | HIDDEN | SYSTEM | VOLUME | FOLDER) == 0, name
        assert entry.attributes & ARCHIVE, name

    if shutil.which("unzip"):
        # zipinfo's view: "fat", then "-rw" (not read-only), "a" and no h or s.
        listing = subprocess.run(["unzip", "-Z", package], env=dict(os.environ, LC_ALL="C.UTF-8"),
                                 capture_output=True, check=True).stdout.decode("utf-8")
        rows = [line.split() for line in listing.splitlines() if line.endswith(tuple(NAMES))]
        assert [(row[0][:3], row[0][4:], row[2]) for row in rows] == [("-rw", "a--", "fat")] * 3


def test_licence_carries_the_notice_of_every_part_linked_into_the_program(package):
    with opened(package) as archive:
        headings = set(crlf_lines(archive.read(LICENCE)))
    rules = [line.split(" = ", 1) for line in PARTS.read_text(encoding="utf-8").splitlines()
             if line and not line.startswith("#")]
    link_map = Path(os.environ["HAMINAGI_EXE"]).with_name("haminagi.map")
    linked = {f"{library}({member})" if member else library
              for library, member in linkmap.contributions(link_map.read_text())}
    def matched(parts, pattern):
        return any(fnmatch.fnmatchcase(part, pattern) for part in parts)

    assert sorted(part for part in linked
                  if not any(matched([part], pattern) for pattern, _ in rules)) == [], \
        f"a part without its notice: add it to {PARTS.name}"
    assert [pattern for pattern, _ in rules if not matched(linked, pattern)] == []
    assert sorted({heading for _, heading in rules} - headings) == []


def version_texts(exe):
    """The version record's strings as the resource compiler reads them back."""
    script = subprocess.run(["x86_64-w64-mingw32-windres", "-J", "coff", "-i", exe, "-O", "rc"],
                            capture_output=True, text=True, check=True).stdout
    return {key: re.sub(r"\\x([0-9a-fA-F]+)", lambda m: chr(int(m[1], 16)), text)
            for key, text in re.findall(r'VALUE "(\w+)", L?"((?:[^"\\]|\\.)*)"', script)}


def test_version_record_names_the_holder_of_the_licence(package, tmp_path):
    with opened(package) as archive:
        archive.extract("haminagi.exe", tmp_path)
        lines = crlf_lines(archive.read(GUIDE)[len(BOM):])
        licence = crlf_lines(archive.read(LICENCE))
    texts = version_texts(tmp_path / "haminagi.exe")
    contact = lines[lines.index("■ 連絡先"):]
    rights_notice = contact[contact.index(f"ハミナギ {version.text()}") + 1]
    assert texts["LegalCopyright"] == rights_notice
    assert rights_notice in licence
    assert texts["CompanyName"] and rights_notice.endswith(f" {texts['CompanyName']}.")
    assert texts["ProductName"] == "ハミナギ" and texts["FileVersion"] == version.text()
