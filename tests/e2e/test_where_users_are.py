"""The packaged program, unpacked from the release ZIP into a fresh folder whose
path has Japanese letters and a blank (as under a Japanese user's Downloads), used
through one scenario on the systems and in the languages of its users: start,
the tray menu, a tone with the power on, the settings dialog saving a stepped
frequency, exit saving the menu states, and the next start restoring them.

A row is a Windows version and a user locale, set in a Wine prefix of its own.
The version acts on the system side (the manifest's supported systems, the
notification area, the common controls), the locale on the number texts; the
two do not meet in the program, so every version and every locale comes once
rather than in every pairing. The German row is the one that groups
thousands with "." (and writes decimals with ","), and the French one groups
them with a narrow no-break space, which the settings file's code page
lacks: the file then keeps the number without it. Those two run in every
test run; --full-table runs the others too."""


import pytest

from harness import expect
from harness.controls import arrows_of, click_up_arrow, control_at
from harness.session import Locale, System

SETTINGS_DIALOG = "詳細設定"
FREQUENCY_WINDOW = "周波数のお知らせ"
TEXT2_TWIPS = (1800, 1320)  # the lower end of the coil mode's frequencies, 6000 at first
WINDOWS_11_FIRST_BUILD = 22000

JAPANESE = Locale(unix="ja_JP.UTF-8", name="ja-JP", lcid="00000411", thousands=",", decimal=".")
ENGLISH = Locale(unix="en_US.UTF-8", name="en-US", lcid="00000409", thousands=",", decimal=".")
GERMAN = Locale(unix="de_DE.UTF-8", name="de-DE", lcid="00000407", thousands=".", decimal=",")
FRENCH = Locale(unix="fr_FR.UTF-8", name="fr-FR", lcid="0000040c", thousands="\u202f",
                decimal=",")

FULL = pytest.mark.full_table
ROWS = [
    pytest.param(System("win11", GERMAN), id="win11-de"),
    pytest.param(System("win11", FRENCH), id="win11-fr"),
    pytest.param(System("win10", JAPANESE), id="win10-ja", marks=FULL),
    pytest.param(System("win7", ENGLISH), id="win7-en", marks=FULL),
]


def reports_as(windows, reported):
    """Whether the version the system reports is that Windows version's."""
    major, minor, build = reported
    return {"win7": (major, minor) == (6, 1),
            "win10": (major, minor) == (10, 0) and build < WINDOWS_11_FIRST_BUILD,
            "win11": (major, minor) == (10, 0) and build >= WINDOWS_11_FIRST_BUILD}[windows]


def no_message_box(program, view):
    return program.windows(view, cls="#32770", visible=True) == []


def frequency_field(program, view=None):
    return control_at(program.form(SETTINGS_DIALOG, view), "Edit", TEXT2_TWIPS)


@pytest.mark.parametrize("system", ROWS)
def test_packaged_program_works_on_the_users_system(packaged_on, system):
    program = packaged_on(system)
    assert not program.ini.exists()
    facts = program.desktop.report("--system")
    assert reports_as(system.windows, facts["windows"]), facts
    locale = system.locale
    assert (facts["locale"], facts["thousands"], facts["decimal"]) == \
        (locale.name, locale.thousands, locale.decimal)

    # Start: the icon, its menu as first designed, and a tone with the power on.
    program.start()
    marks = program.checks("power")
    assert marks["power_ON"] and not marks["power_OFF"]
    assert marks["option_HAMINAGI"] and not marks["option_SPRAY"] and not marks["oshirase"]
    tone = program.wait_for_tones(1, timeout=20)[0]
    assert expect.in_range(tone.frequency, 6000, 8999), tone
    assert tone.length == expect.approx_length(1.0)

    # The arrows step 6000 to 6001, grouped as the locale groups it; the field's
    # check accepts what the arrows wrote, and OK saves it as it stands.
    stepped = f"6{locale.thousands}001"
    # The French separator is in no ANSI code page: the file keeps the digits.
    stored = "6001" if locale is FRENCH else stepped
    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    field = frequency_field(program)
    assert field["text"] == "6000"
    click_up_arrow(program.user, arrows_of(dialog, field))
    program.wait_for(lambda v: frequency_field(program, v)["text"] == stepped, 10,
                     "the field to step")
    program.user.away()
    # A warning about the stepped value is up once the program has handled the click.
    program.wait_until_answering()
    assert no_message_box(program, program.view("stepped"))
    program.click_control(dialog, cls="Button", text="OK")
    program.wait_for(lambda v: not program.windows(v, text=SETTINGS_DIALOG, visible=True), 10,
                     "the dialog to close")
    assert program.read_ini()["HaminagiMode"]["HnFrequencyStart"] == stored

    # Exit saves the menu states that differ from the first ones.
    program.choose("power", "power_OFF")
    program.choose("oshirase")
    program.wait_for_form(FREQUENCY_WINDOW)
    program.choose("menu_exit")
    program.wait_for(lambda v: v.count(program.exe) == 0, 15, "the program to end")
    saved = program.read_ini()
    assert saved["MenuCheck"] == {"ModeSelect": "1", "Power": "2", "FrequencyWindow": "1"}
    assert saved["HaminagiMode"]["HnFrequencyStart"] == stored

    # The next start restores them, stays silent, and reads the stepped value
    # back into the field without a warning.
    restarted = program.since(program.start())
    program.wait_for_form(FREQUENCY_WINDOW, timeout=20)
    marks = program.checks("power")
    assert marks["power_OFF"] and not marks["power_ON"] and marks["oshirase"]
    assert marks["option_HAMINAGI"]
    program.choose("option_SETTEI")
    program.wait_for_form(SETTINGS_DIALOG)
    # A warning about the value read back is up once the dialog has been opened.
    program.wait_until_answering()
    view = program.view("reopened")
    assert no_message_box(program, view)
    assert frequency_field(program, view)["text"] == stored
    assert [t for t in program.tones() if t.onset > restarted] == []
