"""The settings dialog driven by hand: the arrows step a field, OK saves it and
the tones follow the new value; a typed value out of range draws one warning
and leaves the field's default; full-width digits, typed or stored, are
digits."""


from harness import expect
from harness.controls import arrows_of, click_up_arrow, control_at
from harness.settings import designed_with

SETTINGS_DIALOG = "詳細設定"
TEXT1_TWIPS = (1800, 960)  # the interval field
TEXT2_TWIPS = (1800, 1320)  # the lower frequency
TEXT3_TWIPS = (3360, 1320)  # the upper frequency
INTERVAL_WARNING = "鳴動間隔の設定が正しくありません。設定可能範囲は1～10秒です。"


def field_text(program, twips):
    dialog = program.form(SETTINGS_DIALOG)
    return control_at(dialog, "Edit", twips)["text"]


def test_arrows_step_the_interval_and_ok_saves_it_and_the_tones_follow(haminagi):
    program = haminagi
    program.write_ini(designed_with())
    program.start()
    program.wait_for_tones(1, timeout=20)

    opened = program.since(program.choose("option_SETTEI"))
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    field = control_at(dialog, "Edit", TEXT1_TWIPS)
    assert field["text"] == "3"
    # The documentation's picture shows the designed values, before any step.
    program.settled_shot("settings-dialog")
    program.keep_for_docs(dialog.rect, "settings-dialog.png")
    click_up_arrow(program.user, arrows_of(dialog, field))
    program.wait_for(lambda v: control_at(program.form(SETTINGS_DIALOG, v), "Edit",
                                          TEXT1_TWIPS)["text"] == "4", 10, "the field to step")

    ok = program.since(program.click_control(dialog, cls="Button", text="OK"))
    program.wait_for(lambda v: not program.windows(v, text=SETTINGS_DIALOG, visible=True), 10,
                     "the dialog to close")
    saved = program.read_ini()["HaminagiMode"]
    assert saved == {"HnTime": "1", "HnInterval": "4", "HnFrequencyStart": "6000",
                     "HnFrequencyEnd": "9000"}
    assert [t for t in program.tones() if opened + expect.ACTION_EARLY_S < t.onset < ok] == []

    tones = [t for t in program.wait_for_tones(len(program.tones()) + 2, timeout=15)
             if t.onset > ok]
    # The timer runs again with the period it had (3 s); that tick reads the new
    # interval from the file, and the next tone follows 4 s later.
    assert expect.due_after(ok, 3.0, tones[0].onset), (ok, tones[0])
    assert tones[1].onset - tones[0].onset == expect.approx_spacing(4.0)


def test_out_of_range_value_draws_one_warning_and_leaves_the_default(haminagi):
    program = haminagi
    program.write_ini(designed_with(Power=2))
    program.start()
    program.wait_for_icon()
    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    field = control_at(dialog, "Edit", TEXT1_TWIPS)
    program.user.click(field["rect"][2] - 3, (field["rect"][1] + field["rect"][3]) // 2)
    program.user.key("End")
    program.user.type("5")  # "35": 11 or more is refused

    view = program.wait_for(lambda v: program.windows(v, cls="#32770", visible=True), 10,
                            "the warning")
    boxes = program.windows(view, cls="#32770", visible=True)
    assert len(boxes) == 1
    box = boxes[0]
    assert box.text == "ハミナギ" and INTERVAL_WARNING in box.texts()
    assert control_at(program.form(SETTINGS_DIALOG, view), "Edit", TEXT1_TWIPS)["text"] == "35"
    program.shot("warning")

    program.click_control(box, cls="Button", text="OK")
    view = program.wait_for(lambda v: not program.windows(v, cls="#32770", visible=True), 10,
                            "the warning to close")
    # The field is set back as the warning closes; a second warning would be up
    # once the program has handled that.
    program.wait_for(lambda v: control_at(program.form(SETTINGS_DIALOG, v), "Edit",
                                          TEXT1_TWIPS)["text"] == "1", 10, "the field set back")
    program.wait_until_answering()
    view = program.view("after-warning")
    assert program.windows(view, cls="#32770", visible=True) == []
    dialog = program.form(SETTINGS_DIALOG, view)
    assert control_at(dialog, "Edit", TEXT1_TWIPS)["text"] == "1"

    program.click_control(dialog, cls="Button", text="キャンセル")
    program.wait_for(lambda v: not program.windows(v, text=SETTINGS_DIALOG, visible=True), 10,
                     "the dialog to close")
    assert program.read_ini()["HaminagiMode"]["HnInterval"] == "3"


def test_full_width_digits_typed_or_stored_are_plain_digits(haminagi):
    """As a Japanese user has them: a file saved as Unicode text by an editor,
    with full-width digits and commas, and the full-width 5 that a keyboard
    with the input method on gives."""
    program = haminagi
    program.write_ini(designed_with(Power=2, HnFrequencyStart="６，０００",
                                    HnFrequencyEnd="9，000"), encoding="utf-16")
    program.start()
    program.wait_for_icon()
    program.choose("option_SETTEI")
    dialog = program.wait_for_form(SETTINGS_DIALOG)
    assert program.windows(cls="#32770", visible=True) == []
    assert control_at(dialog, "Edit", TEXT2_TWIPS)["text"] == "6,000"
    assert control_at(dialog, "Edit", TEXT3_TWIPS)["text"] == "9,000"

    field = control_at(dialog, "Edit", TEXT1_TWIPS)
    program.user.click(field["rect"][2] - 3, (field["rect"][1] + field["rect"][3]) // 2)
    program.user.key("End", "shift+Home")
    program.user.type("５")
    program.wait_for(lambda v: control_at(program.form(SETTINGS_DIALOG, v), "Edit",
                                          TEXT1_TWIPS)["text"] == "5", 10, "the typed 5")
    # A warning about the typed digit would be up once the program has handled it.
    program.wait_until_answering()
    assert program.windows(cls="#32770", visible=True) == []
    program.shot("full-width-typed")

    program.click_control(dialog, cls="Button", text="OK")
    program.wait_for(lambda v: not program.windows(v, text=SETTINGS_DIALOG, visible=True), 10,
                     "the dialog to close")
    saved = program.read_ini()["HaminagiMode"]
    assert (saved["HnInterval"], saved["HnFrequencyStart"], saved["HnFrequencyEnd"]) == \
        ("5", "6,000", "9,000")
