#include "settings/Form5.h"

#include <algorithm>
#include <iterator>

#include "resources/ResourceIds.h"
#include "resources/Version.h"
#include "settings/NumberText.h"
#include "settings/SaveWarning.h"
#include "settings/SettingsFile.h"

namespace hm {

using namespace platform;

namespace {

constexpr wchar_t kHaminagiMode[] = L"HaminagiMode";
constexpr wchar_t kSattyuMode[] = L"SattyuMode";
constexpr Color kCautionYellow{255, 255, 192};

// One of the six number fields: the bounds and start position of its arrows,
// which are also the range its check accepts, and what replaces a refused
// value.
// The width in which the tone producers take a field's number: the lengths
// as unsigned 8-bit seconds, the interval and frequencies as signed 16-bit.
enum class ReaderWidth { UInt8, Int16 };

struct NumberField {
  const char* name;
  int lowest, highest, start;
  const wchar_t* defaultText;
  const wchar_t* warning;
  ReaderWidth width;
};

// In the order in which the arrows are created.
const NumberField kFields[] = {
    {"Text6", 1, 10, 1, L"1", L"鳴動時間の設定が正しくありません。設定可能範囲は1～10秒です。",
     ReaderWidth::UInt8},
    {"Text1", 1, 10, 3, L"1", L"鳴動間隔の設定が正しくありません。設定可能範囲は1～10秒です。",
     ReaderWidth::Int16},
    {"Text2", 100, 26999, 6000, L"6000",
     L"周波数の設定が正しくありません。設定可能範囲は100～26,999Hzです。", ReaderWidth::Int16},
    {"Text3", 101, 27000, 9000, L"9000",
     L"周波数の設定が正しくありません。設定可能範囲は101～27,000Hzです。", ReaderWidth::Int16},
    {"Text4", 1, 10, 1, L"1",
     L"一回あたりの噴射時間の設定が正しくありません。設定可能範囲は1～10秒です。",
     ReaderWidth::UInt8},
    {"Text5", 100, 27000, 6000, L"6000",
     L"周波数の設定が正しくありません。設定可能範囲は100～27,000Hzです。", ReaderWidth::Int16},
};

ControlSpec Text(ControlSpec spec) { return spec.ForeColor(kDarkGrey); }
ControlSpec Caption(ControlSpec spec) { return spec.ForeColor(kDarkGrey).AutoSize(); }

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
      Button("Command4", L"OK", 6480, 4800, 1455, 375),

      // Coil mode.
      Caption(Label("Label1", L"\u3000蚊取り線香モード\u3000", 360, 240, 1500, 180)),
      Caption(Label("Label18", L"鳴動時間\u3000\u3000\u3000\u3000：", 360, 600, 1290, 180)),
      Text(TextField("Text6", L"1", 1800, 600, 855, 270)).MaxLength(2),
      Caption(Label("Label19", L"秒 (設定可能範囲 1～10秒)", 2760, 600, 2130, 180)),
      Caption(Label("Label2", L"鳴動間隔        ：", 360, 960, 1290, 180)),
      Text(TextField("Text1", L"3", 1800, 960, 855, 270)).MaxLength(2),
      Caption(Label("Label3", L"秒間隔 (設定可能範囲 1～10秒)", 2760, 960, 2490, 180)),
      Caption(Label("Label4", L"周波数 \u3000        ：", 360, 1320, 1290, 180)),
      Text(TextField("Text2", L"6000", 1800, 1320, 855, 270)).MaxLength(5),
      Caption(Label("Label5", L"Hz ～", 2760, 1320, 435, 180)),
      Text(TextField("Text3", L"9000", 3360, 1320, 855, 270)).MaxLength(5),
      Caption(Label("Label6", L"Hz  (設定可能範囲 100～27,000Hz)", 4440, 1320, 2700, 180)),
      Caption(Label("Label7", L"プリセット周波数 ：", 360, 1800, 1305, 180)),
      Button("Command1", L"蚊 6000～9000Hz", 1800, 1800, 2055, 255),
      Button("Command2", L"蚊 16,000～18,000Hz", 3840, 1800, 1935, 255),
      Button("Command3", L"ネズミ 20,000～27,000Hz", 5760, 1800, 2055, 255),

      // Spray mode.
      Caption(Label("Label8", L"\u3000殺虫スプレーモード\u3000", 480, 2520, 1575, 180)),
      Caption(Label("Label9", L"一回あたりの噴射時間 ：", 480, 2880, 1785, 180)),
      Text(TextField("Text4", L"1", 2280, 2880, 855, 270)),
      Caption(Label("Label10", L"秒間 (設定可能時間 1～10秒)", 3360, 2880, 2310, 180)),
      Caption(Label("Label11", L"周波数 ：", 480, 3360, 690, 180)),
      Text(OptionButton("Option1", L"蚊取り線香モードの設定を使う", 1440, 3360, 2535, 255))
          .Checked(),
      Text(OptionButton("Option2", L"周波数を次の値に固定する", 1440, 3720, 2295, 255)),
      Text(TextField("Text5", L"6000", 3960, 3720, 855, 270)),
      Caption(Label("Label12", L"Hz (設定可能範囲 100～27,000Hz)", 5040, 3720, 2640, 180)),
      Caption(Label("Label17", L"表示オプション ：", 480, 4200, 1155, 180)),
      Text(CheckBox("Check1", L"スプレーウィンドウを常に手前に表示する", 1800, 4200, 3255, 180))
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

      Button("Command5", L"キャンセル", 6480, 5280, 1455, 375),
      Button("Command6", L"適用 (&A)", 6480, 5760, 1455, 375),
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

// Plain digits (grouped with the user's thousands separator) within the
// field's range. Anything else is refused: empty text, and also a sign, a
// fraction, an exponent or letters, which may be pasted in or stand in a
// hand-edited file.
bool Accepted(const NumberField& field, const std::wstring& text,
              const settings::NumberFormat& format) {
  if (!settings::IsWholeNumberText(text, format)) return false;
  const auto number = settings::ParseNumber(text, format);
  return number && *number >= field.lowest && *number <= field.highest;
}

}  // namespace

Form5::Form5(Platform& platform, Form5Links& links) : Form(platform, Form5Spec()), links_(links) {
  for (const auto& field : kFields) {
    On(field.name, Event::Change, [this, name = field.name] { CheckField(name); });
  }
  On("Option1", Event::Click, [this] { Option1_Click(); });
  On("Option2", Event::Click, [this] { Option2_Click(); });
  On("Command1", Event::Click, [this] { Command1_Click(); });
  On("Command2", Event::Click, [this] { Command2_Click(); });
  On("Command3", Event::Click, [this] { Command3_Click(); });
  On("Command4", Event::Click, [this] { Command4_Click(); });
  On("Command5", Event::Click, [this] { Command5_Click(); });
  On("Command6", Event::Click, [this] { Command6_Click(); });
}

std::wstring Form5::FieldText(const std::string& field) { return control(field).Text(); }
bool Form5::Option1Selected() { return control("Option1").Checked(); }
bool Form5::Check1Checked() { return control("Check1").Checked(); }

int Form5::FieldNumber(const std::string& name) {
  const auto* field = std::find_if(std::begin(kFields), std::end(kFields),
                                   [&](const NumberField& f) { return name == f.name; });
  const auto number = settings::ParseNumber(FieldText(name), settings::UserNumberFormat(platform_));
  if (!number) return std::stoi(field->defaultText);
  const int narrowed =
      field->width == ReaderWidth::UInt8 ? settings::ToUInt8(*number) : settings::ToInt16(*number);
  return std::clamp(narrowed, field->lowest, field->highest);
}

void Form5::Form_Load() {
  for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) {
    control(name).SetDigitsOnly();
  }
  for (const auto& field : kFields) {
    control(field.name).AttachUpDown(field.lowest, field.highest, field.start);
  }
  const bool fixedFrequency = !control("Option1").Checked();
  control("Text5").SetEnabled(fixedFrequency);
  control("Label12").SetEnabled(fixedFrequency);

  // A key that is missing or empty leaves its control at its designed value;
  // any other stored text goes through the field's check.
  LoadField(kHaminagiMode, L"HnTime", "Text6");
  LoadField(kHaminagiMode, L"HnInterval", "Text1");
  LoadField(kHaminagiMode, L"HnFrequencyStart", "Text2");
  LoadField(kHaminagiMode, L"HnFrequencyEnd", "Text3");
  LoadField(kSattyuMode, L"StTime", "Text4");
  const auto format = settings::UserNumberFormat(platform_);
  if (auto option1 = settings::ParseFlag(
          settings::ReadSetting(platform_, kSattyuMode, L"StFrequencyMode"), format)) {
    SelectOption(*option1);
  }
  LoadField(kSattyuMode, L"StFrequency", "Text5");
  if (auto inFront =
          settings::ParseFlag(settings::ReadSetting(platform_, kSattyuMode, L"StWindow"), format)) {
    control("Check1").SetChecked(*inFront);
  }
}

void Form5::LoadField(const std::wstring& section, const std::wstring& key,
                      const std::string& field) {
  Control& c = control(field);
  const std::wstring stored = settings::ReadSetting(platform_, section, key);
  c.SetText(stored.empty() ? c.spec().text : stored);
}

void Form5::SelectOption(bool option1) {
  if (option1) {
    control("Option1").SetChecked(true);
    control("Option2").SetChecked(false);
  } else {
    control("Option1").SetChecked(false);
    control("Option2").SetChecked(true);
  }
}

void Form5::Form_Unload() { links_.SetTimer1ByPower(); }

// Runs on every change of the field's text. Setting the default changes the
// text again, so the check runs once more inside this one and finds the
// default accepted: each refused value draws exactly one warning.
void Form5::CheckField(const std::string& name) {
  const NumberField& field = *std::find_if(std::begin(kFields), std::end(kFields),
                                           [&](auto& f) { return f.name == name; });
  if (Accepted(field, control(name).Text(), settings::UserNumberFormat(platform_))) return;
  platform_.toolkit.ShowMessage(field.warning, kProductName);
  // Looked up afresh: no control reference is held across the box.
  control(name).SetText(field.defaultText);
}

void Form5::Option1_Click() {
  control("Text5").SetEnabled(false);
  control("Label12").SetEnabled(false);
}

void Form5::Option2_Click() {
  control("Text5").SetEnabled(true);
  control("Label12").SetEnabled(true);
}

void Form5::Command1_Click() {
  control("Text2").SetText(L"6000");
  control("Text3").SetText(L"9000");
}

void Form5::Command2_Click() {
  control("Text2").SetText(L"16000");
  control("Text3").SetText(L"18000");
}

void Form5::Command3_Click() {
  control("Text2").SetText(L"20000");
  control("Text3").SetText(L"27000");
}

void Form5::Command4_Click() {
  SaveSettings();
  Unload();
}

void Form5::Command5_Click() { Unload(); }

void Form5::Command6_Click() { SaveSettings(); }

// Field texts are written exactly as they stand, thousands separators
// included. The eight keys are one save: all of them reach the file or none.
void Form5::SaveSettings() {
  const bool saved = settings::WriteSettings(
      platform_, {{kHaminagiMode, L"HnTime", FieldText("Text6")},
                  {kHaminagiMode, L"HnInterval", FieldText("Text1")},
                  {kHaminagiMode, L"HnFrequencyStart", FieldText("Text2")},
                  {kHaminagiMode, L"HnFrequencyEnd", FieldText("Text3")},
                  {kSattyuMode, L"StTime", FieldText("Text4")},
                  {kSattyuMode, L"StFrequencyMode", Option1Selected() ? L"1" : L"2"},
                  {kSattyuMode, L"StFrequency", FieldText("Text5")},
                  {kSattyuMode, L"StWindow", Check1Checked() ? L"1" : L"0"}});
  if (!saved) settings::WarnNotSaved(platform_, L"詳細設定");
}

}  // namespace hm
