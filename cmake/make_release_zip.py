#!/usr/bin/env python3
"""Writes the release ZIP and its SHA-256 file so that the same inputs give the
same bytes: the entries in the order given, each with the same time (the
commit's) and the same attributes.

  make_release_zip.py --output DIR/NAME.zip --source-dir SRC
                      [--licence FILE --rights-notice TEXT] [--warning TEXT]
                      ENTRY=PATH...

The time is SOURCE_DATE_EPOCH when it is set, else the time of the source
tree's last commit. NAME.zip.sha256 beside the ZIP is in the format that
`sha256sum -c` reads. A --warning that is not empty is printed to the
standard error after the package is made, so that the packager sees it.

Names. The ZIP format (PKWARE's APPNOTE, 4.4.4 and 4.6.9) gives two ways to
store a name that is not ASCII: the UTF-8 flag (bit 11) with the name in
UTF-8, or a name in the packing system's code page with the Info-ZIP Unicode
Path extra field (0x7075) holding the same name in UTF-8. The zip folder of
Windows' Explorer reads names in the system's OEM code page and, on Windows 7,
ignores the flag; Info-ZIP's unzip takes the flag only when "made by" is not
MS-DOS. So a name outside ASCII is written in cp932 (Shift_JIS, the OEM code
page of Japanese Windows, which every Explorer reads there) with its UTF-8
form in 0x7075, which unzip, 7-Zip, libarchive and Python's zipfile (3.12 and
later) prefer when its CRC matches that cp932 name; the flag stays clear, and
"made by" is MS-DOS, which is what a name in an OEM code page means. ASCII
names are the same in every reader and carry no extra field."""

import argparse
import hashlib
import os
import struct
import subprocess
import sys
import time
import zlib
from pathlib import Path

# The oldest time a ZIP entry can hold (MS-DOS dates start in 1980).
ZIP_EPOCH = 315532800
FILE_ATTRIBUTE_ARCHIVE = 0x20
MS_DOS = 0
# Version 2.0 of the format: deflate, the only feature used.
VERSION = 20
DEFLATED = 8
LEGACY_CODE_PAGE = "cp932"
UNICODE_PATH = 0x7075


def source_date_epoch(source_dir):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    commit = subprocess.run(["git", "-C", str(source_dir), "log", "-1", "--format=%ct"],
                            capture_output=True, text=True)
    if commit.returncode != 0 or not commit.stdout.strip():
        sys.exit("make_release_zip: no SOURCE_DATE_EPOCH and no git commit in "
                 f"{source_dir}; set SOURCE_DATE_EPOCH to the release's time")
    return int(commit.stdout)


def dos_time(epoch):
    # Written as UTC, so that it does not depend on the zone of the machine
    # that packs; ZIP times have a resolution of two seconds.
    t = time.gmtime(max(epoch, ZIP_EPOCH))
    return ((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec // 2),
            ((t.tm_year - 1980) << 9) | (t.tm_mon << 5) | t.tm_mday)


def stored_name(name):
    """The name's bytes in the headers and the extra field that goes with them."""
    if name.isascii():
        return name.encode("ascii"), b""
    legacy = name.encode(LEGACY_CODE_PAGE)  # fails on a name Japanese Windows cannot show
    utf8 = name.encode("utf-8")
    field = struct.pack("<BI", 1, zlib.crc32(legacy)) + utf8
    return legacy, struct.pack("<HH", UNICODE_PATH, len(field)) + field


def deflated(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


def write_zip(path, entries, epoch):
    """entries: (name, bytes) in the order they go into the ZIP."""
    clock, date = dos_time(epoch)
    body, directory = bytearray(), bytearray()
    for name, data in entries:
        raw, extra = stored_name(name)
        packed = deflated(data)
        common = struct.pack("<HHHHHIIIHH", VERSION, 0, DEFLATED, clock, date, zlib.crc32(data),
                             len(packed), len(data), len(raw), len(extra))
        directory += (b"PK\x01\x02" + struct.pack("<H", (MS_DOS << 8) | VERSION) + common +
                      struct.pack("<HHHII", 0, 0, 0, FILE_ATTRIBUTE_ARCHIVE, len(body)) +
                      raw + extra)
        body += b"PK\x03\x04" + common + raw + extra + packed
    end = struct.pack("<4sHHHHIIH", b"PK\x05\x06", 0, 0, len(entries), len(entries),
                      len(directory), len(body), 0)
    path.write_bytes(bytes(body + directory + end))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--source-dir", type=Path, required=True)
    parser.add_argument("--licence", type=Path)
    parser.add_argument("--rights-notice")
    parser.add_argument("--warning", default="")
    parser.add_argument("entries", nargs="+", metavar="ENTRY=PATH")
    args = parser.parse_args()

    # A licence that names another holder than the program's own rights
    # notice would let the package say two things about who holds it.
    if args.licence and args.rights_notice not in args.licence.read_text(encoding="utf-8"):
        sys.exit(f"make_release_zip: {args.licence} does not hold the rights notice "
                 f"\"{args.rights_notice}\" that the program shows")

    entries = []
    for pair in args.entries:
        name, _, path = pair.partition("=")
        entries.append((name, Path(path).read_bytes()))
    partial = args.output.with_name(args.output.name + ".part")
    write_zip(partial, entries, source_date_epoch(args.source_dir))
    partial.replace(args.output)

    digest = hashlib.sha256(args.output.read_bytes()).hexdigest()
    Path(f"{args.output}.sha256").write_text(f"{digest}  {args.output.name}\n", encoding="ascii")
    print(args.output)
    if args.warning:
        print(f"make_release_zip: warning: {args.warning}", file=sys.stderr)


if __name__ == "__main__":
    main()
