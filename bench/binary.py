"""The program file: its size and the DLLs it imports, each checked against the
system folder of a fresh Wine prefix (a DLL found there ships with the system)."""

import re
import subprocess
from pathlib import Path


def imports(exe):
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(exe)], capture_output=True,
                          text=True, check=True).stdout
    return sorted({m.lower() for m in re.findall(r"DLL Name: (\S+)", dump)})


def describe(exe, prefix):
    system = Path(prefix) / "drive_c" / "windows" / "system32"
    present = {p.name.lower() for p in system.iterdir()}
    names = imports(exe)
    return {"bytes": Path(exe).stat().st_size, "imports": names,
            "not_system": [n for n in names if n not in present]}
