"""What the program file is made of, read from the GNU linker's map
(-Wl,-Map=FILE, which the Windows build writes beside haminagi.exe as
haminagi.map): the bytes each input file brings into the image, summed by
object and by the library it came from.

    linkmap.py MAP [--top N]

Only the sections kept in the image count; debug sections are left out,
since a stripped file carries none."""

import argparse
import collections
import re
from pathlib import Path

# An input section: " .text  0x0000000140001000  0x530 /path/lib.a(member.o)",
# its name alone on the line before when it is long.
INPUT = re.compile(r"^ (\.\S+)?\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$")
NAME_ALONE = re.compile(r"^ (\.\S+)\s*$")
SKIPPED = (".debug", ".stab", ".zdebug")


def contributions(map_text):
    """{(library, member): bytes} of every input section in the image."""
    image = map_text.split("Linker script and memory map", 1)[-1]
    sizes = collections.Counter()
    pending = None
    for line in image.splitlines():
        alone = NAME_ALONE.match(line)
        if alone:
            pending = alone.group(1)
            continue
        found = INPUT.match(line)
        name, pending = (found.group(1) or pending) if found else None, None
        if not found or name is None or name.startswith(SKIPPED):
            continue
        sizes[_origin(found.group(3))] += int(found.group(2), 16)
    return sizes


def _origin(path):
    member = re.match(r"^(.*)\((.*)\)$", path)
    library, obj = (member.group(1), member.group(2)) if member else (path, "")
    return Path(library).name, obj


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("map")
    parser.add_argument("--top", type=int, default=25, help="objects to list (25)")
    args = parser.parse_args()
    sizes = contributions(Path(args.map).read_text(errors="replace"))
    by_library = collections.Counter()
    for (library, _), size in sizes.items():
        by_library[library] += size
    print(f"{sum(sizes.values()) / 1024:8.1f} KiB in all")
    for library, size in by_library.most_common():
        print(f"{size / 1024:8.1f} KiB  {library}")
    print()
    for (library, obj), size in sizes.most_common(args.top):
        print(f"{size / 1024:8.1f} KiB  {library}({obj})" if obj else f"{size / 1024:8.1f} KiB  "
              f"{library}")


if __name__ == "__main__":
    main()
