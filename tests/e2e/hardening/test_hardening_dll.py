"""DLLs planted beside the program are never loaded: its load-time imports are
the system's known DLLs alone, and the others load from the system folder
after the entry point has restricted the search to it, and so do the DLLs
that those import in turn."""

import contextlib
import os
import re
import subprocess
from pathlib import Path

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
# The DLLs the program loads from the system folder when it starts where the
# system lacks SetDefaultDllDirectories, so that later loads by name find them.
LOADED_EARLY = ["winmm", "uxtheme"]
# In every process before its first line runs: the loader, and under Wine the C
# runtime that the known DLLs import.
IN_EVERY_PROCESS = {"ntdll", "kernelbase", "ucrtbase"}


def imports_by_dll(pe_file):
    """The DLLs a PE file imports by name, each with the functions it takes."""
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(pe_file)], check=True,
                          capture_output=True, text=True).stdout
    imports = {}
    for block in re.split(r"\n\s*DLL Name: ", dump)[1:]:
        name, *rows = block.splitlines()
        functions = []
        for row in rows[1:]:  # after the column heads
            found = re.match(r"\s+[0-9a-f]+\s+\d+\s+(\w+)$", row)
            if not found:
                break
            functions.append(found.group(1))
        imports[name.strip().lower().removesuffix(".dll")] = functions
    return imports


def load_time_imports(exe):
    return set(imports_by_dll(exe))


def plant(program, name, exports):
    """A stand-in for NAME.dll beside the program that leaves NAME.dll.loaded."""
    definition = program.artifacts / f"{name}.def"
    definition.write_text(f"LIBRARY {name}.dll\nEXPORTS\n" +
                          "".join(f"  {export}=Planted\n" for export in exports))
    build("Planted.c", program.folder / f"{name}.dll", "-shared", str(definition))


def planted_loaded(program):
    return sorted(p.name for p in program.folder.glob("*.loaded"))


@contextlib.contextmanager
def preferring_planted(session, names):
    """Wine, like Windows, takes a DLL file it finds before its own copy."""
    saved = session.env["WINEDLLOVERRIDES"]
    session.env["WINEDLLOVERRIDES"] = saved + ";" + ",".join(names) + "=n,b"
    try:
        yield
    finally:
        session.env["WINEDLLOVERRIDES"] = saved


def test_load_time_imports_are_known_dlls_only():
    imports = load_time_imports(os.environ["HAMINAGI_EXE"])
    assert "kernel32" in imports
    assert imports <= KNOWN_DLLS, imports - KNOWN_DLLS


@pytest.fixture
def prefer_planted(session):
    with preferring_planted(session, PLANTED):
        yield


def test_dlls_planted_beside_the_program_are_not_loaded(haminagi, prefer_planted):
    program = haminagi
    for name, exports in PLANTED.items():
        plant(program, name, exports)
    program.write_ini(designed_with())

    program.start()
    program.wait_for_icon()
    assert planted_loaded(program) == []
    # The first tone needs winmm; the dialog needs comctl32's arrows.
    program.wait_for_tones(1, timeout=30)
    program.choose("option_SETTEI")
    program.wait_for_form("詳細設定")
    assert planted_loaded(program) == []


@pytest.mark.parametrize("search", ["plain", "fallback"])
def test_without_the_default_dll_directories_planted_dlls_are_not_loaded_either(
        haminagi, prefer_planted, search):
    """Where the system lacks SetDefaultDllDirectories (Windows 7 without its
    update), the program's own search keeps loads by name away from its folder
    too. A plain load by name shows that the planted DLLs would be taken."""
    program = haminagi
    for name in LOADED_EARLY:
        plant(program, name, PLANTED[name])
    assert run_loader(program, search) == 0
    assert planted_loaded(program) == ([] if search == "fallback" else
                                       ["uxtheme.dll.loaded", "winmm.dll.loaded"])


def build_loader(program):
    return build("LoadsByName.cpp", program.folder / "loads_by_name.exe", "-municode",
                 str(ROOT / "platform/win32/DllSearch.cpp"),
                 str(ROOT / "platform/win32/Trace.cpp"), str(ROOT / "platform/DecimalText.cpp"))


def run_loader(program, search):
    """Runs the loader beside the program: the early DLLs loaded by name after
    the search named (plain, fallback)."""
    return subprocess.run(["wine", str(build_loader(program)), search,
                           *(f"{name}.dll" for name in LOADED_EARLY)],
                          env=program.session.env, cwd=program.folder, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60).returncode


@pytest.mark.parametrize("loaded_by", ["plain", "fallback", "program"])
def test_what_the_early_loaded_dlls_import_is_not_taken_from_the_program_folder(
        haminagi, loaded_by):
    """A DLL that winmm or uxtheme imports by name, planted beside the program,
    stays unloaded when the program loads them: by its own search where the
    system lacks the default DLL directories (fallback), and as it starts on
    this system (program). A plain load by name shows that it would be taken."""
    program = haminagi
    system = Path(program.session.prefix) / "drive_c/windows/system32"
    dependencies = {}
    for early in LOADED_EARLY:
        for name, functions in imports_by_dll(system / f"{early}.dll").items():
            if name not in KNOWN_DLLS | IN_EVERY_PROCESS and not name.startswith("api-ms-"):
                dependencies.setdefault(name, set()).update(functions)
    assert dependencies, "the early DLLs import only known DLLs here"
    for name, functions in dependencies.items():
        plant(program, name, sorted(functions))
    with preferring_planted(program.session, dependencies):
        if loaded_by == "program":
            program.write_ini(designed_with())
            program.start()
            program.wait_for_tones(1, timeout=30)  # the first tone needs winmm
        else:
            assert run_loader(program, loaded_by) == 0
    assert planted_loaded(program) == ([] if loaded_by != "plain" else
                                       sorted(f"{name}.dll.loaded" for name in dependencies))
