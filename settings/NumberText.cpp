#include "settings/NumberText.h"

#include <cmath>
#include <limits>

namespace hm::settings {

NumberFormat UserNumberFormat(platform::Platform& platform) {
  return {platform.system.ThousandsSeparator(), platform.system.DecimalSeparator()};
}

std::optional<double> ParseNumber(std::wstring_view text, const NumberFormat& format) {
  (void)text;
  (void)format;
  return std::nullopt;  // TODO(settings): replaced by the full conversion
}

bool IsWholeNumberText(std::wstring_view text, const NumberFormat& format) {
  (void)format;
  if (text.empty()) return false;
  for (wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  return true;
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

std::int16_t ToInt16(double value) {
  double r = RoundHalfEven(value);
  if (std::isnan(r)) return 0;
  if (r < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  if (r > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(r);
}

std::uint8_t ToUInt8(double value) {
  double r = RoundHalfEven(value);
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
