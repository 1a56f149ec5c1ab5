#include "sound/RandomFrequency.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>

namespace hm::sound {

std::int16_t FrequencyFromDraw(std::int16_t start, std::int16_t end, float r) {
  // Within the settings' bounds the span fits 16 bits and is the 16-bit
  // difference. A pair further apart (-30000 to 30000) would wrap there and
  // carry the sum outside the range and outside 16 bits; formed exactly, the
  // sum stays between start and end and the result always fits.
  const int span = int{end} - int{start};
  const double value = static_cast<double>(r) * static_cast<double>(static_cast<float>(span)) +
                       static_cast<double>(static_cast<float>(start));
  return static_cast<std::int16_t>(std::floor(value));
}

float FreshDraw() {
  // The clock alone may read the same twice in quick succession (or tick
  // coarsely, as the system clock does on some Windows builds); the count of
  // draws makes every seed differ.
  static std::atomic<std::uint32_t> draws{0};
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                     draws.fetch_add(1) + 1};
  std::mt19937 generator(seed);
  // 24 random bits scaled by 2^-24: every value is exact in single precision
  // and the largest is 1 - 2^-24, never 1.
  return static_cast<float>(generator() >> 8) * 0x1p-24f;
}

std::int16_t RandomFrequency(std::int16_t start, std::int16_t end) {
  return FrequencyFromDraw(start, end, FreshDraw());
}

}  // namespace hm::sound
