"""The machinery one test run shares: an X server, a sound server with a null
sink, and a Wine prefix of its own set up for Japanese text and pulse audio,
its screen at a given resolution. Further prefixes, each set to a Windows
version and a user locale as a user's system is, share the X and sound servers
(`Session.on_system`)."""

import copy
import os
import select
import shutil
import subprocess
from dataclasses import dataclass
from pathlib import Path

from .processes import Process, wait_until

SINK = "e2e"
SINK_RATE = 96000
SCREEN = (1024, 768)  # at 96 dpi; a screen at another resolution is as much larger

_REGISTRY = """Windows Registry Editor Version 5.00

{fonts}

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
"Audio"="pulse"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:{dpi:08x}
"""

# The designed faces, given the font with the closest metrics; a system
# without them (as an English or German Windows without its optional Japanese
# fonts) has the key removed.
_UI_FONTS = """[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"MS UI Gothic"="IPAPGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"
"""
_NO_UI_FONTS = "[-HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]"

# The build number Windows 11 reports; Wine 8.0's winecfg knows no Windows 11
# setting, so there it is Windows 10's setting with this build.
WINDOWS_11_BUILD = "22000"


@dataclass(frozen=True)
class Locale:
    """A user locale: the Unix locale Wine takes it from, and what Windows keeps
    for it under HKCU\\Control Panel\\International."""
    unix: str           # Wine derives the user locale from LC_ALL
    name: str           # LocaleName
    lcid: str           # Locale
    thousands: str      # sThousand
    decimal: str        # sDecimal


@dataclass(frozen=True)
class System:
    """What a user's Windows is set to: its version (winecfg's names: win7,
    win10, win11) and its user locale. None keeps Wine's default. Without
    japanese_ui_fonts it lacks the designed faces "MS UI Gothic" and
    "ＭＳ Ｐゴシック"; with font_folder it has only the machine's fonts in that
    folder (by fontconfig), besides Wine's own."""
    windows: str | None = None
    locale: Locale | None = None
    japanese_ui_fonts: bool = True
    font_folder: str | None = None

    @property
    def name(self):
        parts = [self.windows or "default", self.locale.name if self.locale else "C"]
        if not self.japanese_ui_fonts:
            parts.append("no-ui-fonts")
        if self.font_folder:
            parts.append(Path(self.font_folder).name)
        return "-".join(parts)


class Session:
    def __init__(self, root, display=None, dpi=96, least_screen=(0, 0)):
        """display is the X display to start the server on; None takes the first
        free one."""
        self.root = Path(root)
        self.display = display
        # The resolution is a setting of the prefix, read when Wine starts.
        self.dpi = dpi
        # At least least_screen, for a virtual desktop larger than the scaled screen.
        self.screen = tuple(max(size * dpi // 96, least)
                            for size, least in zip(SCREEN, least_screen))
        self.processes = []
        self.runtime = self.root / "xdg"
        self.prefix = self.root / "prefix"
        self.system = System()
        self.pulse_socket = self.runtime / "pulse-native"
        self.env = self._environment()

    def _environment(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("WINE", "PULSE"))}
        env.update({
            "DISPLAY": self.display or "",
            "XDG_RUNTIME_DIR": str(self.runtime),
            "PULSE_SERVER": f"unix:{self.pulse_socket}",
            "PULSE_COOKIE": str(self.runtime / "cookie"),
            "WINEPREFIX": str(self.prefix),
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
            "LANG": "C.UTF-8",
        })
        if self.system.locale:
            env["LC_ALL"] = self.system.locale.unix
        if self.system.font_folder:
            env["FONTCONFIG_FILE"] = str(self._font_config(self.system.font_folder))
        return env

    def _font_config(self, folder):
        """A fontconfig file that knows the fonts of this folder alone."""
        path = self.root / f"fonts-{Path(folder).name}.conf"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                        f"<fontconfig><dir>{folder}</dir>"
                        f"<cachedir>{self.root / 'fontconfig-cache'}</cachedir></fontconfig>\n")
        return path

    def on_system(self, system):
        """This session's X and sound servers with a Wine prefix of its own set to
        system: the Windows version and the user locale are settings of the
        prefix, so a test that needs them does not share the run's prefix. The
        prefix is kept from run to run and set again each time."""
        other = copy.copy(self)
        other.system = system
        other.prefix = self.root / f"prefix-{system.name}"
        other.env = other._environment()
        if system.locale:
            other.env["LOCPATH"] = str(self._unix_locale(system.locale.unix))
        other._make_prefix()
        return other

    def _unix_locale(self, name):
        """A folder that holds the Unix locale `name` (such as de_DE.UTF-8), made
        with localedef: a machine that has not generated it falls back to ASCII,
        and Wine then cannot open a folder whose path has other letters."""
        folder = self.root / "locales"
        if not (folder / name).is_dir():
            folder.mkdir(parents=True, exist_ok=True)
            language, _, charset = name.partition(".")
            # localedef exits non-zero on mere warnings; the folder tells.
            made = subprocess.run(["localedef", "-i", language, "-f", charset, str(folder / name)],
                                  capture_output=True, text=True)
            if not (folder / name).is_dir():
                raise RuntimeError(f"localedef could not make {name}: {made.stderr.strip()}")
        return folder

    def start(self):
        self.root.mkdir(parents=True, exist_ok=True)
        self.runtime.mkdir(mode=0o700, exist_ok=True)
        self._start_x()
        self._start_pulse()
        self._make_prefix()

    def _spawn(self, name, argv, **kwargs):
        process = Process(name, argv, self.env, self.root / f"{name}.log", **kwargs)
        self.processes.append(process)
        with open(self.root / "pids", "a") as pids:
            pids.write(f"{process.pid}\n")
        return process

    def _start_x(self):
        width, height = self.screen
        argv = ["Xvfb", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"]
        if self.display:
            lock = Path(f"/tmp/.X{self.display.lstrip(':')}-lock")
            if lock.exists():
                raise RuntimeError(f"display {self.display} is in use ({lock} exists)")
            self._spawn("xvfb", [argv[0], self.display, *argv[1:]])
        else:
            self._set_display(self._start_x_on_free_display(argv))
        wait_until(lambda: subprocess.run(["xdotool", "getmouselocation"], env=self.env,
                                          capture_output=True).returncode == 0,
                   15, what="the X server")

    def _start_x_on_free_display(self, argv):
        """Starts Xvfb on the first display no other X server holds and returns its
        name: Xvfb takes the display itself and writes its number once it
        listens, so that sessions started side by side never pick the same one."""
        read, write = os.pipe()
        try:
            process = self._spawn("xvfb", [*argv, "-displayfd", str(write)], pass_fds=(write,))
        finally:
            os.close(write)
        with os.fdopen(read) as numbers:
            ready, _, _ = select.select([numbers], [], [], 15)
            number = numbers.readline().strip() if ready else ""
        if not number.isdigit():
            raise RuntimeError(f"Xvfb did not start (running: {process.running()})")
        return f":{number}"

    def _set_display(self, display):
        self.display = display
        self.env["DISPLAY"] = display

    def _start_pulse(self):
        if self.pulse_socket.exists():
            self.pulse_socket.unlink()
        self._spawn("pulseaudio", [
            "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
            "--disallow-module-loading", "--log-target=stderr",
            "-L", f"module-native-protocol-unix socket={self.pulse_socket} auth-anonymous=1",
            "-L", f"module-null-sink sink_name={SINK} rate={SINK_RATE} channels=1",
        ])
        wait_until(lambda: subprocess.run(["pactl", "info"], env=self.env,
                                          capture_output=True).returncode == 0,
                   15, what="the sound server")
        subprocess.run(["pactl", "set-default-sink", SINK], env=self.env, check=True)

    def _wine(self, name, argv, timeout):
        with open(self.root / f"{name}.log", "ab") as log:
            subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                           check=True, timeout=timeout)

    def _make_prefix(self):
        if not (self.prefix / "user.reg").exists():
            self._wine("wineboot", ["wineboot", "-i"], 300)
        # Every run, so that a prefix kept from an earlier run gets today's settings.
        reg = self.prefix.with_name(self.prefix.name + ".reg")
        fonts = _UI_FONTS if self.system.japanese_ui_fonts else _NO_UI_FONTS
        text = _REGISTRY.format(dpi=self.dpi, fonts=fonts) + self._locale_registry()
        reg.write_bytes(b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le"))
        self._wine("regedit", ["wine", "regedit", "/S", str(reg)], 120)
        if self.system.windows:
            self._set_windows_version(self.system.windows)
        # Wine draws the caption buttons with Marlett; a fresh prefix does not find
        # Debian's copy by itself, and the title bars then show letters.
        marlett = Path("/usr/share/wine/fonts/marlett.ttf")
        if marlett.exists():
            shutil.copy(marlett, self.prefix / "drive_c/windows/Fonts/marlett.ttf")
        self.kill_wine()

    def _locale_registry(self):
        locale = self.system.locale
        if not locale:
            return ""
        return ("\n[HKEY_CURRENT_USER\\Control Panel\\International]\n"
                f'"LocaleName"="{locale.name}"\n"Locale"="{locale.lcid}"\n'
                f'"sThousand"="{locale.thousands}"\n"sDecimal"="{locale.decimal}"\n'
                f'"sMonThousandSep"="{locale.thousands}"\n"sMonDecimalSep"="{locale.decimal}"\n')

    def _set_windows_version(self, windows):
        winecfg = ["winecfg", "/v", windows]
        if subprocess.run(winecfg, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120).returncode == 0:
            return
        if windows != "win11":
            raise RuntimeError(f"winecfg does not know the Windows version {windows!r}")
        self._wine("winecfg", ["winecfg", "/v", "win10"], 120)
        key = "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion"
        for value in ("CurrentBuild", "CurrentBuildNumber"):
            self._wine("reg", ["wine", "reg", "add", key, "/v", value, "/d", WINDOWS_11_BUILD,
                               "/f"], 60)

    def kill_wine(self):
        """Ends every Wine process of this prefix, and the wine server with them."""
        for flag in ("-k", "-w"):
            subprocess.run(["wineserver", flag], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)

    def stop(self):
        self.kill_wine()
        for process in reversed(self.processes):
            process.stop()
        self.processes.clear()
        (self.root / "pids").unlink(missing_ok=True)
