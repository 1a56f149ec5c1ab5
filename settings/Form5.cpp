#include "settings/Form5.h"

#include <algorithm>
#include <vector>

#include "platform/DecimalText.h"
#include "resources/ResourceIds.h"
#include "resources/Version.h"
#include "settings/NumberText.h"
#include "settings/SaveWarning.h"
#include "settings/SettingsFile.h"

namespace hm {

using namespace platform;
using namespace form5;
using settings::Form5Field;
using Kind = Form5Field::Kind;

namespace {

constexpr Color kCautionYellow{255, 255, 192};

ControlSpec Text(const ControlSpec& spec) { return spec.ForeColor(kDarkGrey); }
ControlSpec Caption(const ControlSpec& spec) { return spec.ForeColor(kDarkGrey).AutoSize(); }
// A number field shows its designed number.
ControlSpec NumberField(const char* name, int l, int t, int w, int h) {
  return Text(TextField(name, DecimalText(settings::Form5NumberField(name).designed), l, t, w, h));
}

// A grey frame of four lines around a group of controls.
void AddFrame(std::vector<ControlSpec>& controls, int firstLine, int left, int top, int right,
              int bottom) {
  const int ends[4][4] = {{left, top, right, top},
                          {left, bottom, right, bottom},
                          {left, top, left, bottom},
                          {right, top, right, bottom}};
  for (int i = 0; i < 4; ++i) {
    controls.push_back(
        Line("Line" + std::to_string(firstLine + i), ends[i][0], ends[i][1], ends[i][2], ends[i][3])
            .ForeColor(kMistGrey)
            .LineWidth(2));
  }
}

FormSpec Form5Spec() {
  // Windowed controls take the tab order in the order of this list; OK comes
  // first and so holds the focus when the dialog opens.
  std::vector<ControlSpec> controls = {
      Button(kCommand4, L"OK", 6480, 4800, 1455, 375),

      // Coil mode.
      Caption(Label("Label1", L"\u3000蚊取り線香モード\u3000", 360, 240, 1500, 180)),
      Caption(Label("Label18", L"鳴動時間\u3000\u3000\u3000\u3000：", 360, 600, 1290, 180)),
      NumberField(kText6, 1800, 600, 855, 270).MaxLength(2),
      Caption(Label("Label19", L"秒 (設定可能範囲 1～10秒)", 2760, 600, 2130, 180)),
      Caption(Label("Label2", L"鳴動間隔        ：", 360, 960, 1290, 180)),
      NumberField(kText1, 1800, 960, 855, 270).MaxLength(2),
      Caption(Label("Label3", L"秒間隔 (設定可能範囲 1～10秒)", 2760, 960, 2490, 180)),
      Caption(Label("Label4", L"周波数 \u3000        ：", 360, 1320, 1290, 180)),
      NumberField(kText2, 1800, 1320, 855, 270).MaxLength(5),
      Caption(Label("Label5", L"Hz ～", 2760, 1320, 435, 180)),
      NumberField(kText3, 3360, 1320, 855, 270).MaxLength(5),
      Caption(Label("Label6", L"Hz  (設定可能範囲 100～27,000Hz)", 4440, 1320, 2700, 180)),
      Caption(Label("Label7", L"プリセット周波数 ：", 360, 1800, 1305, 180)),
      Button(kCommand1, L"蚊 6000～9000Hz", 1800, 1800, 2055, 255),
      Button(kCommand2, L"蚊 16,000～18,000Hz", 3840, 1800, 1935, 255),
      Button(kCommand3, L"ネズミ 20,000～27,000Hz", 5760, 1800, 2055, 255),

      // Spray mode.
      Caption(Label("Label8", L"\u3000殺虫スプレーモード\u3000", 480, 2520, 1575, 180)),
      Caption(Label("Label9", L"一回あたりの噴射時間 ：", 480, 2880, 1785, 180)),
      NumberField(kText4, 2280, 2880, 855, 270),
      Caption(Label("Label10", L"秒間 (設定可能時間 1～10秒)", 3360, 2880, 2310, 180)),
      Caption(Label("Label11", L"周波数 ：", 480, 3360, 690, 180)),
      Text(OptionButton(kOption1, L"蚊取り線香モードの設定を使う", 1440, 3360, 2535, 255))
          .Checked(),
      Text(OptionButton(kOption2, L"周波数を次の値に固定する", 1440, 3720, 2295, 255)),
      NumberField(kText5, 3960, 3720, 855, 270),
      Caption(Label(kLabel12, L"Hz (設定可能範囲 100～27,000Hz)", 5040, 3720, 2640, 180)),
      Caption(Label("Label17", L"表示オプション ：", 480, 4200, 1155, 180)),
      Text(CheckBox(kCheck1, L"スプレーウィンドウを常に手前に表示する", 1800, 4200, 3255, 180))
          .Checked(),

      // The caution box.
      Shape("Shape1", 240, 4800, 5415, 1335).BackColor(kCautionYellow),
      Picture("Picture1", PictureSource::Bitmap, IDB_WARNING_SIGN, 360, 4920, 480, 480)
          .BackColor(kCautionYellow),
      Caption(Label("Label13", L"CAUTION", 960, 4920, 1080, 240))
          .WithFont({L"MS UI Gothic", 12, true})
          .Transparent(),
      Caption(Label("Label14", L"このソフトが発生する音は、人体に無害とされているものですが、", 960,
                    5280, 4425, 180))
          .Transparent(),
      Caption(Label("Label15", L"不快に感じる場合は、殺虫スプレーモードで短期間利用されるか、", 960,
                    5520, 4650, 180))
          .Transparent(),
      Caption(Label("Label16", L"ご使用を止める事をお勧め致します。", 960, 5760, 2610, 180))
          .Transparent(),

      Button(kCommand5, L"キャンセル", 6480, 5280, 1455, 375),
      Button(kCommand6, L"適用 (&A)", 6480, 5760, 1455, 375),
  };
  // The frame titles sit on the top lines; their opaque backgrounds hide the
  // line behind them.
  AddFrame(controls, 1, 240, 360, 7920, 2280);
  AddFrame(controls, 5, 240, 2640, 7920, 4560);
  return {.name = "Form5",
          .caption = L"詳細設定",
          .left = 2655,
          .top = 1920,
          .clientWidth = 8250,
          .clientHeight = 6240,
          .border = BorderStyle::FixedSingle,
          .showInTaskbar = true,
          .icon = IDI_COIL,
          .controls = std::move(controls)};
}

}  // namespace

Form5::Form5(Platform& platform, Form5Links& links) : Form(platform, Form5Spec()), links_(links) {
  for (const auto& field : settings::Form5Fields()) {
    if (field.kind == Kind::Number)
      On(field.control, Event::Change, [this, &field] { CheckField(field); });
  }
  On(kOption1, Event::Click, [this] { Option1_Click(); });
  On(kOption2, Event::Click, [this] { Option2_Click(); });
  On(kCommand1, Event::Click, [this] { Command1_Click(); });
  On(kCommand2, Event::Click, [this] { Command2_Click(); });
  On(kCommand3, Event::Click, [this] { Command3_Click(); });
  On(kCommand4, Event::Click, [this] { Command4_Click(); });
  On(kCommand5, Event::Click, [this] { Command5_Click(); });
  On(kCommand6, Event::Click, [this] { Command6_Click(); });
}

std::wstring Form5::FieldText(const std::string& field) { return control(field).Text(); }

int Form5::CoilToneSeconds() { return FieldNumber(kText6); }
int Form5::CoilIntervalSeconds() { return FieldNumber(kText1); }
int Form5::CoilLowestHz() { return FieldNumber(kText2); }
int Form5::CoilHighestHz() { return FieldNumber(kText3); }
int Form5::SprayBurstSeconds() { return FieldNumber(kText4); }
bool Form5::SprayFromCoilRange() { return control(kOption1).Checked(); }
int Form5::SprayFixedHz() { return FieldNumber(kText5); }
bool Form5::SprayWindowInFront() { return control(kCheck1).Checked(); }

int Form5::FieldNumber(const std::string& name) {
  const Form5Field& field = settings::Form5NumberField(name);
  return settings::NumberInForce(field, FieldText(name), settings::UserNumberFormat(platform_));
}

void Form5::Form_Load() {
  for (const auto& field : settings::Form5Fields()) {
    if (field.kind != Kind::Number) continue;
    control(field.control).SetDigitsOnly();
    // The arrows write with the separator the user has when they are clicked.
    control(field.control)
        .AttachUpDown(field.lowest, field.highest, field.designed,
                      [this, &field](const std::wstring& text, int delta) {
                        return settings::SteppedNumberText(text, delta, field.lowest, field.highest,
                                                           settings::UserNumberFormat(platform_));
                      });
  }
  const bool fixedFrequency = !control(kOption1).Checked();
  control(kText5).SetEnabled(fixedFrequency);
  control(kLabel12).SetEnabled(fixedFrequency);
  shownUnread_.reset();

  // A file that is there but cannot be read holds values unknown: the fields
  // show the designed ones, and a save writes only those the user changes.
  if (settings::CheckSettings(platform_) == platform::FileCheck::kUnreadable) {
    shownUnread_ = SettingsKeys();
    settings::WarnNotRead(
        platform_,
        L"詳細設定は初期値で表示しています。保存すると、変更した項目だけが書き込まれます。");
    return;
  }

  // A file without either of the dialog's sections has never had the dialog
  // saved into it (there is none at the first start, and the exit writes the
  // menu's section alone): the fields keep their designed values. Once the
  // dialog's settings are in the file, a missing or empty key of a field is
  // refused text like any other, answered by the field's warning.
  const auto fields = settings::Form5Fields();
  const bool dialogSaved = std::any_of(fields.begin(), fields.end(), [this](const Form5Field& f) {
    return settings::HasSection(platform_, f.section);
  });
  for (const auto& field : fields) LoadField(field, dialogSaved);
}

void Form5::LoadField(const Form5Field& field, bool dialogSaved) {
  const std::wstring stored = settings::ReadSetting(platform_, field.section, field.key);
  if (field.kind == Kind::Number) {
    if (dialogSaved || !stored.empty()) control(field.control).SetText(stored);
    return;
  }
  const auto checked = settings::ParseFlag(stored, settings::UserNumberFormat(platform_));
  if (!checked) return;
  // Option1 first, then Option2: selecting either clears the other and runs
  // its Click handler.
  control(field.control).SetChecked(*checked);
  if (field.otherOption) control(field.otherOption).SetChecked(!*checked);
}

void Form5::Form_Unload() { links_.SetTimer1ByPower(); }

// Runs on every change of the field's text. Setting the default changes the
// text again, so the check runs once more inside this one and finds the
// default accepted: each refused value draws exactly one warning.
void Form5::CheckField(const Form5Field& field) {
  const auto format = settings::UserNumberFormat(platform_);
  const std::wstring text = control(field.control).Text();
  // Full-width digits typed, pasted or stored are digits: the field takes
  // their plain form, and the check that this change runs judges that form.
  const std::wstring halfWidth = settings::HalfWidthNumberText(text, format);
  if (halfWidth != text) {
    control(field.control).SetTextInPlace(halfWidth);
    return;
  }
  if (settings::Accepts(field, text, format)) return;
  platform_.toolkit.ShowMessage(field.warning, kProductName);
  // Looked up afresh: no control reference is held across the box.
  control(field.control).SetText(DecimalText(field.replacement));
}

void Form5::Option1_Click() {
  control(kText5).SetEnabled(false);
  control(kLabel12).SetEnabled(false);
}

void Form5::Option2_Click() {
  control(kText5).SetEnabled(true);
  control(kLabel12).SetEnabled(true);
}

void Form5::Command1_Click() {
  control(kText2).SetText(L"6000");
  control(kText3).SetText(L"9000");
}

void Form5::Command2_Click() {
  control(kText2).SetText(L"16000");
  control(kText3).SetText(L"18000");
}

void Form5::Command3_Click() {
  control(kText2).SetText(L"20000");
  control(kText3).SetText(L"27000");
}

void Form5::Command4_Click() {
  SaveSettings();
  Unload();
}

void Form5::Command5_Click() { Unload(); }

void Form5::Command6_Click() { SaveSettings(); }

std::vector<ProfileKey> Form5::SettingsKeys() {
  std::vector<ProfileKey> keys;
  for (const auto& field : settings::Form5Fields())
    keys.push_back({field.section, field.key, StoredText(field)});
  return keys;
}

// The eight keys are one save: all of them reach the file or none.
void Form5::SaveSettings() {
  std::vector<ProfileKey> keys = SettingsKeys();
  if (shownUnread_) keys = settings::ChangedKeys(keys, *shownUnread_);
  if (keys.empty()) return;
  if (!settings::WriteSettings(platform_, keys)) settings::WarnNotSaved(platform_, L"詳細設定");
}

// Field texts are written exactly as they stand, thousands separators
// included; a flag as "1" when its control is checked. A separator that the
// file cannot hold (a narrow no-break space, say, in a file of a code page
// without one) would come back as another character and the number as
// refused text, lost at the next start: such a number is written without it.
std::wstring Form5::StoredText(const Form5Field& field) {
  if (field.kind == Kind::Flag)
    return control(field.control).Checked() ? L"1" : field.storedUnchecked;
  std::wstring text = FieldText(field.control);
  if (platform_.profile.ReadsBackAsWritten(text)) return text;
  return settings::UngroupedNumberText(text, settings::UserNumberFormat(platform_));
}

}  // namespace hm
