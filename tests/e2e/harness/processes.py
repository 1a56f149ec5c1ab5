"""Background processes that the suite starts and stops again by their own ids."""

import os
import signal
import subprocess
import time


class Process:
    """One started process in a session of its own, so that stopping it by its id
    also stops what it started in turn (its process group has the same id)."""

    def __init__(self, name, argv, env, log_path, cwd=None, stdout=None, pass_fds=()):
        self.name = name
        self.log = open(log_path, "ab")
        self.popen = subprocess.Popen(
            argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
            stdout=stdout if stdout is not None else self.log, stderr=self.log,
            start_new_session=True, pass_fds=pass_fds)
        self.pid = self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def stop(self, grace=3.0):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.pid, sig)
            except ProcessLookupError:
                break
            deadline = time.monotonic() + grace
            while time.monotonic() < deadline and self.running():
                time.sleep(0.05)
            if not self.running():
                break
        try:
            self.popen.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass
        self.log.close()


def wait_until(condition, timeout, interval=0.1, what="condition"):
    """Polls until condition() returns something true; returns it or raises."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)
