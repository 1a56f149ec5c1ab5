"""DLLs planted beside the program are never loaded: its load-time imports are
the system's known DLLs alone, and the others load from the system folder
after the entry point has restricted the search to it."""

import os
import re
import subprocess

import pytest

from harness.settings import designed_with
from hardening_tools import ROOT, build

# DLLs that Windows always takes from the system folder, whatever the search
# order (HKLM\System\CurrentControlSet\Control\Session Manager\KnownDLLs).
KNOWN_DLLS = {"advapi32", "combase", "comdlg32", "gdi32", "gdiplus", "imagehlp", "imm32",
              "kernel32", "msctf", "msvcrt", "normaliz", "nsi", "ole32", "oleaut32", "psapi",
              "rpcrt4", "sechost", "setupapi", "shcore", "shell32", "shlwapi", "user32",
              "ws2_32"}
# What the program loads later, with the functions a stand-in must offer.
PLANTED = {
    "winmm": ["waveOutClose", "waveOutOpen", "waveOutPrepareHeader", "waveOutReset",
              "waveOutUnprepareHeader", "waveOutWrite"],
    "uxtheme": ["SetWindowTheme"],
    "comctl32": ["CreateUpDownControl", "DefSubclassProc", "InitCommonControlsEx",
                 "RemoveWindowSubclass", "SetWindowSubclass"],
}


def load_time_imports(exe):
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(exe)], check=True,
                          capture_output=True, text=True).stdout
    return {name.lower().removesuffix(".dll") for name in re.findall(r"DLL Name: (\S+)", dump)}


def test_load_time_imports_are_known_dlls_only():
    imports = load_time_imports(os.environ["HAMINAGI_EXE"])
    assert "kernel32" in imports
    assert imports <= KNOWN_DLLS, imports - KNOWN_DLLS


@pytest.fixture
def prefer_planted(session):
    """Wine, like Windows, takes a DLL file it finds before its own copy."""
    saved = session.env["WINEDLLOVERRIDES"]
    session.env["WINEDLLOVERRIDES"] = saved + ";" + ",".join(PLANTED) + "=n,b"
    yield
    session.env["WINEDLLOVERRIDES"] = saved


def test_dlls_planted_beside_the_program_are_not_loaded(haminagi, prefer_planted):
    program = haminagi
    for name, exports in PLANTED.items():
        definition = program.artifacts / f"{name}.def"
        definition.write_text(f"LIBRARY {name}.dll\nEXPORTS\n" +
                              "".join(f"  {export}=Planted\n" for export in exports))
        build("Planted.c", program.folder / f"{name}.dll", "-shared", str(definition))
    program.write_ini(designed_with())

    def loaded():
        return sorted(p.name for p in program.folder.glob("*.loaded"))

    program.start()
    program.wait_for_icon()
    assert loaded() == []
    # The first tone needs winmm; the dialog needs comctl32's arrows.
    program.wait_for_tones(1, timeout=30)
    program.choose("option_SETTEI")
    program.wait_for_form("詳細設定")
    assert loaded() == []


@pytest.mark.parametrize("search", ["plain", "fallback"])
def test_without_the_default_dll_directories_planted_dlls_are_not_loaded_either(
        haminagi, prefer_planted, search):
    """Where the system lacks SetDefaultDllDirectories (Windows 7 without its
    update), the program's own search keeps loads by name away from its folder
    too. A plain load by name shows that the planted DLLs would be taken."""
    program = haminagi
    loader = build("LoadsByName.cpp", program.folder / "loads_by_name.exe", "-municode",
                   str(ROOT / "platform/win32/DllSearch.cpp"),
                   str(ROOT / "platform/win32/Trace.cpp"), str(ROOT / "platform/DecimalText.cpp"))
    for name in ("winmm", "uxtheme"):
        definition = program.artifacts / f"{name}.def"
        definition.write_text(f"LIBRARY {name}.dll\nEXPORTS\n" +
                              "".join(f"  {export}=Planted\n" for export in PLANTED[name]))
        build("Planted.c", program.folder / f"{name}.dll", "-shared", str(definition))
    code = subprocess.run(["wine", str(loader), search, "winmm.dll", "uxtheme.dll"],
                          env=program.session.env, cwd=program.folder, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60).returncode
    assert code == 0
    loaded = sorted(p.name for p in program.folder.glob("*.loaded"))
    assert loaded == ([] if search == "fallback" else ["uxtheme.dll.loaded", "winmm.dll.loaded"])
