"""The functions haminagi.exe imports, at start and delay-loaded, against the
reviewed list beside this script (program_imports.txt): a function that is
not on the list fails, so that a new import is looked at (does Windows 7 SP1
have it, is its DLL a system DLL) before it lands; one on the list that is
no longer imported fails too, so that the list stays the program's.

MinGW's delay-load libraries leave the delay-import directory empty and keep
their descriptors among the program's data: they are found by their shape
(attributes 1, then the addresses of a DLL name, a module handle, an address
table and a name table).

Usage: check_imports.py PROGRAM.exe"""

import struct
import sys
from pathlib import Path

LIST = Path(__file__).with_name("program_imports.txt")
IMPORT_DIRECTORY = 1


class Image:
    def __init__(self, path):
        self.data = Path(path).read_bytes()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        count, optional_size = struct.unpack_from("<H12xH", self.data, pe + 6)
        optional = pe + 24
        assert struct.unpack_from("<H", self.data, optional)[0] == 0x20B, "not a 64-bit program"
        self.directories = optional + 112
        self.sections = [struct.unpack_from("<8s5I", self.data, optional + optional_size + 40 * i)
                         for i in range(count)]
        self.end = max(address + size for _, size, address, _, _, _ in self.sections)

    def offset(self, rva):
        for _, _, address, raw_size, raw_offset, _ in self.sections:
            if address <= rva < address + raw_size:
                return raw_offset + rva - address
        raise ValueError(f"address {rva:#x} lies in no section")

    def text(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def functions(self, names_rva):
        """The names (or #ordinals) of a table of 64-bit thunks."""
        found, at = [], self.offset(names_rva)
        while thunk := struct.unpack_from("<Q", self.data, at)[0]:
            found.append(f"#{thunk & 0xFFFF}" if thunk >> 63 else self.text((thunk & 0x7FFFFFFF) + 2))
            at += 8
        return found

    def imports(self):
        rva = struct.unpack_from("<I", self.data, self.directories + 8 * IMPORT_DIRECTORY)[0]
        at = self.offset(rva)
        while any(entry := struct.unpack_from("<5I", self.data, at)):
            names, _, _, dll, first = entry
            yield dll, names or first
            at += 20

    def delay_imports(self):
        for _, _, _, raw_size, raw_offset, _ in self.sections:
            for at in range(raw_offset, raw_offset + raw_size - 32, 4):
                attributes, dll, handle, iat, names = struct.unpack_from("<5I", self.data, at)
                if attributes != 1 or not all(0 < r < self.end for r in (dll, handle, iat, names)):
                    continue
                try:
                    name = self.text(dll)
                except (ValueError, UnicodeDecodeError):
                    continue
                if name.lower().endswith(".dll") and name[:-4].replace("_", "").isalnum():
                    yield dll, names

    def every_import(self):
        found = set()
        for dll, names in list(self.imports()) + list(self.delay_imports()):
            found |= {(self.text(dll).lower(), f) for f in self.functions(names)}
        return found


def reviewed():
    lines = (line.split("#", 1)[0].split() for line in LIST.read_text().splitlines())
    return {(fields[0].lower(), fields[1]) for fields in lines if fields}


def main(program):
    found, listed = Image(program).every_import(), reviewed()
    new, gone = sorted(found - listed), sorted(listed - found)
    for dll, function in new:
        print(f"imported but not on the reviewed list: {dll} {function}")
    for dll, function in gone:
        print(f"on the reviewed list but no longer imported: {dll} {function}")
    if not list(Image(program).delay_imports()):
        print("no delay-load descriptor found: their shape was not recognised")
        return 1
    return 1 if new or gone else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
