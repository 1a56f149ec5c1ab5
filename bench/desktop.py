"""The benchmark's virtual desktop: opened once and kept, so that every start
is timed on a warm Wine; programs are started and ended on it by tray_watch.exe."""

import json
import shutil
import subprocess
from dataclasses import dataclass
from pathlib import Path

from harness.desktop import Desktop
from harness.processes import Process, wait_until
from harness.session import SCREEN

import procfs

DESKTOP = "bench"


@dataclass
class Running:
    exe: str
    folder: Path
    windows_pid: int
    pid: int           # the Linux process
    startup_ms: float  # from its creation to its tray icon registered


class BenchDesktop:
    def __init__(self, session, build, root):
        self.session = session
        self.root = Path(root)
        self.watch_exe = str(build / "bench" / "tray_watch.exe")
        self.inspector = Desktop(session, DESKTOP, build / "tests/e2e/inspector/inspector.exe",
                                 self.root)
        self._explorer = None
        self._folders = 0

    def open(self):
        width, height = SCREEN
        self._explorer = Process("desktop", ["wine", "explorer", f"/desktop={DESKTOP},{width}x{height}",
                                             self.watch_exe, DESKTOP, "hold"],
                                 self.session.env, self.root / "desktop.log")
        wait_until(lambda: self._watch("count", check=False) is not None, 60, 0.2, "the desktop")

    def close(self):
        self.session.kill_wine()
        if self._explorer:
            self._explorer.stop()

    def _watch(self, *args, check=True, winedebug=None):
        # Through files: programs started by tray_watch.exe inherit its handles,
        # and its Wine debugging channels.
        out_path, err_path = self.root / "watch.out", self.root / "watch.err"
        env = dict(self.session.env, WINEDEBUG=winedebug) if winedebug else self.session.env
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            code = subprocess.run(["wine", self.watch_exe, DESKTOP, *args], env=env,
                                  stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                  timeout=90).returncode
        if code != 0:
            if check:
                raise RuntimeError(f"tray_watch {args}: {err_path.read_text(errors='replace')}")
            return None
        return json.loads(out_path.read_text())

    def folder(self, exe_path, ini=None):
        """A fresh program folder holding a copy of exe_path and, if given, haminagi.ini."""
        self._folders += 1
        folder = self.root / "programs" / f"{self._folders:03d}"
        if folder.exists():
            shutil.rmtree(folder)
        folder.mkdir(parents=True)
        shutil.copy(exe_path, folder / exe_path.name)
        if ini:
            lines = []
            for section, keys in ini.items():
                lines += [f"[{section}]"] + [f"{key}={value}" for key, value in keys.items()]
            (folder / "haminagi.ini").write_text("\r\n".join(lines) + "\r\n", encoding="ascii")
        return folder / exe_path.name

    def start(self, exe_path, winedebug=None):
        """Starts the program and returns once its tray icon is registered; with
        winedebug, it runs with those Wine debugging channels on."""
        windows_path = subprocess.run(["winepath", "-w", str(exe_path)], env=self.session.env,
                                      capture_output=True, check=True, text=True).stdout.strip()
        result = self._watch("launch", windows_path, winedebug=winedebug)
        pid = wait_until(lambda: _quietly(procfs.find_process, exe_path.name,
                                          str(self.session.prefix)), 10, 0.05,
                         f"the Linux process of {exe_path.name}")
        return Running(exe_path.name, exe_path.parent, result["pid"], pid, result["ms"])

    def last_stderr(self):
        """What the last started program and its stopwatch have written to their
        error output so far (Wine's debugging output among it)."""
        return (self.root / "watch.err").read_text(errors="replace")

    def end(self, running):
        """Closes the program's windows, as the system does at log-off, and ends it
        if it lingers; waits until its Linux process is gone."""
        self._watch("close", str(running.windows_pid))
        wait_until(lambda: not procfs.running(running.pid), 10, 0.05, f"{running.exe} to end")

    def view(self):
        return self.inspector.inspect()

    def render(self, *args):
        return self.inspector.render(*args)


def _quietly(function, *args):
    try:
        return function(*args)
    except RuntimeError:
        return None
