// The frequency rule of both tone producers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "sound/RandomFrequency.h"

namespace hm::sound {
namespace {

const float kLargestDraw = std::nextafter(1.0f, 0.0f);  // 1 - 2^-24
const float kSmallestDraw = 0x1p-24f;                   // the smallest r above 0 a draw gives

TEST(RandomFrequencyTest, FrequencyFromDrawAtTheEdgesOfTheDraw) {
  struct Case {
    std::int16_t start, end;
    float r;
    std::int16_t expected;
  } cases[] = {
      // start below end: start up to end - 1, never end
      {6000, 9000, 0.0f, 6000},
      {6000, 9000, 0.5f, 7500},
      {6000, 9000, kLargestDraw, 8999},
      {26999, 27000, 0.0f, 26999},
      {26999, 27000, kLargestDraw, 26999},  // a single-precision sum would give 27000
      {100, 27000, 0.0f, 100},
      {100, 27000, kLargestDraw, 26999},
      // equal: always that frequency
      {6000, 6000, 0.0f, 6000},
      {6000, 6000, kLargestDraw, 6000},
      // start above end: end up to start, start only for r = 0
      {9000, 6000, 0.0f, 9000},
      {9000, 6000, kSmallestDraw, 8999},
      {9000, 6000, kLargestDraw, 6000},
      {27000, 101, kLargestDraw, 101},
      // a pair whose difference does not fit 16 bits stays between its ends
      {-30000, 30000, 0.0f, -30000},
      {-30000, 30000, 0.5f, 0},
      {-30000, 30000, kLargestDraw, 29999},
      {30000, -30000, kLargestDraw, -30000},
      {32767, -32768, kSmallestDraw, 32766},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end) +
                 " r=" + std::to_string(c.r));
    EXPECT_EQ(FrequencyFromDraw(c.start, c.end, c.r), c.expected);
  }
}

TEST(RandomFrequencyTest, DrawsStayWithinTheRangeOfEveryOrder) {
  struct Case {
    std::int16_t start, end, lowest, highest;
  } cases[] = {
      {6000, 9000, 6000, 8999}, {26999, 27000, 26999, 26999}, {100, 27000, 100, 26999},
      {7000, 7000, 7000, 7000}, {9000, 6000, 6000, 9000},     {-30000, 30000, -30000, 29999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    for (int i = 0; i < 500; ++i) {
      const auto f = RandomFrequency(c.start, c.end);
      ASSERT_GE(f, c.lowest);
      ASSERT_LE(f, c.highest);
    }
  }
}

TEST(RandomFrequencyTest, DrawsInQuickSuccessionDiffer) {
  std::set<float> draws;
  for (int i = 0; i < 8; ++i) {
    const float r = FreshDraw();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    draws.insert(r);
  }
  EXPECT_GT(draws.size(), 1u) << "each draw is re-seeded; the seeds must not repeat";
}

}  // namespace
}  // namespace hm::sound
