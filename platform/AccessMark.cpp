/*
 * Strips access marks in one left-to-right pass.
 */
#include "platform/AccessMark.h"

namespace hm::platform {

std::wstring WithoutAccessMark(const std::wstring& text) {
  std::wstring shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skipping ahead keeps the second "&" of "&&"; a final "&" stays.
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

}  // namespace hm::platform
