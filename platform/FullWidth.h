// The full-width forms (U+FF01 to U+FF5E) of the printable ASCII characters,
// which a Japanese input method types in place of them: "５" for "5", "，"
// for ",".
#pragma once

#include <optional>

namespace hm::platform {

inline constexpr wchar_t kFullWidthOffset = 0xFF01 - 0x21;

// The digit 0 to 9 of a full-width digit (U+FF10 to U+FF19); any other
// character as it is.
constexpr wchar_t HalfWidthDigit(wchar_t c) {
  return c >= L'\uFF10' && c <= L'\uFF19' ? static_cast<wchar_t>(c - kFullWidthOffset) : c;
}

// The full-width form of a printable ASCII character other than the blank;
// nothing for any other character, which has no such form.
constexpr std::optional<wchar_t> FullWidthForm(wchar_t c) {
  if (c < 0x21 || c > 0x7E) return std::nullopt;
  return static_cast<wchar_t>(c + kFullWidthOffset);
}

}  // namespace hm::platform
