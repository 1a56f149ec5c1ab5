// How both tone producers draw a frequency from a range.
#pragma once

#include <cstdint>

namespace hm::sound {

// start + r * (end - start), rounded down, for one draw 0 <= r < 1. The span
// is formed in 16-bit arithmetic and the sum in double precision, so that
// the end itself never sounds when start < end.
std::int16_t FrequencyFromDraw(std::int16_t start, std::int16_t end, float r);

// Re-seeds the generator from a high-resolution clock, then draws.
std::int16_t RandomFrequency(std::int16_t start, std::int16_t end);

// A single-precision draw with 0 <= r < 1 from a generator seeded anew from
// the clock.
float FreshDraw();

}  // namespace hm::sound
