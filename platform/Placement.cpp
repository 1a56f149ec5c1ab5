/*
 * Works out a window's scale and place by arithmetic on the values handed in, with no state of its
 * own. The work area from WorkAreaOf is what FittingDpi and PlacedInside measure a window against,
 * the one for its scale, the other for its position. DockedOn decides whether a taskbar's position
 * counts, both for the work area and for whether it has settled.
 */
#include "platform/Placement.h"

#include <algorithm>

#include "platform/Rounding.h"

namespace hm::platform {

namespace {

// The start of a span of the given length moved as little as it takes into
// [low, high); a span longer than that starts at low.
int Moved(int start, int length, int low, int high) {
  // Tested first: a span of 900 starting at 0 in [0, 800) would otherwise be pulled back to -100
  // by the test of the high end.
  if (length >= high - low) return low;
  if (start < low) return low;
  if (start + length > high) return high - length;
  return start;
}

// Whether the whole window fits the work area with its contents at `dpi`.
bool FitsAt(const WindowDesign& window, int dpi, const PixelRect& workArea) {
  const double twipsPerPixel = 1440.0 / dpi;
  return TwipsToPixels(window.clientWidthTwips, twipsPerPixel) + window.frameWidth <=
             workArea.Width() &&
         TwipsToPixels(window.clientHeightTwips, twipsPerPixel) + window.frameHeight <=
             workArea.Height();
}

}  // namespace

int FittingDpi(const WindowDesign& window, int displayDpi, const PixelRect& workArea) {
  const int lowest = std::min(displayDpi, 96);
  // Going down one at a time makes the first fit the largest. With 12000 twips of width, a frame
  // of 16 and a work area 1016 wide, 144 gives 1216 pixels and 120 gives exactly 1016. The lowest
  // value is returned untested, so the window may still be too large there.
  int dpi = displayDpi;
  while (dpi > lowest && !FitsAt(window, dpi, workArea)) --dpi;
  return dpi;
}

bool DockedOn(const PixelRect& taskbar, const PixelRect& monitor) {
  const bool inside = monitor.left <= taskbar.left && monitor.top <= taskbar.top &&
                      taskbar.right <= monitor.right && taskbar.bottom <= monitor.bottom;
  const bool acrossTopOrBottom = taskbar.left == monitor.left && taskbar.right == monitor.right &&
                                 (taskbar.top == monitor.top || taskbar.bottom == monitor.bottom);
  const bool alongLeftOrRight = taskbar.top == monitor.top && taskbar.bottom == monitor.bottom &&
                                (taskbar.left == monitor.left || taskbar.right == monitor.right);
  // Without the size tests an empty rectangle lying on the top edge, as wide as the monitor, would
  // count as docked.
  return inside && taskbar.Width() > 0 && taskbar.Height() > 0 &&
         (acrossTopOrBottom || alongLeftOrRight);
}

PixelRect WorkAreaOf(const PixelRect& monitor, const PixelRect& reported,
                     const std::optional<PixelRect>& taskbar) {
  PixelRect work{std::max(reported.left, monitor.left), std::max(reported.top, monitor.top),
                 std::min(reported.right, monitor.right),
                 std::min(reported.bottom, monitor.bottom)};
  if (work.Width() <= 0 || work.Height() <= 0) work = monitor;
  if (!taskbar || !DockedOn(*taskbar, monitor)) return work;
  // From here the bar is docked, so one that is not full width must span the height. Only its own
  // side is replaced, which can also enlarge the area: a reported bottom of 984 becomes 1040 when
  // the bar's top is there.
  const PixelRect& bar = *taskbar;
  if (bar.Width() == monitor.Width() && bar.top == monitor.top)
    work.top = bar.bottom;
  else if (bar.Width() == monitor.Width())
    work.bottom = bar.top;
  else if (bar.left == monitor.left)
    work.left = bar.right;
  else
    work.right = bar.left;
  return work;
}

bool WorkAreaSettled(const PixelRect& monitor, const std::optional<PixelRect>& taskbar,
                     const PixelRect& workArea, const PixelRect& before) {
  return (!taskbar || DockedOn(*taskbar, monitor)) && workArea == before;
}

PixelRect PlacedInside(const PixelRect& window, const PixelRect& workArea) {
  const int left = Moved(window.left, window.Width(), workArea.left, workArea.right);
  const int top = Moved(window.top, window.Height(), workArea.top, workArea.bottom);
  return {left, top, left + window.Width(), top + window.Height()};
}

}  // namespace hm::platform
