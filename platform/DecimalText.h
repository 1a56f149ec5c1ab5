// Whole numbers as the digits a person reads, with no locale.
#pragma once

#include <string>

namespace hm::platform {

// The number in decimal digits, with '-' before a negative one ("-6000").
std::wstring DecimalText(long long number);

}  // namespace hm::platform
