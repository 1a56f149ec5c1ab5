"""One program under test on its own virtual desktop, reached as a person reaches
it: through its icon in the notification area, its popup menu and its windows."""

import json
import shutil
import time
import zipfile

import numpy as np

from . import screen
from .audio import Recorder, find_tones
from .desktop import Desktop, InspectorError
from .processes import wait_until
from .user import User

TRAY_ICON_AREA = 40  # pixels at 96 dpi at the right end of the taskbar that hold our one icon
# Seconds that Wine takes at most, on a loaded machine, to act on one click
# and show what it does, when no tone holds the program up.
RESPONSE = 10
# A tone's designed length in seconds, and the longest a setting can give (the
# program holds its milliseconds in 16 bits).
DESIGNED_TONE, LONGEST_TONE = 1.0, 32.767


class Program:
    def __init__(self, session, artifacts, exe_path, inspector_path, desktop_name, menu_rows,
                 submenus, package=None, desktop_size=None):
        """exe_path is copied into a fresh program folder; with a package (a ZIP),
        the package is unpacked instead where a Japanese user puts it, into a
        folder under Downloads whose path has Japanese letters and a blank, and
        exe_path names the program in it."""
        self.session = session
        self.artifacts = artifacts
        self.exe_path = exe_path
        self.exe = exe_path.name
        self.menu_rows = menu_rows
        self.submenus = submenus
        self.folder = artifacts / ("ダウンロード/ハミナギ 1.01" if package else "program")
        self.folder.mkdir(parents=True, exist_ok=True)
        if package:
            with zipfile.ZipFile(package) as archive:
                archive.extractall(self.folder)
        else:
            shutil.copy(exe_path, self.folder / self.exe)
        self.desktop = Desktop(session, desktop_name, inspector_path, artifacts, desktop_size)
        self.user = User(session.env)
        self.recorder = Recorder(session.env, artifacts / "sound.raw")
        self.samples = None
        self._shots = 0
        self.for_docs = []
        self.menu_rects = []
        self.last_menu = None
        self._menu_owner = None
        self._views = 0

    def pixels(self, twips):
        """A designed length in twips as pixels on this program's screen."""
        return round(twips * self.session.dpi / 1440)

    # Files -------------------------------------------------------------------

    @property
    def ini(self):
        return self.folder / "haminagi.ini"

    def write_ini(self, sections, encoding="ascii"):
        """The file as the program writes it, or with encoding="utf-16" (little
        endian, with a byte-order mark) as a user's editor saves Unicode text."""
        lines = []
        for section, keys in sections.items():
            lines.append(f"[{section}]")
            lines += [f"{key}={value}" for key, value in keys.items()]
        text = "\r\n".join(lines) + "\r\n"
        if encoding == "utf-16":
            self.ini.write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))
        else:
            self.ini.write_text(text, encoding=encoding)

    def tone_length(self):
        """The longest tone the settings file gives the program, coil tick or spray
        burst, in seconds: a tone that falls due holds the program's input for
        that long. A missing file or value gives the designed length."""
        try:
            sections = self.read_ini()
        except (OSError, UnicodeError):
            sections = {}
        lengths = [DESIGNED_TONE]
        for section, key in (("HaminagiMode", "HnTime"), ("SattyuMode", "StTime")):
            text = sections.get(section, {}).get(key, "")
            if text.isdigit():  # a megabyte of digits is as long as the longest
                lengths.append(min(int(text[:6]), LONGEST_TONE))
        return max(lengths)

    def patience(self, work=RESPONSE):
        """How long to wait for the program to do something that takes `work`
        seconds at most when nothing holds it up: a tone that falls due first
        holds it up by one tone's length."""
        return work + self.tone_length()

    def read_ini(self):
        """The keys by section; a file with a UTF-16 byte-order mark read as such."""
        data = self.ini.read_bytes()
        text = data.decode("utf-16") if data.startswith(b"\xff\xfe") else data.decode("ascii")
        sections, current = {}, None
        for line in text.splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], {})
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                current[key] = value.strip()
        return sections

    # Life --------------------------------------------------------------------

    def start(self):
        """Starts the recording and the program; returns the moment of the start."""
        if self.samples is None and self.recorder.started_at is None:
            self.recorder.start()
        return self.desktop.launch(self.folder, self.exe)

    def close(self):
        try:
            self.stop_recording()
        finally:
            self.desktop.close()

    def stop_recording(self):
        if self.recorder.started_at is not None and self.samples is None:
            self.samples = self.recorder.stop()
        return self.samples

    def tones(self):
        """The tones heard so far (the recording goes on)."""
        return find_tones(self.recorder.samples_so_far(), self.recorder.rate)

    def wait_for_tones(self, count, timeout):
        return wait_until(lambda: (t := self.tones()) and len(t) >= count and
                          self.recorder.now() > t[count - 1].end + 0.1 and t,
                          timeout, interval=0.25, what=f"{count} tones")

    def since(self, moment):
        """The recording's time line position of a monotonic-clock moment."""
        return self.recorder.at(moment)

    # Seeing ------------------------------------------------------------------

    def view(self, label="view"):
        view = self.desktop.inspect()
        self._views += 1
        (self.artifacts / f"windows-{self._views:02d}-{label}.json").write_text(
            json.dumps(view.data, ensure_ascii=False, indent=1), encoding="utf-8")
        return view

    def wait_for(self, condition, timeout=20, what="windows"):
        """Lists the windows until condition(view) is true and returns that view;
        timeout is what the program takes when no tone holds it up."""
        return self.desktop.wait_for(condition, self.patience(timeout), what)

    def wait_until_answering(self, pid=None, view=None):
        """Waits until the program (the process pid, or the first one listed)
        takes messages again: its thread has finished handling what it was given,
        or waits in a window's loop or a tone's. A program that has ended has
        nothing left to handle."""
        windows = [w for w in self.windows(view or self.view()) if pid in (None, w.pid)]
        if windows and not self.desktop.answers(windows[0].hwnd, self.patience()):
            raise TimeoutError(f"the program did not answer within {self.patience()} s")

    def accessible(self, label="accessible"):
        """The program's shown windows as a screen reader reads them: {caption: tree}."""
        trees = self.desktop.accessible(self.exe)
        self._views += 1
        (self.artifacts / f"accessible-{self._views:02d}-{label}.json").write_text(
            json.dumps(trees, ensure_ascii=False, indent=1), encoding="utf-8")
        return trees

    def shot(self, label):
        self._shots += 1
        self._last_label = label
        path = self.artifacts / f"screen-{self._shots:02d}-{label}.png"
        return path, screen.screenshot(self.session.env, path)

    def settled_shot(self, label, timeout=RESPONSE):
        """A screenshot once the screen has settled as a user who moved the mouse
        away sees it: no tooltip of the program left, and two screenshots in a
        row alike (a hover, a tooltip's going and a repaint all change it)."""
        self.user.away()
        self.wait_for(lambda v: not v.find(exe=self.exe, cls="tooltips_class32", visible=True),
                      timeout, "the tooltips to go")
        last = {}

        def alike():
            path, image = self.shot(label)
            same = "image" in last and np.array_equal(last["image"], image)
            last["image"] = image
            return (path, image) if same else None

        return wait_until(alike, self.patience(timeout), interval=0.1, what="the screen to settle")

    def keep_for_docs(self, rect, name, border=0, source=None):
        """Crops the latest screenshot (or source) to rect; a passing test may copy
        it into docs/."""
        source = source or self.artifacts / f"screen-{self._shots:02d}-{self._last_label}.png"
        target = self.artifacts / name
        screen.crop(self.session.env, source, rect, target, border)
        self.for_docs.append((target, name))

    def windows(self, view=None, **criteria):
        return (view or self.view()).find(exe=self.exe, **criteria)

    def running(self, view=None):
        return (view or self.view()).count(self.exe)

    def form(self, caption, view=None):
        """The program's visible window with this caption, or None."""
        found = self.windows(view, cls=None, text=caption, visible=True)
        return found[0] if found else None

    def wait_for_form(self, caption, timeout=15):
        view = self.wait_for(lambda v: self.form(caption, v), timeout, f"window {caption!r}")
        return self.form(caption, view)

    def click_control(self, window, **criteria):
        control = window.child(**criteria)
        left, top, right, bottom = control["rect"]
        self.user.click((left + right) // 2, (top + bottom) // 2)
        return time.monotonic()  # the moment of the release, within xdotool's return

    def click_to_close(self, caption, **criteria):
        """Clicks a control of the window with this caption and waits until the
        window has gone and the program has finished handling the click: a click
        made during a tone is handled once it has ended."""
        window = self.form(caption)
        self.click_control(window, **criteria)
        view = self.wait_for(lambda v: not self.form(caption, v), what=f"{caption!r} to close")
        self.wait_until_answering(window.pid, view)

    def read_label(self, image, window, left_twips, top_twips, right_twips, candidates,
                   face="MS UI Gothic", points=9.0, bold=False, fore=(64, 64, 64)):
        """Which candidate text the drawn label at that place shows: (text, scores).
        The label is looked for from its designed top-left corner to right_twips,
        where the next label begins; the texts are drawn in the font the program
        makes for the label's designed face and size."""
        cl = window.client[0] + self.pixels(left_twips)
        ct = window.client[1] + self.pixels(top_twips)
        designed = round(points * self.session.dpi / 72)
        area = (cl - 4, ct - 4, window.client[0] + self.pixels(right_twips), ct + designed + 4)
        back = tuple(int(c) for c in screen._mode_colour(screen.region(image, area)))
        renderings = self.desktop.render(face, points, bold, fore, back, sorted(candidates))
        scores = screen.match_text(image, area, renderings)
        return min(scores, key=scores.get), scores

    # The notification area -----------------------------------------------------

    def icon_point(self, view=None):
        """Where our icon is in the notification area, or None when there is none."""
        try:
            tray = (view or self.view()).tray()
        except InspectorError:
            return None
        _, image = self.shot("tray")
        left, top, right, bottom = tray.rect
        area = (right - TRAY_ICON_AREA * self.session.dpi // 96, top + 1, right - 1, bottom - 1)
        pixels = screen.region(image, area)
        background = screen._mode_colour(screen.region(image, (left + 100, top + 1,
                                                               right - 100, bottom - 1)))
        ink = np.nonzero(np.abs(pixels - background).sum(axis=-1) > 60)
        if len(ink[0]) < 20:
            return None
        return int(area[0] + ink[1].mean()), int(area[1] + ink[0].mean())

    def wait_for_icon(self, timeout=30):
        return wait_until(lambda: self.icon_point(), timeout, interval=0.3, what="the tray icon")

    # The popup menu --------------------------------------------------------------

    def open_menu(self):
        """Right-clicks the icon; returns the menu read from the screen, rows named."""
        point = self.wait_for_icon()
        self.user.right_click(*point)
        view = self.wait_for(lambda v: v.menus(self.exe), what="the popup menu")
        menu = view.menus(self.exe)[0]
        self._menu_owner = menu.pid
        # Off the icon, so that its tooltip goes, and off the menu, so that no row
        # is highlighted.
        self.user.move(min(point[0], menu.rect[0]) - 60, menu.rect[1] - 40)
        self.wait_for(lambda v: not any(_overlap(t.rect, menu.rect) for t in v.find(
            cls="tooltips_class32", visible=True)), what="the tooltip to go")
        return self._read_menu(menu.rect, self.menu_rows, "menu")

    def _read_menu(self, rect, names, label):
        wait_until(lambda: self._menu_drawn(rect, len(names)), self.patience(5),
                   what="menu drawn")
        path, image = self.shot(label)
        picture = screen.read_menu(image, rect)
        if len(picture.rows) != len(names):
            raise AssertionError(f"menu shows {len(picture.rows)} rows, expected {names}")
        screen.crop(self.session.env, path, rect, self.artifacts / f"{label}-crop.png", 4)
        picture.names = names
        self.last_menu = (path, rect)
        if label == "menu":
            self.menu_rects = []
        self.menu_rects.append(rect)
        return picture

    def _menu_drawn(self, rect, count):
        _, image = self.shot("menu-wait")
        return len(screen.read_menu(image, rect).rows) == count

    def open_submenu(self, menu, name, names):
        """Points at a row that opens a submenu; returns the submenu read from the screen."""
        self.user.move(*menu.point(menu.names.index(name)))
        view = self.wait_for(lambda v: len(v.menus(self.exe)) >= 2, what="the submenu")
        rects = [m.rect for m in view.menus(self.exe) if m.rect != menu.rect]
        return self._read_menu(rects[0], names, "submenu")

    def keep_menus_for_docs(self, name):
        """The menus last read, with the notification area below them, for docs/."""
        path, _ = self.last_menu
        rects = self.menu_rects
        left = min(r[0] for r in rects) - 8
        top = min(r[1] for r in rects) - 8
        width, height = self.session.screen
        self.keep_for_docs((left, top, width, height), name, source=path)

    def dismiss_menu(self):
        """Closes an open popup menu without choosing anything."""
        self.user.click(512, 300)
        self._wait_for_menus_done()
        self.user.away()

    def choose(self, *path):
        """Chooses a menu item as a person does: right-click the icon, then click
        the item (pointing at a parent row first to open its submenu). Returns
        the moment of the click once the choice is done: its menus have gone and
        the program has handled the command."""
        menu = self.open_menu()
        for name in path[:-1]:
            menu = self.open_submenu(menu, name, self.submenus[name])
        self.user.click(*menu.point(menu.names.index(path[-1])))
        clicked = time.monotonic()
        self.user.away()
        self._wait_for_menus_done()
        return clicked

    def _wait_for_menus_done(self):
        """A click while a tone plays is handled when it ends: until then the menus
        stay listed, and a right-click on the icon would go to them and be lost.
        The menu closes before the command runs; the program answers once the
        command has returned (or waits in a window it opened)."""
        view = self.wait_for(lambda v: not v.menus(self.exe), RESPONSE, "the menus to close")
        self.wait_until_answering(self._menu_owner, view)

    def checks(self, *submenu_path):
        """The check marks as the open menu shows them: {row name: checked}."""
        menu = self.open_menu()
        marks = {n: r.checked for n, r in zip(menu.names, menu.rows)}
        for name in submenu_path:
            sub = self.open_submenu(menu, name, self.submenus[name])
            marks.update({n: r.checked for n, r in zip(sub.names, sub.rows)})
        self.dismiss_menu()
        return marks


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]
