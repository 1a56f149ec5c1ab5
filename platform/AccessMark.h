// A caption's access mark: "&A" underlines the A and is read "A", "&&" is
// one "&".
#pragma once

#include <string>

namespace hm::platform {

// The caption as it shows and as a screen reader names it.
std::wstring WithoutAccessMark(const std::wstring& text);

}  // namespace hm::platform
