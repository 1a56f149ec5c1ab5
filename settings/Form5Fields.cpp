/*
 * Holds the constant table that ties each setting of the dialog to its control, its file key and
 * its limits, and answers questions about one row. Form5 walks the table to load, check and save,
 * and looks up number rows by control name. The same row then drives two readings of a field's
 * text: a strict one that decides whether to warn, and a lenient one that yields a usable number
 * whatever the text.
 */
#include "settings/Form5Fields.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "settings/SettingsFile.h"

namespace hm::settings {

namespace {

using namespace form5;
using Kind = Form5Field::Kind;
constexpr auto kUInt8 = ReaderWidth::UInt8;
constexpr auto kInt16 = ReaderWidth::Int16;

constexpr Form5Field Number(const char* control, const wchar_t* section, const wchar_t* key,
                            int lowest, int highest, int designed, int replacement,
                            ReaderWidth width, const wchar_t* warning) {
  return {.kind = Kind::Number,
          .control = control,
          .section = section,
          .key = key,
          .lowest = lowest,
          .highest = highest,
          .designed = designed,
          .replacement = replacement,
          .warning = warning,
          .width = width};
}

constexpr Form5Field Flag(const char* control, const char* otherOption, const wchar_t* section,
                          const wchar_t* key, const wchar_t* storedUnchecked) {
  // The number members keep their defaults here, so the warning is null and the bounds are 0;
  // callers test the kind before using them.
  return {.kind = Kind::Flag,
          .control = control,
          .section = section,
          .key = key,
          .storedUnchecked = storedUnchecked,
          .otherOption = otherOption};
}

// Form5's handlers and arrow callbacks keep references to these rows, so the table must outlive
// every dialog.
constexpr Form5Field kFields[] = {
    // control, section, key, lowest, highest, designed, replacement, reader, warning
    Number(kText6, kHaminagiMode, L"HnTime", 1, 10, 1, 1, kUInt8,
           L"鳴動時間の設定が正しくありません。設定可能範囲は1～10秒です。"),
    Number(kText1, kHaminagiMode, L"HnInterval", 1, 10, 3, 1, kInt16,
           L"鳴動間隔の設定が正しくありません。設定可能範囲は1～10秒です。"),
    Number(kText2, kHaminagiMode, L"HnFrequencyStart", 100, 26999, 6000, 6000, kInt16,
           L"周波数の設定が正しくありません。設定可能範囲は100～26,999Hzです。"),
    Number(kText3, kHaminagiMode, L"HnFrequencyEnd", 101, 27000, 9000, 9000, kInt16,
           L"周波数の設定が正しくありません。設定可能範囲は101～27,000Hzです。"),
    Number(kText4, kSattyuMode, L"StTime", 1, 10, 1, 1, kUInt8,
           L"一回あたりの噴射時間の設定が正しくありません。設定可能範囲は1～10秒です。"),
    // control, the other option, section, key, stored when not checked
    Flag(kOption1, kOption2, kSattyuMode, L"StFrequencyMode", L"2"),
    Number(kText5, kSattyuMode, L"StFrequency", 100, 27000, 6000, 6000, kInt16,
           L"周波数の設定が正しくありません。設定可能範囲は100～27,000Hzです。"),
    Flag(kCheck1, nullptr, kSattyuMode, L"StWindow", L"0"),
};

}  // namespace

std::span<const Form5Field> Form5Fields() { return kFields; }

const Form5Field& Form5NumberField(std::string_view control) {
  const auto* field = std::find_if(std::begin(kFields), std::end(kFields), [&](const auto& f) {
    return f.kind == Kind::Number && control == f.control;
  });
  if (field == std::end(kFields)) {
    // A string_view need not end in a null, so its length goes along as the precision.
    std::fprintf(stderr, "Form5 has no number field %.*s\n", static_cast<int>(control.size()),
                 control.data());
    std::abort();
  }
  return *field;
}

// Anything but grouped digits is refused: empty text, and also a sign, a
// fraction, an exponent or letters, which may be pasted in or stand in a
// hand-edited file.
bool Accepts(const Form5Field& field, std::wstring_view text, const NumberFormat& format) {
  // This test comes first because ParseNumber is more lenient: "1e1" would pass as 10.
  if (!IsWholeNumberText(text, format)) return false;
  const auto number = ParseNumber(text, format);
  // Digits alone can still exceed a double, so the result is tested before it is read.
  return number && *number >= field.lowest && *number <= field.highest;
}

int NumberInForce(const Form5Field& field, std::wstring_view text, const NumberFormat& format) {
  const auto number = ParseNumber(text, format);
  // For Text1 this gives 1, not the designed 3.
  if (!number) return field.replacement;
  // Narrowing saturates instead of wrapping: "300" in Text6 becomes 255, then 10 by the clamp.
  const int narrowed = field.width == ReaderWidth::UInt8 ? ToUInt8(*number) : ToInt16(*number);
  return std::clamp(narrowed, field.lowest, field.highest);
}

}  // namespace hm::settings
