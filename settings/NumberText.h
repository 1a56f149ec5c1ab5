// Conversions of the number texts held by the settings file and the settings
// dialog's fields. Every conversion is locale-aware: it accepts the user's
// thousands separator, because the dialog's arrows write numbers of 1000 and
// more with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Services.h"

namespace hm::settings {

struct NumberFormat {
  std::wstring thousands = L",";
  std::wstring decimal = L".";
};

NumberFormat UserNumberFormat(platform::Platform& platform);

// A decimal number: blanks (space, tab) before and after, an optional sign,
// digits with thousands separators, an optional fraction after the decimal
// separator and an optional exponent (e or E). A thousands separator counts
// only between two digits of the whole part, wherever they are ("1,2" is 12),
// as a lenient locale conversion reads it. Nothing when the text is not such
// a number or lies beyond the range of a double.
std::optional<double> ParseNumber(std::wstring_view text, const NumberFormat& format);

// Decimal digits, possibly grouped with the thousands separator, and nothing
// else (no blank, sign, fraction or exponent): what a settings field accepts.
bool IsWholeNumberText(std::wstring_view text, const NumberFormat& format);

// A whole number with the thousands separator between groups of three
// digits ("1,000").
std::wstring GroupedNumberText(long long number, const NumberFormat& format);

// The text with each full-width digit (U+FF10 to U+FF19) as its digit and
// the full-width form of a printable ASCII thousands separator ("，" for ",",
// "．" for ".") as the separator, as a Japanese input method types them;
// every other character as it stands, so the text keeps its length.
std::wstring HalfWidthNumberText(std::wstring_view text, const NumberFormat& format);

// Grouped digits without their thousands separators ("6,001" gives "6001");
// any other text as it stands.
std::wstring UngroupedNumberText(std::wstring_view text, const NumberFormat& format);

// What a field's arrows write for a step of delta from the field's text: its
// number (digits, grouped or not, leading zeros allowed, any count of them;
// any number above highest counts as highest + 1), or lowest when the text
// is not such a number, moved by delta, held within the bounds and grouped.
// Nothing when a number is already at the bound it steps towards.
std::optional<std::wstring> SteppedNumberText(std::wstring_view text, int delta, int lowest,
                                              int highest, const NumberFormat& format);

// A number narrowed to the width its reader uses, after rounding halves to
// even; values beyond the width are clamped to its ends.
std::int16_t ToInt16(double value);
std::uint8_t ToUInt8(double value);

// A flag of the settings file: set only when its number equals 1. Nothing
// when the text is not a number (empty or missing included).
std::optional<bool> ParseFlag(std::wstring_view text, const NumberFormat& format);

}  // namespace hm::settings
