/*
 * Cuts an insertion just before the first digit that would exceed the limit.
 */
#include "platform/DigitLimit.h"

#include <algorithm>

#include "platform/FullWidth.h"

namespace hm::platform {

namespace {

bool IsDigit(wchar_t c) {
  const wchar_t digit = HalfWidthDigit(c);
  return digit >= L'0' && digit <= L'9';
}

}  // namespace

std::size_t InsertedLength(std::wstring_view kept, std::wstring_view inserted, std::size_t limit) {
  std::size_t digits = static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), IsDigit));
  for (std::size_t i = 0; i < inserted.size(); ++i) {
    // With "1,234" kept and a limit of 5, inserting "56" returns 1: the 6 would be a sixth digit.
    if (IsDigit(inserted[i]) && ++digits > limit) return i;
  }
  return inserted.size();
}

}  // namespace hm::platform
