#include "platform/Rounding.h"

#include <cmath>

namespace hm::platform {

double RoundHalfEven(double value) {
  // Worked out from floor, which does not depend on the rounding mode.
  // From 2^52 on every double is already whole.
  double magnitude = std::fabs(value);
  if (!(magnitude < 4503599627370496.0)) return value;
  double whole = std::floor(magnitude);
  double fraction = magnitude - whole;  // exact below 2^52
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  return std::copysign(whole, value);
}

int TwipsToPixels(double twips, double twipsPerPixel) {
  return static_cast<int>(RoundHalfEven(twips / twipsPerPixel));
}

}  // namespace hm::platform
