#!/usr/bin/env python3
"""Fails when an #include "..." runs against the layers of the source tree:
up a layer, from one feature folder into another, or between the two
implementations of the platform. Prints each such include as FILE:LINE.

  check_layers.py [ROOT]        the files in git under ROOT (default: this repo)
"""

import os
import re
import subprocess
import sys
from pathlib import Path

# What each folder's files may include, by folder or by file. A file belongs to
# the longest folder of the table that holds it; a file in no folder of the
# table (tests/, bench/, scripts/) may include anything. platform/ stands for
# the files of platform/ itself, not for its two implementations.
ALLOWED = {
    "app": ["app", "settings", "sound", "info", "platform", "resources"],
    # The one file that names the Win32 implementation.
    "app/WinMain.cpp": ["app", "settings", "sound", "info", "platform", "platform/win32",
                        "resources"],
    "settings": ["settings", "platform", "resources"],
    # The tone producers read the typed live settings, and nothing else of settings/.
    "sound": ["sound", "settings/LiveSettings.h", "platform", "resources"],
    "info": ["info", "platform", "resources"],
    "platform": ["platform"],
    "platform/memory": ["platform/memory", "platform"],
    "platform/win32": ["platform/win32", "platform"],
    "resources": ["resources"],
}
SOURCES = ("*.h", "*.hpp", "*.c", "*.cpp", "*.rc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def owner(path):
    """The entry of ALLOWED that a path (a file in the tree) belongs to, or None."""
    best = None
    for key in ALLOWED:
        if (path == key or path.startswith(key + "/")) and (best is None or len(key) > len(best)):
            best = key
    return best


def target(including, name, exists):
    """The tree path an include names: beside the including file when such a file
    exists, else from the root (which also names the build's generated headers)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    return beside if exists(beside) else os.path.normpath(name)


def violations(files, exists=None):
    """(path, line number, included path, owner) for each include that runs
    against the layers; files maps each tree path to its text."""
    exists = exists or (lambda path: path in files)
    found = []
    for path, text in sorted(files.items()):
        rule = owner(path)
        if rule is None:
            continue
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = target(path, match.group(1), exists)
            if owner(included) not in ALLOWED[rule] and included not in ALLOWED[rule]:
                found.append((path, number, included, rule))
    return found


def main(argv):
    root = Path(argv[1] if len(argv) > 1 else Path(__file__).resolve().parents[2])
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--", *SOURCES],
                            capture_output=True, check=True).stdout.decode().split("\0")
    files = {p: (root / p).read_text(encoding="utf-8", errors="replace")
             for p in listed if p and (root / p).is_file()}
    found = violations(files, lambda path: (root / path).is_file())
    for path, number, included, rule in found:
        allowed = ", ".join(ALLOWED[rule])
        print(f"{path}:{number}: includes {included}; {rule} may include only {allowed}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
