// Where a window goes on its monitor's work area.
#include <gtest/gtest.h>

#include "platform/Placement.h"

namespace hm::platform {

// How a failing case shows a rectangle.
void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

TEST(PlacementTest, MovesByTheLeastAmountIntoTheWorkArea) {
  // 1024 x 768 with a 30-pixel taskbar at the bottom, unless the case says.
  const PixelRect screen{0, 0, 1024, 738};
  struct Case {
    const char* what;
    PixelRect window, workArea, expected;
  } cases[] = {
      {"inside stays", {177, 128, 737, 590}, screen, {177, 128, 737, 590}},
      {"touching every edge stays", {0, 0, 1024, 738}, screen, {0, 0, 1024, 738}},
      {"under the taskbar: up", {177, 300, 737, 762}, screen, {177, 276, 737, 738}},
      {"off the right: left", {900, 100, 1200, 300}, screen, {724, 100, 1024, 300}},
      {"off the left and top", {-50, -20, 250, 180}, screen, {0, 0, 300, 200}},
      {"wholly off the screen", {3000, 2000, 3300, 2200}, screen, {724, 538, 1024, 738}},
      {"taller: title bar at the top", {100, 100, 400, 900}, screen, {100, 0, 400, 800}},
      {"wider and taller", {-10, 50, 1100, 800}, screen, {0, 0, 1110, 750}},
      {"taskbar at the top", {10, 0, 310, 200}, {0, 40, 800, 600}, {10, 40, 310, 240}},
      {"a monitor left of the main one",
       {-100, 10, 200, 210},
       {-1280, 0, 0, 994},
       {-300, 10, 0, 210}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlacedInside(c.window, c.workArea), c.expected) << c.what;
}

}  // namespace
}  // namespace hm::platform
