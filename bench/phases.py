"""Where start-up goes: haminagi.exe and the minimal tray program started on the
benchmark's desktop with Wine's relay trace of the calls that make the windows,
the menus, the fonts and the icons, read the settings and register the tray
icon. Each call the program itself makes (its return address lies in the .exe)
is timed from its entry to its return; what is left between the program's
entry point and the tray icon is the program's own code and calls not traced.
Tracing slows every traced call a little, so the phases add up to somewhat
more than the untraced start-up."""

import re
import statistics
import subprocess
import time

# After the icon, so that the trace is complete when it is read.
SETTLE_S = 1.5

# Traced functions, by the phase they belong to.
PHASES = (
    ("windows", ("user32.RegisterClassW", "user32.RegisterClassExW", "user32.CreateWindowExW")),
    ("menus", ("user32.CreateMenu", "user32.CreatePopupMenu", "user32.AppendMenuW",
               "user32.CreateAcceleratorTableW")),
    ("fonts", ("gdi32.CreateFontIndirectW", "gdi32.EnumFontFamiliesExW")),
    ("icons and pictures", ("user32.LoadImageW", "user32.LoadIconW")),
    ("common controls", ("comctl32.InitCommonControlsEx",)),
    ("settings reads", ("kernel32.GetPrivateProfileStringW",)),
    ("tray icon", ("shell32.Shell_NotifyIconW",)),
)
# The first call into the window system starts Wine's display driver, whichever
# function it is; it is counted apart from the function's own phase.
FIRST_CALL = "display driver (the first window-system call)"
# The screen's resolution, read first by haminagi.
SCREEN = ("user32.GetDC", "user32.ReleaseDC", "gdi32.GetDeviceCaps")

_EXE_BASE = 0x140000000
_EXE_SPAN = 0x10000000
_CALL = re.compile(r"^(\d+\.\d+):([0-9a-f]+):[0-9a-f]+:(Call|Ret)  ?(\w+)\.(\w+)\(.*ret=([0-9a-f]+)")
_LOADED = re.compile(r"^(\d+\.\d+):([0-9a-f]+):[0-9a-f]+:trace:loaddll:\w+ Loaded L\"([^\"]+)\"")
_ENTRY = re.compile(r"^(\d+\.\d+):([0-9a-f]+):[0-9a-f]+:Starting thread proc")


def _phase_of(function):
    if function in SCREEN:
        return "screen"
    for phase, functions in PHASES:
        if function in functions:
            return phase
    return None


def parse(text, exe_name):
    """{"phases": {phase: ms}, "calls": {phase: count}, "dlls": [names]} of one start,
    or None when the trace does not reach the tray icon."""
    lines = text.splitlines()
    pid = start = entry = icon = None
    dlls = []
    for line in lines:
        loaded = _LOADED.match(line)
        if loaded and pid is None and loaded.group(3).lower().endswith(exe_name.lower()):
            pid, start = loaded.group(2), float(loaded.group(1))
        elif loaded and loaded.group(2) == pid and icon is None:
            dlls.append(loaded.group(3).rsplit("\\", 1)[-1].lower())
    if pid is None:
        return None
    phases, calls, open_calls = {}, {}, {}
    first = True
    for line in lines:
        if entry is None:
            found = _ENTRY.match(line)
            if found and found.group(2) == pid:
                entry = float(found.group(1))
            continue
        found = _CALL.match(line)
        if not found or found.group(2) != pid:
            continue
        stamp, kind = float(found.group(1)), found.group(3)
        function = f"{found.group(4).lower()}.{found.group(5)}"
        address = int(found.group(6), 16)
        if not _EXE_BASE <= address < _EXE_BASE + _EXE_SPAN:
            continue  # a call made by Wine itself, inside one the program made
        key = (function, address)
        if kind == "Call":
            open_calls[key] = stamp
            continue
        began = open_calls.pop(key, None)
        if began is None:
            continue
        phase = FIRST_CALL if first and function.startswith(("user32.", "gdi32.")) else \
            _phase_of(function)
        first = first and not function.startswith(("user32.", "gdi32."))
        if phase is None:
            continue
        phases[phase] = phases.get(phase, 0.0) + (stamp - began) * 1000
        calls[phase] = calls.get(phase, 0) + 1
        if function == "shell32.Shell_NotifyIconW" and icon is None:
            icon = stamp
            break
    if entry is None or icon is None:
        return None
    traced = sum(phases.values())
    phases["Wine starts the process (the .exe mapped to its entry point)"] = (entry - start) * 1000
    phases["the program's own code and untraced calls"] = (icon - entry) * 1000 - traced
    phases["total: .exe mapped to tray icon registered"] = (icon - start) * 1000
    return {"phases": phases, "calls": calls, "dlls": dlls}


def measure(desk, session, programs, runs, log):
    """{name: [parse() result, ...]} for programs = [(name, exe_path, ini)]."""
    functions = ";".join([f for _, names in PHASES for f in names] + list(SCREEN))
    subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\Debug", "/v", "RelayInclude",
                    "/d", functions, "/f"], env=session.env, stdin=subprocess.DEVNULL,
                   capture_output=True, check=True, timeout=60)
    results = {name: [] for name, _, _ in programs}
    for run in range(runs):
        for name, exe, ini in programs:
            running = desk.start(desk.folder(exe, ini), winedebug="+timestamp,+pid,+loaddll,+relay")
            time.sleep(SETTLE_S)
            parsed = parse(desk.last_stderr(), exe.name)
            desk.end(running)
            if parsed:
                results[name].append(parsed)
            log(f"traced start-up {run + 1}/{runs} {name}: "
                + (f"{parsed['phases']['total: .exe mapped to tray icon registered']:.0f} ms"
                   if parsed else "trace incomplete, not counted"))
    return results


ORDER = (
    "Wine starts the process (the .exe mapped to its entry point)",
    FIRST_CALL,
    "screen",
    "common controls",
    "windows",
    "menus",
    "fonts",
    "icons and pictures",
    "settings reads",
    "tray icon",
    "the program's own code and untraced calls",
    "total: .exe mapped to tray icon registered",
)


def markdown_table(results):
    """Median milliseconds per phase, with the number of calls made in it."""
    names = list(results)
    lines = ["| phase | " + " | ".join(f"{n} (ms, calls)" for n in names) + " |",
             "|---|" + "---|" * len(names)]
    for phase in ORDER:
        cells = []
        for name in names:
            runs = results[name]
            if not runs:
                cells.append("—")
                continue
            ms = statistics.median(r["phases"].get(phase, 0.0) for r in runs)
            count = statistics.median(r["calls"].get(phase, 0) for r in runs)
            cells.append(f"{ms:.1f}" + (f" ({count:.0f})" if phase in dict(PHASES) or
                                        phase in (FIRST_CALL, "screen") else ""))
        lines.append(f"| {phase} | " + " | ".join(cells) + " |")
    dlls = []
    for name in names:
        if results[name]:
            loaded = results[name][0]["dlls"]
            dlls.append(f"{name} loads {len(loaded)} DLLs before its icon: {', '.join(loaded)}.")
    runs = min((len(r) for r in results.values()), default=0)
    return "\n".join(lines) + f"\n\nMedians of {runs} traced start-ups each. " + " ".join(dlls)
