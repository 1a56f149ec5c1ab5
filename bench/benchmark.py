"""Measures haminagi.exe under Wine against a minimal tray program built the same
way: start-up, memory, idle cost, tone exactness, and the program file. Prints
one table of medians over several runs, with their spread, the ratios and the
machine's load while each was measured; --write-page writes them, with what
the program file is made of, into docs/benchmark.md (from bench/page.md).

    benchmark.py --build BUILD_DIR [--root DIR] [--quick] [--display :N] [--write-page]

BUILD_DIR is a Windows build holding haminagi.exe, bench/tray_baseline.exe,
bench/tone_baseline.exe, bench/tray_watch.exe and tests/e2e/inspector/inspector.exe."""

import argparse
import datetime
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from harness.session import Session  # noqa: E402
from harness.user import User  # noqa: E402

import binary  # noqa: E402
import idle  # noqa: E402
import linkmap  # noqa: E402
import phases  # noqa: E402
import settings  # noqa: E402
import startup  # noqa: E402
import tone_run  # noqa: E402
import tones  # noqa: E402
from desktop import BenchDesktop  # noqa: E402
from load import LoadLog  # noqa: E402
from stats import (Row, energy_ratio, magnitude_ratio, markdown_table, median,  # noqa: E402
                   text_table, worst)

MEASURED_TONES = 10
MEMORY_TONES = 20
BACK_TO_BACK_GAPS = 60          # --quick: 20
REFERENCE_BACK_TO_BACK = 6      # ideal tones: every gap is the same
PAGE_TEMPLATE = HERE / "page.md"
PAGE = REPO / "docs" / "benchmark.md"
LARGEST_OBJECTS = 8


def main():
    args = _arguments()
    root = Path(args.root).resolve()
    root.mkdir(parents=True, exist_ok=True)
    build = Path(args.build).resolve()
    haminagi, baseline = build / "haminagi.exe", build / "bench" / "tray_baseline.exe"
    tone_baseline = build / "bench" / "tone_baseline.exe"
    if not tone_baseline.exists():
        raise SystemExit(f"{tone_baseline} is missing: build the target tone_baseline")
    started = time.monotonic()
    log = lambda text: print(f"[{time.monotonic() - started:6.1f} s] {text}", flush=True)  # noqa: E731

    session = Session(root / "session", args.display)
    desk = BenchDesktop(session, build, root)
    loads = LoadLog()
    loads.start()
    try:
        session.start()
        desk.open()
        log(f"desktop open on {args.display}; {args.startups} start-ups, {args.tone_runs} tone "
            f"runs, {args.idle_seconds} s idle each")
        with loads.phase("start-up"):
            starts = startup.measure(desk, haminagi, baseline, args.startups, log)
        with loads.phase("traced start-up"):
            traced = phases.measure(desk, session,
                                    (("haminagi", haminagi, settings.COIL_POWER_OFF),
                                     ("baseline", baseline, None)), args.traced_startups, log)
        idles = {}
        user = User(session.env)
        for name, ini, pointer in (
                ("coil, power off", settings.COIL_POWER_OFF, lambda view: user.away()),
                ("spray, no press", settings.SPRAY, lambda view: _spray_window(view) and user.away()),
                ("spray, pointer resting on it", settings.SPRAY,
                 lambda view: user.move(*_spray_window(view).center)),
                ("spray, after a press", settings.SPRAY,
                 lambda view: _press_and_wait(user, _spray_window(view)))):
            with loads.phase("idle"):
                idles[name] = idle.measure(desk, haminagi, baseline, ini, args.idle_seconds,
                                           pointer)
            log(f"idle {name}: CPU s, wake-ups, threads changed: {idles[name]}")
        with loads.phase("tones"):
            runs = [tone_run.run(desk, haminagi, root, i, MEASURED_TONES, MEMORY_TONES, log)
                    for i in range(args.tone_runs)]
            gaps = BACK_TO_BACK_GAPS // 3 if args.quick else BACK_TO_BACK_GAPS
            for i, run in enumerate(runs):
                run.update(tone_run.back_to_back(desk, haminagi, root, i, gaps,
                                                 REFERENCE_BACK_TO_BACK, log))
                run["first_late"] = tone_run.lateness(run["heard"])
                run["baseline_first_late"] = tone_run.first_tone_lateness(
                    desk, tone_baseline, root, i, log)
        files = {name: binary.describe(exe, session.prefix)
                 for name, exe in (("haminagi", haminagi), ("baseline", baseline))}
    finally:
        desk.close()
        session.stop()
        loads.stop()

    _log_tones(root, runs)
    rows = _rows(starts, idles, runs, files, args.idle_seconds)
    for row in rows:
        row.load = loads.text(row.phase) if row.phase else "—"
    first, last = loads.first_and_last()
    facts = (f"{datetime.date.today()}, {_wine_version()}, {os.cpu_count()} cores; one-minute "
             f"load {first:.1f} at the start and {last:.1f} at the end (each figure's below); "
             f"{time.monotonic() - started:.0f} s in all")
    found = files["haminagi"]["imports"]
    foreign = files["haminagi"]["not_system"]
    dlls = (f"haminagi.exe imports {', '.join(found['at start'])} at start and delay-loads "
            f"{', '.join(found['delay-loaded']) or 'nothing'}: "
            + ("all of them system DLLs." if not foreign else f"NOT system DLLs: {foreign}"))
    print()
    print(text_table(rows))
    breakdown = phases.markdown_table(traced)
    print()
    print(dlls)
    print()
    print("Start-up by phase (Wine's relay trace):")
    print(breakdown)
    print(facts)
    if args.write_page:
        _write_page(markdown_table(rows), dlls, breakdown, _made_of(build / "haminagi.map"),
                    facts, loads.text("traced start-up"), args.quick)


def _arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--root", default=str(REPO / "build" / "bench-run"),
                        help="where the Wine prefix, recordings and logs are kept")
    parser.add_argument("--display", default=os.environ.get("BENCH_DISPLAY") or _free_display(),
                        help="the X display to start (default: the first free from :40)")
    parser.add_argument("--quick", action="store_true",
                        help="fewer runs and shorter idle periods (about 3 minutes)")
    parser.add_argument("--startups", type=int, help="start-ups of each program (default 10)")
    parser.add_argument("--traced-startups", type=int,
                        help="start-ups of each program timed by phase in a trace (default 5)")
    parser.add_argument("--tone-runs", type=int, help="tone runs (default 3)")
    parser.add_argument("--idle-seconds", type=float, help="length of each idle period (60)")
    parser.add_argument("--write-page", action="store_true",
                        help=f"write the figures into {PAGE.relative_to(REPO)}")
    args = parser.parse_args()
    defaults = (4, 2, 1, 15.0) if args.quick else (10, 5, 3, 60.0)
    for name, default in zip(("startups", "traced_startups", "tone_runs", "idle_seconds"),
                             defaults):
        if getattr(args, name) is None:
            setattr(args, name, default)
    return args


def _free_display():
    number = 40
    while Path(f"/tmp/.X{number}-lock").exists() or Path(f"/tmp/.X11-unix/X{number}").exists():
        number += 1
    return f":{number}"


def _spray_window(view):
    shown = view.find(exe="haminagi.exe", cls="HaminagiForm", visible=True)
    if not shown:
        raise RuntimeError("the spray window is not shown")
    return shown[0]


def _press_and_wait(user, can):
    """One press on the spray can, and the pointer away once its burst and
    the mist are over."""
    user.click(*can.center)
    time.sleep(settings.SPRAY_BURST_S + 1.0)
    user.away()


def _rows(starts, idles, runs, files, idle_seconds):
    h, b = starts["haminagi"], starts["baseline"]
    minimal = "the minimal tray program"
    rows = [
        Row("start-up", "launch to tray icon registered", "ms", h["ms"], b["ms"], minimal),
        Row("memory", "peak resident after start-up", "MiB", _mib(h["kib"]), _mib(b["kib"]),
            minimal, phase="start-up"),
        Row("memory", f"peak resident after {MEMORY_TONES} tones", "MiB",
            _mib([r["kib_after"] for r in runs]), _mib(h["kib"]), "haminagi after start-up",
            phase="tones"),
        Row("memory", f"peak resident after {MEMORY_TONES} tones", "MiB",
            _mib([r["kib_after"] for r in runs]), _mib(b["kib"]), minimal, phase="tones"),
    ]
    for name, result in idles.items():
        (h_cpu, h_wake, _), (b_cpu, b_wake, _) = result["haminagi"], result["baseline"]
        rows += [
            Row("idle", f"CPU time over {idle_seconds:.0f} s, {name}", "ms", [h_cpu * 1000],
                [b_cpu * 1000], minimal + ", same seconds", digits=2),
            Row("idle", f"wake-ups over {idle_seconds:.0f} s, {name}", "", [h_wake], [b_wake],
                minimal + ", same seconds", digits=0),
        ]
    rows += _tone_rows(runs)
    sizes = [files[n]["bytes"] / 1024 for n in ("haminagi", "baseline")]
    rows.append(Row("file", "size of the .exe", "KiB", [sizes[0]], [sizes[1]], minimal, digits=0,
                    phase=None))
    rows.append(Row("file", "imported DLLs, delay-loaded ones too", "count",
                    [files["haminagi"]["count"]], [files["baseline"]["count"]], minimal, digits=0,
                    phase=None))
    return rows


def _tone_rows(runs):
    def per_run(pick, summary):
        return [summary(pick(run)) for run in runs]

    def frequency_errors(run):
        return [t.frequency - s for t, s in zip(run["heard"], run["shown"]) if s is not None]

    def reference_frequency_errors(run):
        return [t.frequency - f for t, f in zip(run["reference"], run["reference_frequencies"])]

    def length_errors(measured):
        return [(t.length - settings.TONE_LENGTH_S) * 1000 for t in measured]

    def spacing_errors(measured):
        return [(b.onset - a.onset - settings.TONE_INTERVAL_S) * 1000
                for a, b in zip(measured, measured[1:])]

    def clicks(measured):
        return [c for t in measured for c in t.click_db]

    def dropouts(measured):
        return sum(t.dropouts for t in measured)

    ideal = "ideal tones played straight into the sound server"
    abrupt = median(per_run(lambda r: clicks(r["abrupt"]), median))
    rows = [Row("tones", "frequency windows read", f"of {MEASURED_TONES}",
                per_run(lambda r: [s is not None for s in r["shown"]], sum), [], "", digits=0,
                compare=None)]
    figures = (
        ("frequency error", "Hz", lambda r: frequency_errors(r), reference_frequency_errors,
         ideal + ", against the frequency played", 3, 0.001),
        ("length error", "ms", lambda r: length_errors(r["heard"]),
         lambda r: length_errors(r["reference"]), ideal + ", 5 ms fades", 2, 0.05),
        ("onset spacing error", "ms", lambda r: spacing_errors(r["heard"]),
         lambda r: spacing_errors(r["reference"]), ideal + ", spaced exactly", 2, 0.05),
    )
    for figure, unit, ours, reference, note, digits, floor in figures:
        for label, summary in (("median", median), ("worst, size", worst)):
            rows.append(Row("tones", f"{figure}, {label}", unit, per_run(ours, summary),
                            per_run(reference, summary), note, digits=digits,
                            compare=magnitude_ratio(floor)))
    for label, summary in (("median", median), ("worst", max)):
        rows.append(Row("tones", f"edge energy away from the tone, {label}", "dB re tone",
                        per_run(lambda r: clicks(r["heard"]), summary),
                        per_run(lambda r: clicks(r["reference"]), summary),
                        ideal + f", 5 ms fades (abrupt edges: {abrupt:.1f} dB)",
                        compare=energy_ratio))
    rows.append(Row("tones", "dropouts inside tones", f"in {MEASURED_TONES}",
                    per_run(lambda r: r["heard"], dropouts),
                    per_run(lambda r: r["reference"], dropouts), ideal, digits=0, compare=None))
    rows.append(Row("tones", "first tone's lateness against the next", "ms",
                    [r["first_late"] for r in runs], [r["baseline_first_late"] for r in runs],
                    "a minimal program that opens the device for each tone, same tones",
                    digits=2, compare=magnitude_ratio(0.5)))
    gaps = len(runs[0]["gaps"]) if runs else 0
    back_to_back = ideal + ", back to back, 5 ms fades"
    for label, summary in (("median", median), ("worst", worst)):
        rows.append(Row("tones", f"gap between back-to-back tones, {label}", "ms",
                        per_run(lambda r: r["gaps"], summary),
                        per_run(lambda r: r["reference_gaps"], summary),
                        back_to_back, digits=2, compare=magnitude_ratio(0.05)))
    rows.append(Row("tones", f"back-to-back gaps over {tones.BREAK_MS:.0f} ms", f"% of {gaps}",
                    per_run(lambda r: r["gaps"], _share_over_break),
                    per_run(lambda r: r["reference_gaps"], _share_over_break), back_to_back,
                    digits=1, compare=None))
    rows.append(Row("tones", "period of back-to-back 1 s tones, mean", "ms",
                    per_run(lambda r: r["periods"], statistics.mean),
                    per_run(lambda r: r["reference_periods"], statistics.mean), back_to_back,
                    digits=2))
    return rows


def _share_over_break(gaps):
    return 100.0 * sum(g > tones.BREAK_MS for g in gaps) / len(gaps)


def _log_tones(root, runs):
    """Every tone measured, for a closer look at a figure."""
    lines = []
    for i, run in enumerate(runs):
        for name, measured, expected in (("haminagi", run["heard"], run["shown"]),
                                         ("reference", run["reference"],
                                          run["reference_frequencies"])):
            for t, f in zip(measured, expected):
                lines.append(f"run {i} {name:9} onset {t.onset:9.4f} s  length {t.length * 1000:8.2f}"
                             f" ms  {t.frequency:10.3f} Hz (shown {f})  edges "
                             f"{t.click_db[0]:6.1f} {t.click_db[1]:6.1f} dB  dropouts {t.dropouts}")
    (root / "tones.txt").write_text("\n".join(lines) + "\n")


def _mib(kib):
    return [k / 1024 for k in kib]


def _wine_version():
    try:
        return subprocess.run(["wine", "--version"], capture_output=True, text=True,
                              timeout=30).stdout.strip()
    except OSError:
        return "wine (version unknown)"


def _made_of(map_file):
    """The program file by the libraries its bytes come from, its largest
    objects, and what brought the thread library in: from the link map."""
    text = map_file.read_text(errors="replace")
    sizes = linkmap.contributions(text)
    by_library = {}
    for (library, _), size in sizes.items():
        by_library[library] = by_library.get(library, 0) + size
    lines = ["| from | KiB |", "|---|---:|"]
    lines += [f"| `{library}` | {size / 1024:.1f} |"
              for library, size in sorted(by_library.items(), key=lambda item: -item[1])
              if size >= 1024]
    lines += ["", f"Its {LARGEST_OBJECTS} largest objects:", "", "| object | KiB |", "|---|---:|"]
    lines += [f"| `{library}({obj})` | {size / 1024:.1f} |" if obj else
              f"| `{library}` | {size / 1024:.1f} |"
              for (library, obj), size in sizes.most_common(LARGEST_OBJECTS)]
    lines += ["", "What brought the thread library (`libpthread.a`, winpthreads) in, as the "
              "map's first part records each member's first reference:", ""]
    lines += [f"- `{line}`" for line in linkmap.why(text, "libpthread.a")]
    return "\n".join(lines)


def _write_page(table, dlls, breakdown, made_of, facts, traced_load, quick):
    command = "bench/run.sh --quick --write-page" if quick else "bench/run.sh --write-page"
    page = PAGE_TEMPLATE.read_text(encoding="utf-8")
    for mark, text in (("@COMMAND@", command), ("@FACTS@", facts), ("@FIGURES@", table),
                       ("@DLLS@", dlls), ("@PHASES@", breakdown),
                       ("@PHASES_LOAD@", traced_load), ("@MADE_OF@", made_of)):
        if mark not in page:
            raise SystemExit(f"{PAGE_TEMPLATE} has no {mark}")
        page = page.replace(mark, text)
    PAGE.write_text(page, encoding="utf-8")
    print(f"wrote {PAGE}")

if __name__ == "__main__":
    main()
