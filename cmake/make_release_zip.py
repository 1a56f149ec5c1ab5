#!/usr/bin/env python3
"""Writes the release ZIP and its SHA-256 file so that the same inputs give the
same bytes: the entries in the order given, each with the same time (the
commit's), the same attributes and no extra fields.

  make_release_zip.py --output DIR/NAME.zip --source-dir SRC
                      [--licence FILE --rights-notice TEXT] ENTRY=PATH...

The time is SOURCE_DATE_EPOCH when it is set, else the time of the source
tree's last commit. NAME.zip.sha256 beside the ZIP is in the format that
`sha256sum -c` reads."""

import argparse
import hashlib
import os
import subprocess
import sys
import time
import zipfile
from pathlib import Path

# The oldest time a ZIP entry can hold (MS-DOS dates start in 1980).
ZIP_EPOCH = 315532800
FILE_ATTRIBUTE_ARCHIVE = 0x20
MS_DOS = 0


def source_date_epoch(source_dir):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    commit = subprocess.run(["git", "-C", str(source_dir), "log", "-1", "--format=%ct"],
                            capture_output=True, text=True)
    if commit.returncode != 0 or not commit.stdout.strip():
        sys.exit("make_release_zip: no SOURCE_DATE_EPOCH and no git commit in "
                 f"{source_dir}; set SOURCE_DATE_EPOCH to the release's time")
    return int(commit.stdout)


def entry(name, epoch):
    # The time is written as UTC, so that it does not depend on the zone of
    # the machine that packs; ZIP times have a resolution of two seconds.
    info = zipfile.ZipInfo(name, time.gmtime(max(epoch, ZIP_EPOCH))[:6])
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = MS_DOS
    info.external_attr = FILE_ATTRIBUTE_ARCHIVE
    return info


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--source-dir", type=Path, required=True)
    parser.add_argument("--licence", type=Path)
    parser.add_argument("--rights-notice")
    parser.add_argument("entries", nargs="+", metavar="ENTRY=PATH")
    args = parser.parse_args()

    # A licence that names another holder than the program's own rights
    # notice would let the package say two things about who holds it.
    if args.licence and args.rights_notice not in args.licence.read_text(encoding="utf-8"):
        sys.exit(f"make_release_zip: {args.licence} does not hold the rights notice "
                 f"\"{args.rights_notice}\" that the program shows")

    epoch = source_date_epoch(args.source_dir)
    partial = args.output.with_name(args.output.name + ".part")
    with zipfile.ZipFile(partial, "w") as archive:
        for pair in args.entries:
            name, _, path = pair.partition("=")
            archive.writestr(entry(name, epoch), Path(path).read_bytes(), compresslevel=9)
    partial.replace(args.output)

    digest = hashlib.sha256(args.output.read_bytes()).hexdigest()
    Path(f"{args.output}.sha256").write_text(f"{digest}  {args.output.name}\n", encoding="ascii")
    print(args.output)


if __name__ == "__main__":
    main()
