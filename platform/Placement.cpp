#include "platform/Placement.h"

#include <algorithm>

#include "platform/Rounding.h"

namespace hm::platform {

namespace {

// The start of a span of the given length moved as little as it takes into
// [low, high); a span longer than that starts at low.
int Moved(int start, int length, int low, int high) {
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
  int dpi = displayDpi;
  while (dpi > lowest && !FitsAt(window, dpi, workArea)) --dpi;
  return dpi;
}

PixelRect PlacedInside(const PixelRect& window, const PixelRect& workArea) {
  const int left = Moved(window.left, window.Width(), workArea.left, workArea.right);
  const int top = Moved(window.top, window.Height(), workArea.top, workArea.bottom);
  return {left, top, left + window.Width(), top + window.Height()};
}

}  // namespace hm::platform
