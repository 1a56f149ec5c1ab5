"""The version record's numbers as resources/Version.h states them, for the
tests that check the package's name and the version inside the program."""

import re
from pathlib import Path

HEADER = Path(__file__).parents[3] / "resources" / "Version.h"


def _define(name):
    found = re.search(rf"^#define {name} (.+)$", HEADER.read_text(encoding="utf-8"), re.M)
    assert found, f"{name} is not in {HEADER}"
    return found.group(1).strip()


def text():
    """"1.01.0907"."""
    return _define("HAMINAGI_VERSION_TEXT").strip('"')


def numbers():
    """[1, 1, 907, 0]."""
    return [int(n) for n in _define("HAMINAGI_VERSION_NUMBERS").split(",")]


def package_name():
    return f"haminagi-{text()}-win64.zip"


def build_setting(exe, name):
    """A build setting (a CMake cache variable) of the build that made exe."""
    cache = Path(exe).parent / "CMakeCache.txt"
    found = re.search(rf"^{name}:\w+=(.*)$", cache.read_text(encoding="utf-8"), re.M)
    assert found, f"{name} is not in {cache}"
    return found.group(1)
