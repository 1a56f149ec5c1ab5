"""What the tests allow for on a shared, noisy machine, stated once.

A tone's onset and end are found where its level crosses half its own level;
the 5 ms fades make a tone look a few milliseconds shorter than asked. Between
a command and the tone it causes lie a timer tick under Wine (up to ~16 ms),
the sound path (program, Wine's pulse driver, the null sink and its monitor:
tens of milliseconds) and the moment the click reached the program; spacing
between two tones carries only the tick and the sound path's jitter. Tones
that follow one another at once are queued behind each other on one stream:
their fades alone leave 0.65 ms below 1 % of the level between them, and a
stream that ran dry in between leaves 10 ms or more."""

import pytest

LENGTH_TOLERANCE_S = 0.06   # tone length
SPACING_TOLERANCE_S = 0.15  # between the onsets of two tones of one run
ACTION_EARLY_S = 0.10       # a tone may seem to start this much before its due time
ACTION_LATE_S = 0.45        # ... and this much after it, counted from a user action
FREQUENCY_TOLERANCE_HZ = 1.0
BACK_TO_BACK_GAP_S = 0.005  # the quiet between tones that follow one another at once


def approx_length(seconds):
    return pytest.approx(seconds, abs=LENGTH_TOLERANCE_S)


def approx_spacing(seconds):
    return pytest.approx(seconds, abs=SPACING_TOLERANCE_S)


def due_after(action, delay, onset):
    """True when onset lies where a tone due delay seconds after action belongs."""
    return action + delay - ACTION_EARLY_S <= onset <= action + delay + ACTION_LATE_S


def in_range(frequency, low, high):
    return low - FREQUENCY_TOLERANCE_HZ <= frequency <= high + FREQUENCY_TOLERANCE_HZ
