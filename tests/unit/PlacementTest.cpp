// Where a window goes on its monitor's work area.
#include <gtest/gtest.h>

#include "platform/Placement.h"

namespace hm::platform {

// How a failing case shows a rectangle.
void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

// Checks, on tables of plain rectangles with no real window or display, how a window is fitted to
// a monitor. The first two tests cover moving a window without resizing it and choosing the dpi at
// which its contents fit. The other two cover working out the work area from the monitor, the
// reported area and the taskbar, and telling when that area has stopped changing. Each row feeds
// one function and compares its result, and a failure prints the row's description.
TEST(PlacementTest, MovesByTheLeastAmountIntoTheWorkArea) {
  // 1024 x 768 with a 30-pixel taskbar at the bottom, unless the case says.
  const PixelRect screen{0, 0, 1024, 738};
  // The expected rectangle keeps the window's size even where the work area is too small for it;
  // then the left or top edge wins and the rest hangs over, as with the 800-pixel window that ends
  // at 800 in an area ending at 738. Under the taskbar the overhang is 762 - 738 = 24, so the top
  // goes from 300 to 276.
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

TEST(PlacementTest, ContentsTakeTheLargestScaleAtWhichTheWindowFits) {
  // The settings dialog's client area, with the frames the system draws
  // around it at 100 %, 200 % and 300 %.
  const int width = 8250, height = 6240;
  // The last two numbers are the frame in pixels, added to the contents after these are scaled
  // from twips. At 192 dpi the contents take 1100 x 832 pixels, so the window needs 1122 x 892,
  // the sizes the to-the-pixel rows use. The frame stays that of the display's scale even when a
  // smaller dpi is tried.
  const WindowDesign at100{width, height, 16, 39}, at200{width, height, 22, 60},
      at300{width, height, 28, 82};
  struct Case {
    const char* what;
    WindowDesign window;
    int displayDpi;
    PixelRect workArea;
    // The display's dpi is the upper limit and 96 the lower one, unless the display itself is
    // below 96. A 500 x 400 area cannot hold the 566 x 455 window at 96 dpi, yet the answer stays
    // 96.
    int expected;
  } cases[] = {
      {"1024 x 768 at 100 %: as designed", at100, 96, {0, 0, 1024, 738}, 96},
      {"640 x 480 at 100 %: fits", at100, 96, {0, 0, 640, 460}, 96},
      // 6240 twips at 210 dpi are 910 pixels, at 211 dpi 914: with the
      // frame's 82, 992 fit the 994 and 996 do not.
      {"1280 x 1024 at 300 %", at300, 288, {0, 0, 1280, 994}, 210},
      {"1366 x 768 at 200 %", at200, 192, {0, 0, 1366, 738}, 156},
      {"height fits to the pixel", at200, 192, {0, 0, 1366, 892}, 192},
      {"one pixel short of the height", at200, 192, {0, 0, 1366, 891}, 191},
      {"width fits to the pixel", at200, 192, {0, 0, 1122, 2000}, 192},
      {"one pixel short of the width", at200, 192, {0, 0, 1121, 2000}, 191},
      {"a work area off the origin", at200, 192, {-1366, 40, 0, 931}, 191},
      {"never below 100 %", at100, 96, {0, 0, 500, 400}, 96},
      {"a display below 100 % keeps its own", at100, 72, {0, 0, 500, 400}, 72},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FittingDpi(c.window, c.displayDpi, c.workArea), c.expected) << c.what;
}

// A taskbar docked along an edge of the monitor decides where that side ends, whether this shrinks
// the report or extends it, as from 460 to 748; the other sides keep what was reported, such as a
// left edge at 100. Without a docked taskbar the report is only cut to the monitor, and one that
// misses the monitor altogether gives the whole monitor.
TEST(PlacementTest, TheWorkAreaEndsAtTheTaskbarDockedOnTheMonitor) {
  // The reports as a program gets them after a change of resolution, before
  // another program has started: the new screen cut by the old work area.
  const PixelRect small{0, 0, 640, 480}, large{0, 0, 1024, 768};
  const std::optional<PixelRect> none;
  struct Case {
    const char* what;
    PixelRect monitor, reported;
    std::optional<PixelRect> taskbar;
    PixelRect expected;
  } cases[] = {
      {"a true report stays",
       large,
       {0, 0, 1024, 738},
       PixelRect{0, 738, 1024, 768},
       {0, 0, 1024, 738}},
      {"made smaller: under the new taskbar",
       small,
       {0, 0, 640, 748},
       PixelRect{0, 460, 640, 480},
       {0, 0, 640, 460}},
      {"made larger: up to the new taskbar",
       large,
       {0, 0, 1024, 460},
       PixelRect{0, 748, 1024, 768},
       {0, 0, 1024, 748}},
      {"taskbar not yet moved: the monitor",
       small,
       {0, 0, 640, 748},
       PixelRect{0, 748, 1024, 768},
       small},
      {"taskbar still at its old place on the larger",
       large,
       {0, 0, 1024, 460},
       PixelRect{0, 460, 640, 480},
       {0, 0, 1024, 460}},
      {"taskbar at the top", large, large, PixelRect{0, 0, 1024, 40}, {0, 40, 1024, 768}},
      {"taskbar on the left", large, large, PixelRect{0, 0, 60, 768}, {60, 0, 1024, 768}},
      {"taskbar on the right", large, large, PixelRect{964, 0, 1024, 768}, {0, 0, 964, 768}},
      {"hidden taskbar, mostly off the screen", large, large, PixelRect{0, 766, 1024, 796}, large},
      {"another monitor's taskbar",
       large,
       {0, 0, 1024, 738},
       PixelRect{-1280, 994, 0, 1024},
       {0, 0, 1024, 738}},
      {"a bar on the left besides the taskbar",
       large,
       {100, 0, 1024, 738},
       PixelRect{0, 738, 1024, 768},
       {100, 0, 1024, 738}},
      {"a monitor left of the main one",
       {-1280, 0, 0, 1024},
       {-1280, 0, 0, 1024},
       PixelRect{-1280, 994, 0, 1024},
       {-1280, 0, 0, 994}},
      {"no taskbar", small, {0, 0, 640, 748}, none, small},
      {"a report off the monitor", small, {700, 0, 1024, 738}, none, small},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WorkAreaOf(c.monitor, c.reported, c.taskbar), c.expected) << c.what;
}

TEST(PlacementTest, TheWorkAreaHasSettledOnceTheTaskbarIsDockedAndItStaysTheSame) {
  const PixelRect monitor{0, 0, 640, 480}, work{0, 0, 640, 460};
  // The old taskbar begins at 748, wholly below this 480-pixel monitor, so its row is unsettled
  // although the two work areas are equal.
  const PixelRect docked{0, 460, 640, 480}, old{0, 748, 1024, 768};
  struct Case {
    const char* what;
    std::optional<PixelRect> taskbar;
    // The work area from an earlier look, compared with the current one. With no taskbar there is
    // no docking to wait for, and this comparison alone decides.
    PixelRect before;
    bool expected;
  } cases[] = {
      {"docked and the same", docked, work, true},
      {"docked, changed since", docked, monitor, false},
      {"the taskbar at its old place", old, work, false},
      {"no taskbar, the same", std::nullopt, work, true},
      {"no taskbar, changed since", std::nullopt, {0, 0, 1024, 738}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WorkAreaSettled(monitor, c.taskbar, work, c.before), c.expected) << c.what;
}

}  // namespace
}  // namespace hm::platform
