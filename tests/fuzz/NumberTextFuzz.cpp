// The number conversions on any text and any pair of separators: header
// "thousands|decimal", then the text. A number read is finite and, where the
// separators are the plain ones, the one the C library reads; a whole number
// grouped with the separator reads back as itself; rounding and narrowing
// stay within their bounds; the arrows' step stays within its bounds.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/Rounding.h"
#include "settings/NumberText.h"

namespace {

using hm::settings::NumberFormat;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

void CheckRounding(double value) {
  const double rounded = hm::platform::RoundHalfEven(value);
  HM_FUZZ_CHECK(rounded == std::floor(rounded));
  const double distance = std::fabs(rounded - value);
  HM_FUZZ_CHECK(distance <= 0.5);
  if (distance == 0.5) HM_FUZZ_CHECK(std::fmod(rounded, 2.0) == 0);
  const double int16 = std::fmin(std::fmax(rounded, -32768.0), 32767.0);
  HM_FUZZ_CHECK(hm::settings::ToInt16(value) == int16);
  const double uint8 = std::fmin(std::fmax(rounded, 0.0), 255.0);
  HM_FUZZ_CHECK(hm::settings::ToUInt8(value) == uint8);
}

// What the C library reads from the same text, blanks around it allowed.
void CheckAgainstStrtod(const std::wstring& text, double value) {
  std::string ascii;
  for (wchar_t c : text) {
    if (c >= 0x80) return;
    ascii += static_cast<char>(c);
  }
  char* end = nullptr;
  const double expected = std::strtod(ascii.c_str(), &end);
  HM_FUZZ_CHECK(end != ascii.c_str() && expected == value);
}

// A whole number, from the text's bytes, written with the separator between
// groups of three digits.
void CheckGroupedRoundTrip(const std::wstring& text, const NumberFormat& format) {
  if (format.thousands.empty() || IsDigit(format.thousands.front())) return;
  std::uint64_t hash = 1469598103934665603u;
  for (wchar_t c : text) hash = (hash ^ static_cast<std::uint64_t>(c)) * 1099511628211u;
  const std::int64_t number =
      static_cast<std::int64_t>(hash % 2000000000000001u) - 1000000000000000;
  const std::wstring grouped = hm::settings::GroupedNumberText(number, format);
  const auto read = hm::settings::ParseNumber(grouped, format);
  HM_FUZZ_CHECK(read && *read == static_cast<double>(number));
  const std::wstring magnitude = number < 0 ? grouped.substr(1) : grouped;
  HM_FUZZ_CHECK(hm::settings::IsWholeNumberText(magnitude, format));
}

// The arrows of the field with the widest bounds: what they write is a
// grouped number within the bounds, one away from a number within them.
void CheckArrowStep(const std::wstring& text, const NumberFormat& format, double number) {
  if (!format.thousands.empty() && IsDigit(format.thousands.front())) return;
  constexpr int kLowest = 100, kHighest = 27000;
  const bool within =
      hm::settings::IsWholeNumberText(text, format) && number >= kLowest && number <= kHighest;
  for (int delta : {1, -1}) {
    const auto stepped = hm::settings::SteppedNumberText(text, delta, kLowest, kHighest, format);
    if (!stepped) {
      HM_FUZZ_CHECK(within && number == (delta > 0 ? kHighest : kLowest));
      continue;
    }
    HM_FUZZ_CHECK(hm::settings::IsWholeNumberText(*stepped, format));
    const auto read = hm::settings::ParseNumber(*stepped, format);
    HM_FUZZ_CHECK(read && *read >= kLowest && *read <= kHighest);
    if (within) HM_FUZZ_CHECK(*read == number + delta);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const hm::fuzz::Input input = hm::fuzz::Split(data, size, 2);
  const NumberFormat format{hm::fuzz::Widen(input.fields[0]), hm::fuzz::Widen(input.fields[1])};
  const std::wstring text = hm::fuzz::Widen(input.body);

  const auto number = hm::settings::ParseNumber(text, format);
  if (number) {
    HM_FUZZ_CHECK(std::isfinite(*number));
    CheckRounding(*number);
    if (format.thousands.empty() && format.decimal == L".") CheckAgainstStrtod(text, *number);
  }
  if (hm::settings::IsWholeNumberText(text, format)) {
    HM_FUZZ_CHECK(!number || (*number >= 0 && *number == std::floor(*number)));
    std::size_t digitCount = 0;
    for (wchar_t c : text) digitCount += IsDigit(c);
    HM_FUZZ_CHECK(number || digitCount > 300);
  }
  CheckGroupedRoundTrip(text, format);
  CheckArrowStep(text, format, number.value_or(-1));
  return 0;
}
