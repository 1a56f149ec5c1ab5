"""The sound device as the sound server sees it: the program holds a stream
while its tone plays and gives it up soon after, so that a program waiting for
its next tone keeps nothing open on the server."""

import re
import subprocess
from pathlib import Path

from harness import expect
from harness.processes import wait_until
from harness.settings import designed_with

SOUND_SOURCE = Path(__file__).parents[2] / "platform" / "win32" / "Win32Sound.cpp"


def keep_open_s():
    """How long the program keeps its sound device open for a tone that may
    follow, as its source sets it."""
    found = re.search(r"kKeepOpenMs = (\d+);", SOUND_SOURCE.read_text())
    assert found, f"no kKeepOpenMs in {SOUND_SOURCE}"
    return int(found[1]) / 1000


def wine_streams(program):
    """The streams that programs under Wine play on the session's own sound
    server: only the program under test plays there."""
    listing = subprocess.run(["pactl", "list", "sink-inputs"],
                             env={**program.session.env, "LC_ALL": "C"},  # untranslated
                             capture_output=True, text=True, check=True).stdout
    return [stream for stream in listing.split("Sink Input #")[1:]
            if re.search(r'application\.process\.binary = "wine', stream)]


def test_the_stream_is_gone_soon_after_the_tone(haminagi):
    program = haminagi
    # A tone, then nine seconds of quiet before the next.
    program.write_ini(designed_with(HnTime=1, HnInterval=10))
    program.start()
    wait_until(lambda: wine_streams(program), 20, interval=0.02,
               what="the program's stream on the sound server")

    tone, = program.wait_for_tones(1, timeout=20)
    closed_by = tone.end + keep_open_s() + expect.ACTION_LATE_S
    wait_until(lambda: not wine_streams(program), max(0.0, closed_by - program.recorder.now()),
               interval=0.02, what="the stream given up after the tone")
