"""A Wine virtual desktop with its taskbar and notification area, and the
programs started on it as a person would start them."""

import json
import subprocess
import time

import numpy as np

from .processes import Process, wait_until


class Desktop:
    def __init__(self, session, name, inspector_exe, log_dir, size=None):
        self.session = session
        # The virtual desktop's size in pixels; the X screen's unless given.
        self.size = size or session.screen
        self.name = name
        self.inspector_exe = str(inspector_exe)
        self.log_dir = log_dir
        self.launches = []

    def launch(self, program_dir, exe_name):
        """Starts exe_name from program_dir on this desktop; the first launch opens
        the desktop, later ones join it (as a second start by the user would).
        Returns the moment of the start on the monotonic clock."""
        first = not self.launches

        def up(view):
            return view.count(exe_name) and view.find(cls="Shell_TrayWnd", visible=True)

        for _ in range(3):
            started = time.monotonic()
            process = self._start(program_dir, exe_name)
            if not first:
                return started
            try:
                self.wait_for(lambda view: up(view) or not process.running(), 60,
                              "the desktop and the program")
                if up(self.inspect()):
                    return started
            except (TimeoutError, InspectorError):
                pass
            # Now and then a fresh desktop's explorer fails to start the program
            # ("ShellExecuteEx failed: Internal error") or ends early: start afresh.
            self.session.kill_wine()
        raise RuntimeError("the desktop or the program did not come up; "
                           f"see {self.log_dir}/launch-*.log")

    def _start(self, program_dir, exe_name):
        width, height = self.size
        number = len(self.launches)
        process = Process(f"launch-{number}",
                          ["wine", "explorer", f"/desktop={self.name},{width}x{height}", exe_name],
                          self.session.env, self.log_dir / f"launch-{number}.log",
                          cwd=str(program_dir))
        self.launches.append(process)
        return process

    def inspect(self):
        """What is on the desktop now: processes and windows, as the inspector saw them."""
        failures = []
        for attempt in range(INSPECTOR_ATTEMPTS):
            code, out, err = self._list(attempt)
            if code == 0:
                return View(json.loads(out))
            failures.append(f"exit code {code}: {err}")
            # A desktop that is not there is an answer; anything else is Wine's
            # own failure to run the listing, which says nothing of the program.
            if DESKTOP_MISSING in err:
                break
        raise InspectorError("; ".join(failures))

    def _list(self, attempt):
        """One run of the inspector's listing: its exit code, output and errors."""
        # Output goes through files: Wine may start helper processes that inherit
        # the handles and keep a pipe open long after the inspector has ended.
        suffix = f"-{attempt}" if attempt else ""
        out_path = self.log_dir / f"inspector{suffix}.out"
        err_path = self.log_dir / f"inspector{suffix}.err"
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            code = subprocess.run(["wine", self.inspector_exe, self.name], env=self.session.env,
                                  stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                  timeout=60).returncode
        return (code, out_path.read_text(encoding="utf-8", errors="replace"),
                err_path.read_text(errors="replace").strip())

    def report(self, *args):
        """What the inspector reports about the system (--system) or a program file
        (--version WINDOWS_PATH), as JSON."""
        return inspector_report(self.session, self.inspector_exe, self.log_dir, *args)

    def place(self, control, rect):
        """Shows a control of the program at rect (screen pixels) and redraws
        its window."""
        self._change("--place", control["hwnd"], *rect)

    def show(self, controls, shown):
        """Shows or hides controls of one window and redraws it."""
        self._change("--show", 1 if shown else 0, *(c["hwnd"] for c in controls))

    def change_resolution(self, width, height):
        """Changes the desktop's screen to width x height pixels, as the display
        settings do; every window is told of it."""
        self._change("--resolution", self.name, width, height)
        self.size = (width, height)

    def _change(self, *args):
        subprocess.run(["wine", self.inspector_exe, *map(str, args)], env=self.session.env,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=60, check=True)

    def answers(self, window, timeout):
        """Whether the window's thread takes a message sent to it within timeout
        seconds; a window that has gone counts as answered, with nothing left to do."""
        code = subprocess.run(["wine", self.inspector_exe, "--answers", self.name, str(window),
                               str(round(timeout * 1000))], env=self.session.env,
                              stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout + 60).returncode
        return code in (0, 3)

    def accessible(self, exe):
        """What a screen reader gets from exe's shown windows: {caption: tree}, each
        tree of objects {name, role, state, value, action, rect, children}."""
        out_path = self.log_dir / "accessible.out"
        with open(out_path, "wb") as out, open(self.log_dir / "accessible.err", "wb") as err:
            subprocess.run(["wine", self.inspector_exe, "--accessible", self.name, exe],
                           env=self.session.env, stdin=subprocess.DEVNULL, stdout=out,
                           stderr=err, timeout=60, check=True)
        windows = json.loads(out_path.read_text(encoding="utf-8"))
        return {w["text"]: w["client"] for w in windows}

    def listen(self, exe, seconds):
        """Starts listening to the name and value changes exe's windows announce, as
        a screen reader does; returns once the listener is up. The listener's
        events() are the JSON lines it heard."""
        listener = AccessibleEvents(self, exe, seconds)
        wait_until(lambda: listener.listening(), 30, interval=0.2, what="the event listener")
        return listener

    def render(self, face, points, bold, fore, back, texts):
        """Each text drawn by Wine in the font the program makes for that face and
        size, as the program draws a label: [(text, H×W×3 array)]."""
        out_path = self.log_dir / "render.out"
        with open(out_path, "wb") as out:
            subprocess.run(["wine", self.inspector_exe, "--render", face, str(points),
                            "1" if bold else "0", "%02x%02x%02x" % fore, "%02x%02x%02x" % back,
                            *texts], env=self.session.env, stdin=subprocess.DEVNULL, stdout=out,
                           stderr=subprocess.DEVNULL, timeout=60, check=True)
        renderings = []
        for item in json.loads(out_path.read_text(encoding="utf-8")):
            pixels = np.frombuffer(bytes.fromhex(item["rgb"]), dtype=np.uint8)
            renderings.append((item["text"], pixels.reshape(item["height"], item["width"],
                                                            3).astype(np.int16)))
        return renderings

    def wait_for(self, condition, timeout=20, what="windows"):
        """Inspects until condition(view) is true; returns that view."""
        last = {}

        def probe():
            try:
                last["view"] = self.inspect()
            except InspectorError:
                return None
            return last["view"] if condition(last["view"]) else None

        return wait_until(probe, timeout, interval=0.2, what=what)

    def close(self):
        self.session.kill_wine()
        for process in self.launches:
            process.stop()


def inspector_report(session, inspector_exe, log_dir, *args):
    out_path = log_dir / "report.out"
    with open(out_path, "wb") as out, open(log_dir / "report.err", "wb") as err:
        subprocess.run(["wine", str(inspector_exe), *args], env=session.env,
                       stdin=subprocess.DEVNULL, stdout=out, stderr=err, timeout=60, check=True)
    return json.loads(out_path.read_text(encoding="utf-8"))


class AccessibleEvents:
    def __init__(self, desktop, exe, seconds):
        self.path = desktop.log_dir / "events.out"
        self.path.write_bytes(b"")
        self.process = Process("events", ["wine", desktop.inspector_exe, "--events",
                                          desktop.name, exe, str(seconds)],
                               desktop.session.env, self.path)

    def _lines(self):
        return [json.loads(line) for line in self.path.read_text(encoding="utf-8").splitlines()
                if line.startswith("{")]

    def listening(self):
        return any(line.get("listening") for line in self._lines())

    def events(self):
        return [line for line in self._lines() if "event" in line]

    def stop(self):
        self.process.stop()


# With several Wine servers busy at once, a Wine process now and then fails on
# its own: it ends with 1 and says nothing, or the host's loader aborts as it
# exits ("Inconsistency detected by ld.so: dl-fini.c", 127) after a listing
# that found no window. The inspector then says nothing true of the desktop,
# and is run again; a listing reads and changes nothing.
INSPECTOR_ATTEMPTS = 3
# What the inspector says when the desktop does not exist (AttachDesktop.h).
DESKTOP_MISSING = "cannot attach to desktop"


class InspectorError(RuntimeError):
    """The inspector could not list the desktop (it does not exist yet, say)."""


class View:
    """One listing of the desktop."""

    def __init__(self, data):
        self.data = data
        self.processes = data["processes"]
        self.windows = [Window(w) for w in data["windows"]]

    def count(self, exe):
        return sum(1 for p in self.processes if p["exe"].lower() == exe.lower())

    def find(self, exe=None, cls=None, text=None, visible=None):
        return [w for w in self.windows
                if (exe is None or w.exe.lower() == exe.lower())
                and (cls is None or w.cls == cls)
                and (text is None or w.text == text)
                and (visible is None or w.visible == visible)]

    def one(self, **criteria):
        found = self.find(**criteria)
        if len(found) != 1:
            raise AssertionError(f"expected one window {criteria}, found {len(found)}")
        return found[0]

    def tray(self):
        return self.one(exe="explorer.exe", cls="Shell_TrayWnd")

    def menus(self, exe):
        return self.find(exe=exe, cls="#32768", visible=True)

    def message_boxes(self, exe):
        return self.find(exe=exe, cls="#32770", visible=True)


class Window:
    def __init__(self, data):
        self.data = data
        self.hwnd = data["hwnd"]
        self.pid = data["pid"]
        self.exe = data["exe"]
        self.cls = data["class"]
        self.text = data["text"]
        self.visible = data["visible"]
        self.enabled = data["enabled"]
        self.rect = tuple(data["rect"])
        self.client = tuple(data["client"])
        self.style = data["style"] & 0xFFFFFFFF
        self.exstyle = data["exstyle"] & 0xFFFFFFFF
        self.children = data["children"]
        self.focus = data["focus"]  # the hwnd of the control with the keyboard focus, or 0
        self.work_area = tuple(data["work_area"])  # of the monitor the window is on

    @property
    def center(self):
        left, top, right, bottom = self.rect
        return (left + right) // 2, (top + bottom) // 2

    def child(self, cls=None, text=None, id=None):
        found = [c for c in self.children
                 if (cls is None or c["class"].lower() == cls.lower())
                 and (text is None or c["text"] == text)
                 and (id is None or c["id"] == id)]
        if len(found) != 1:
            raise AssertionError(f"expected one control {cls!r} {text!r} {id!r} in "
                                 f"{self.text!r}, found {len(found)}: "
                                 f"{[(c['class'], c['text']) for c in self.children]}")
        return found[0]

    def texts(self):
        return [c["text"] for c in self.children if c["text"]]

    def __repr__(self):
        return f"<{self.exe} {self.cls} {self.text!r} visible={self.visible} rect={self.rect}>"


def center_of(rect):
    left, top, right, bottom = rect
    return (left + right) // 2, (top + bottom) // 2
