// Rounding of the program's numbers: setting values and pixel positions alike.
#pragma once

namespace hm::platform {

// Rounds to the nearest whole number, halves to even, whatever the
// floating-point rounding mode.
double RoundHalfEven(double value);

// A length or position in twips as whole screen pixels, halves to even: the
// one conversion of every window, control and placement.
int TwipsToPixels(double twips, double twipsPerPixel);

}  // namespace hm::platform
