"""The program file: its size and the DLLs it imports, at start or delay-loaded,
each checked against the system folder of a fresh Wine prefix (a DLL found
there ships with the system).

MinGW's delay-load libraries leave the delay-import directory empty and keep
their descriptors among the program's data: those are found by their shape
(attributes 1, then the addresses of a DLL name, a module handle, an address
table and a name table)."""

import struct
from pathlib import Path

IMPORT_DIRECTORY, DELAY_IMPORT_DIRECTORY = 1, 13


def imports(exe):
    """{"at start": [...], "delay-loaded": [...]}: the DLL names, lower case."""
    data = Path(exe).read_bytes()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    directories = optional + (112 if struct.unpack_from("<H", data, optional)[0] == 0x20B else 96)
    table = [struct.unpack_from("<8s5I", data, optional + optional_size + 40 * i)
             for i in range(sections)]

    def offset(rva):
        for _, _, address, raw_size, raw_offset, _ in table:
            if address <= rva < address + max(raw_size, 1):
                return raw_offset + rva - address
        raise ValueError(f"address {rva:#x} lies in no section")

    def name(rva):
        start = offset(rva)
        return data[start:data.index(b"\0", start)].decode("ascii").lower()

    def names(directory, entry_size, name_field):
        rva, _ = struct.unpack_from("<II", data, directories + 8 * directory)
        found, at = [], offset(rva) if rva else None
        while at is not None:
            entry = struct.unpack_from(f"<{entry_size // 4}I", data, at)
            if not any(entry):
                break
            found.append(name(entry[name_field]))
            at += entry_size
        return sorted(found)

    def described_delay_loads():
        image_end = max(s[2] + s[1] for s in table)
        found = set()
        for _, _, _, raw_size, raw_offset, _ in table:
            for at in range(raw_offset, raw_offset + raw_size - 32, 4):
                attributes, dll, handle, iat, names_table = struct.unpack_from("<5I", data, at)
                if attributes != 1 or not all(0 < r < image_end for r in (dll, handle, iat,
                                                                          names_table)):
                    continue
                try:
                    text = name(dll)
                except (ValueError, UnicodeDecodeError):
                    continue
                if text.endswith(".dll") and text.replace(".", "").replace("_", "").isalnum():
                    found.add(text)
        return found

    return {"at start": names(IMPORT_DIRECTORY, 20, 3),
            "delay-loaded": sorted(set(names(DELAY_IMPORT_DIRECTORY, 32, 1))
                                   | described_delay_loads())}


def describe(exe, prefix):
    system = Path(prefix) / "drive_c" / "windows" / "system32"
    present = {p.name.lower() for p in system.iterdir()}
    found = imports(exe)
    every = found["at start"] + found["delay-loaded"]
    return {"bytes": Path(exe).stat().st_size, "imports": found, "count": len(every),
            "not_system": [n for n in every if n not in present]}
