"""Acting as the user: the mouse and the keyboard of the X display, through xdotool."""

import subprocess
import time


class User:
    def __init__(self, env):
        self.env = env

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                       capture_output=True, timeout=20)

    def move(self, x, y):
        self._xdotool("mousemove", x, y)
        time.sleep(0.1)

    def click(self, x, y, button=1):
        self.move(x, y)
        self._xdotool("click", button)

    def right_click(self, x, y):
        self.click(x, y, button=3)

    def press(self, x, y, button=1):
        self.move(x, y)
        self._xdotool("mousedown", button)

    def release(self, button=1):
        self._xdotool("mouseup", button)

    def key(self, *keys):
        self._xdotool("key", "--delay", 60, *keys)

    def key_down(self, key):
        self._xdotool("keydown", key)

    def key_up(self, key):
        self._xdotool("keyup", key)

    def type(self, text):
        self._xdotool("type", "--delay", 60, text)

    def away(self):
        """Parks the pointer where it covers nothing of interest."""
        self.move(512, 10)
