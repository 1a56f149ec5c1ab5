#include "sound/RandomFrequency.h"

#include <chrono>
#include <cmath>
#include <random>

namespace hm::sound {

std::int16_t FrequencyFromDraw(std::int16_t start, std::int16_t end, float r) {
  const auto span = static_cast<std::int16_t>(end - start);
  const double value = static_cast<double>(r) * static_cast<double>(static_cast<float>(span)) +
                       static_cast<double>(static_cast<float>(start));
  return static_cast<std::int16_t>(std::floor(value));
}

float FreshDraw() {
  const auto seed = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::mt19937 generator(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
  // 24 random bits scaled by 2^-24: every value is exact in single precision
  // and the largest is 1 - 2^-24, never 1.
  return static_cast<float>(generator() >> 8) * 0x1p-24f;
}

std::int16_t RandomFrequency(std::int16_t start, std::int16_t end) {
  return FrequencyFromDraw(start, end, FreshDraw());
}

}  // namespace hm::sound
