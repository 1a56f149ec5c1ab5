// Rounding of the program's numbers: setting values and pixel positions alike.
#pragma once

namespace hm::platform {

// Rounds to the nearest whole number, halves to even, whatever the
// floating-point rounding mode.
double RoundHalfEven(double value);

}  // namespace hm::platform
