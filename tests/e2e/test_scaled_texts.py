"""The version dialog and the settings dialog at 100, 150, 200 and 300 %, as a
user sees them: the version reads as one text, no gap and no overlap where
".0907" meets "ver 1.01"; the frequency fields are loaded with the longest
numbers their arrows write (the screenshots show them whole)."""

import numpy as np
import pytest

from harness import screen
from harness.settings import designed_with

SETTINGS_DIALOG = "詳細設定"
VERSION_DIALOG = "バージョン情報"
STATIC_TEXT, TEXT = 41, 42
VERSION = "ver 1.01.0907"


def _objects(tree):
    for child in tree["children"]:
        yield child
        yield from _objects(child)


def _blank_runs(pixels):
    """The widths of the runs of columns without ink between the first and the
    last column with ink."""
    ink = (np.abs(pixels - screen._mode_colour(pixels)).sum(axis=-1) > 60).any(axis=0)
    columns = np.nonzero(ink)[0]
    runs, run = [], 0
    for has_ink in ink[columns[0]:columns[-1] + 1]:
        if has_ink:
            if run:
                runs.append(run)
            run = 0
        else:
            run += 1
    return runs


@pytest.mark.parametrize("haminagi_at", [96, 144, 192, 288], indirect=True,
                         ids=["100%", "150%", "200%", "300%"])
def test_version_and_number_fields_at_every_scale(haminagi_at):
    program = haminagi_at
    program.write_ini(designed_with(Power=2, HnFrequencyStart="26,998",
                                    HnFrequencyEnd="27,000"))
    program.start()

    program.choose("menu_version")
    dialog = program.wait_for_form(VERSION_DIALOG)
    program.user.away()
    program.wait_until_answering()
    tree = program.accessible("version")[VERSION_DIALOG]
    version = [o for o in _objects(tree) if o["role"] == STATIC_TEXT and o["name"] == VERSION]
    assert version, [o["name"] for o in _objects(tree)]
    _, image = program.shot("version-dialog")
    program.keep_for_docs(dialog.rect, "version-dialog.png")
    # Read from the end, the blanks of "1.01.0907" fall between 0-7, 9-0,
    # 0-9, .-0, then 1-. where ".0907" meets "ver 1.01", then 0-1, .-0 and
    # 1-. inside "1.01": the two blanks before a period are alike, where a
    # gap or an overlap between the two labels would widen or narrow one.
    runs = _blank_runs(screen.region(image, version[0]["rect"]))
    assert len(runs) >= 8 and abs(runs[-5] - runs[-8]) <= 1, runs
    program.click_to_close(VERSION_DIALOG, cls="Button", text="OK")

    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    tree = program.accessible("settings")[SETTINGS_DIALOG]
    values = {o["name"]: o["value"] for o in _objects(tree) if o["role"] == TEXT}
    assert values["周波数の下限"] == "26,998" and values["周波数の上限"] == "27,000", values
    program.user.away()
    program.wait_until_answering()
    program.shot("settings-dialog")
    program.keep_for_docs(dialog.rect, "settings-dialog.png")
    program.click_to_close(SETTINGS_DIALOG, cls="Button", text="キャンセル")
