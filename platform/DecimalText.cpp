#include "platform/DecimalText.h"

namespace hm::platform {

std::wstring DecimalText(long long number) {
  // Worked on the magnitude as unsigned, so that the most negative number
  // has one too.
  unsigned long long magnitude =
      number < 0 ? 0ULL - static_cast<unsigned long long>(number) : number;
  wchar_t digits[24];
  wchar_t* first = digits + sizeof digits / sizeof digits[0];
  do {
    *--first = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) *--first = L'-';
  return std::wstring(first, digits + sizeof digits / sizeof digits[0]);
}

}  // namespace hm::platform
