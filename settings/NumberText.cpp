#include "settings/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/DecimalText.h"
#include "platform/FullWidth.h"
#include "platform/Rounding.h"

namespace hm::settings {

NumberFormat UserNumberFormat(platform::Platform& platform) {
  return {platform.system.ThousandsSeparator(), platform.system.DecimalSeparator()};
}

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Reads a text front to back. The number found is gathered as plain ASCII
// ("-6000.5e3") for a conversion that knows no locale.
class NumberScanner {
 public:
  explicit NumberScanner(std::wstring_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }

  void SkipBlanks() {
    while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
  }

  // Takes one of the given ASCII characters into the ASCII number.
  bool TakeOneOf(std::string_view accepted) {
    if (rest_.empty() || rest_.front() > 0x7F ||
        accepted.find(static_cast<char>(rest_.front())) == std::string_view::npos)
      return false;
    ascii_ += static_cast<char>(rest_.front());
    rest_.remove_prefix(1);
    return true;
  }

  // An empty separator never matches: a locale without one groups nothing.
  bool Skip(std::wstring_view separator) {
    if (separator.empty() || !rest_.starts_with(separator)) return false;
    rest_.remove_prefix(separator.size());
    return true;
  }

  // Digits, and with a separator also groups: the separator counts only
  // between two digits. Returns the number of digits taken.
  std::size_t TakeDigits(std::wstring_view separator = {}) {
    std::size_t count = 0;
    for (;;) {
      while (!rest_.empty() && IsDigit(rest_.front())) {
        ascii_ += static_cast<char>(rest_.front());
        rest_.remove_prefix(1);
        ++count;
      }
      if (count == 0 || !FollowedByDigit(separator)) return count;
      rest_.remove_prefix(separator.size());
    }
  }

  bool FollowedByDigit(std::wstring_view separator) const {
    return !separator.empty() && rest_.starts_with(separator) && rest_.size() > separator.size() &&
           IsDigit(rest_[separator.size()]);
  }

  void Put(char c) { ascii_ += c; }
  const std::string& AsciiNumber() const { return ascii_; }

 private:
  std::wstring_view rest_;
  std::string ascii_;
};

// The plain digits of grouped digits and nothing else ("6,001" gives
// "6001"); nothing for any other text.
std::optional<std::string> WholeNumberDigits(std::wstring_view text, const NumberFormat& format) {
  NumberScanner scan(text);
  if (scan.TakeDigits(format.thousands) == 0 || !scan.AtEnd()) return std::nullopt;
  return scan.AsciiNumber();
}

}  // namespace

std::optional<double> ParseNumber(std::wstring_view text, const NumberFormat& format) {
  NumberScanner scan(text);
  scan.SkipBlanks();
  if (!scan.TakeOneOf("-")) scan.Skip(L"+");  // the sign is kept only when it is '-'

  std::size_t digits = scan.TakeDigits(format.thousands);
  if (scan.Skip(format.decimal)) {
    scan.Put('.');
    digits += scan.TakeDigits();
  }
  if (digits == 0) return std::nullopt;
  if (scan.TakeOneOf("eE")) {
    scan.TakeOneOf("+-");
    if (scan.TakeDigits() == 0) return std::nullopt;
  }
  scan.SkipBlanks();
  if (!scan.AtEnd()) return std::nullopt;

  // The ASCII text holds only digits, one '.', signs and an exponent, which
  // strtod reads alike in the C locale the program never leaves; a value
  // beyond the range of a double sets ERANGE.
  const std::string& ascii = scan.AsciiNumber();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(ascii.c_str(), &end);
  if (errno == ERANGE || end != ascii.c_str() + ascii.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

bool IsWholeNumberText(std::wstring_view text, const NumberFormat& format) {
  return WholeNumberDigits(text, format).has_value();
}

std::wstring GroupedNumberText(long long number, const NumberFormat& format) {
  const std::wstring digits = platform::DecimalText(number < 0 ? -number : number);
  std::wstring grouped = number < 0 ? L"-" : L"";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += format.thousands;
    grouped += digits[i];
  }
  return grouped;
}

std::wstring HalfWidthNumberText(std::wstring_view text, const NumberFormat& format) {
  const auto fullWidthSeparator = format.thousands.size() == 1
                                      ? platform::FullWidthForm(format.thousands.front())
                                      : std::nullopt;
  std::wstring halfWidth(text);
  for (wchar_t& c : halfWidth) {
    if (fullWidthSeparator && c == *fullWidthSeparator)
      c = format.thousands.front();
    else
      c = platform::HalfWidthDigit(c);
  }
  return halfWidth;
}

std::wstring UngroupedNumberText(std::wstring_view text, const NumberFormat& format) {
  const auto digits = WholeNumberDigits(text, format);
  return digits ? std::wstring(digits->begin(), digits->end()) : std::wstring(text);
}

std::optional<std::wstring> SteppedNumberText(std::wstring_view text, int delta, int lowest,
                                              int highest, const NumberFormat& format) {
  const auto digits = WholeNumberDigits(text, format);
  long long current = lowest;
  if (digits) {
    // Capped as it is read, so that no count of digits overflows.
    current = 0;
    for (char digit : *digits) current = std::min(current * 10 + (digit - '0'), highest + 1LL);
  }
  const long long next = std::clamp<long long>(current + delta, lowest, highest);
  if (digits && next == current) return std::nullopt;
  return GroupedNumberText(next, format);
}

std::int16_t ToInt16(double value) {
  double r = platform::RoundHalfEven(value);
  if (std::isnan(r)) return 0;
  if (r < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  if (r > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(r);
}

std::uint8_t ToUInt8(double value) {
  double r = platform::RoundHalfEven(value);
  if (std::isnan(r) || r < 0) return 0;
  if (r > 255) return 255;
  return static_cast<std::uint8_t>(r);
}

std::optional<bool> ParseFlag(std::wstring_view text, const NumberFormat& format) {
  auto number = ParseNumber(text, format);
  if (!number) return std::nullopt;
  return *number == 1;
}

}  // namespace hm::settings
