"""Where the designed Japanese faces ("MS UI Gothic", "ＭＳ Ｐゴシック") are
missing, as on an English or German Windows without its optional Japanese
fonts, the program takes another Japanese face and keeps every text whole: no
caption is cut at its control's edge, and no label runs under a control.
Each row is a Wine prefix without a stand-in for the designed faces: one with
this machine's Japanese fonts, one with only the Noto CJK fonts, whose kana
are much wider than the designed face's."""


import numpy as np
import pytest

from harness import screen
from harness.settings import designed_with

SETTINGS_DIALOG = "詳細設定"
FREQUENCY_WINDOW = "周波数のお知らせ"
VERSION_DIALOG = "バージョン情報"
MORE_ROOM = 80  # pixels a caption is given to show whether it needed them
INNER = 5  # pixels at each side of a button kept clear of its caption: edges, focus rectangle


def ink_columns(image, rect, background):
    """The columns of rect's middle rows that hold something other than the
    background, counted from rect's left."""
    left, top, right, bottom = rect
    band = (top + (bottom - top) // 4, bottom - (bottom - top) // 4)
    pixels = screen.region(image, (left + INNER, band[0], right - INNER, band[1]))
    return np.nonzero(screen._differs(pixels, background).any(axis=0))[0]


def ink_span(image, rect, background):
    columns = ink_columns(image, rect, background)
    return int(columns[-1] - columns[0] + 1) if len(columns) else 0


def widened(rect, style, client):
    """The rectangle with more room where the caption goes, within the window:
    on both sides of a push button's centred caption, at the right of an
    option button's or check box's."""
    left, top, right, bottom = rect
    if style & 0xF in (0, 1):  # BS_PUSHBUTTON, BS_DEFPUSHBUTTON
        left -= MORE_ROOM // 2
        right += MORE_ROOM // 2
    else:
        right += MORE_ROOM
    return (max(left, client[0]), top, min(right, client[2]), bottom)


def settle(program, label):
    return program.settled_shot(label)[1]


def texts_stay_whole(program, window, label):
    """Every button's caption shows as wide as with more room, and where the
    windowed controls are taken away nothing of a label lies under them. The
    keyboard's parts over the link and the can lie over their drawn control
    by design and paint the form's own surface, so they are left in place."""
    controls = [c for c in window.children if c["visible"] and not c["class"].endswith("FormPart")]
    buttons = [c for c in controls if c["class"].lower() == "button"]
    background = screen._mode_colour(screen.region(settle(program, label), window.client))
    image = settle(program, label)
    spans = {c["text"]: ink_span(image, c["rect"], background) for c in buttons}

    program.desktop.show(controls, False)
    try:
        bare = settle(program, f"{label}-bare")
        for c in controls:
            assert len(ink_columns(bare, c["rect"], background)) == 0, (
                f"a label runs under {c['class']} {c['text']!r} in {window.text!r}")
        for c in buttons:
            room = widened(c["rect"], c["style"], window.client)
            assert room[2] - room[0] >= c["rect"][2] - c["rect"][0] + MORE_ROOM // 2, c
            program.desktop.place(c, room)
            alone = settle(program, f"{label}-roomy")
            program.desktop.show([c], False)
            assert spans[c["text"]] > 0, c
            assert ink_span(alone, room, background) <= spans[c["text"]] + 1, (
                f"the caption {c['text']!r} is cut in {window.text!r}")
    finally:
        for c in buttons:
            program.desktop.place(c, c["rect"])
        program.desktop.show(controls, True)


NOTO = "/usr/share/fonts/opentype/noto"


@pytest.mark.parametrize("haminagi_without_ui_fonts", [None, NOTO], indirect=True,
                         ids=["this-machines-fonts", "noto-cjk-only"])
def test_without_the_designed_faces_every_text_stays_whole(haminagi_without_ui_fonts):
    program = haminagi_without_ui_fonts
    program.write_ini(designed_with(Power=2, FrequencyWindow=1))
    program.start()
    program.wait_for_icon()

    window = program.wait_for_form(FREQUENCY_WINDOW)
    texts_stay_whole(program, window, "frequency-window")

    program.choose("menu_version")
    texts_stay_whole(program, program.wait_for_form(VERSION_DIALOG), "version-dialog")

    program.choose("option_SETTEI")
    texts_stay_whole(program, program.wait_for_form(SETTINGS_DIALOG), "settings-dialog")
