"""What the program file is made of, read from the GNU linker's map
(-Wl,-Map=FILE, which the Windows build writes beside haminagi.exe as
haminagi.map): the bytes each input file brings into the image, summed by
object and by the library it came from.

    linkmap.py MAP [--top N] [--why LIBRARY]

Only the sections kept in the image count; debug sections are left out,
since a stripped file carries none. --why names what brought a library in:
each of its members that something outside it asked for, with the symbol,
and what in turn brought in the member that asked."""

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


# The map's first part: "member" then, on the same line or the next, "referrer
# (symbol)", the first reference that brought the member into the link.
MEMBER = re.compile(r"^(\S+)(?:\s+(\S.*))?$")
REFERRER = re.compile(r"^(\S+) \((.*)\)$")


def inclusions(map_text):
    """{member: (referrer, symbol)} of every archive member the link took in,
    each path shortened as _origin does; referrer None for --whole-archive."""
    head = map_text.split("Archive member included", 1)[-1].split("\n\n", 2)
    lines = head[1].splitlines() if len(head) > 1 else []
    found, member = {}, None
    for line in lines:
        text = line.strip()
        if not line.startswith(" "):
            member, text = MEMBER.match(line).groups()
            member = _origin(member)
        if member is None or not text:
            continue
        reference = REFERRER.match(text)
        found[member] = (_origin(reference.group(1)), reference.group(2)) if reference else (None,
                                                                                           text)
        member = None
    return found


def why(map_text, library):
    """Lines that say what brought library's members in from outside it."""
    taken = inclusions(map_text)
    lines = []
    for member, (referrer, symbol) in taken.items():
        if member[0] != library or referrer is None or referrer[0] == library:
            continue
        line = f"{_name(member)} for {symbol} of {_name(referrer)}"
        if referrer in taken and taken[referrer][0] is not None:
            before, wanted = taken[referrer]
            line += f", itself there for {wanted} of {_name(before)}"
        lines.append(line)
    return lines


def _name(origin):
    library, obj = origin
    return f"{library}({obj})" if obj else library


def _origin(path):
    member = re.match(r"^(.*)\((.*)\)$", path)
    library, obj = (member.group(1), member.group(2)) if member else (path, "")
    return Path(library).name, obj


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("map")
    parser.add_argument("--top", type=int, default=25, help="objects to list (25)")
    parser.add_argument("--why", metavar="LIBRARY", help="what brought LIBRARY in (libpthread.a)")
    args = parser.parse_args()
    text = Path(args.map).read_text(errors="replace")
    if args.why:
        print("\n".join(why(text, args.why)))
        return
    sizes = contributions(text)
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
