// How both tone producers draw a frequency from a range.
#pragma once

#include <cstdint>

namespace hm::sound {

// start + r * (end - start), rounded down, for one draw 0 <= r < 1. The
// product and the sum are formed in double precision, so that the end itself
// never sounds when start < end. The result always lies between start and
// end, both included, whatever the pair.
std::int16_t FrequencyFromDraw(std::int16_t start, std::int16_t end, float r);

// A single-precision draw with 0 <= r < 1 from a generator seeded anew from
// a high-resolution clock.
float FreshDraw();

// Re-seeds the generator, then draws: FrequencyFromDraw(start, end, FreshDraw()).
std::int16_t RandomFrequency(std::int16_t start, std::int16_t end);

}  // namespace hm::sound
