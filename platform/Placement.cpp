#include "platform/Placement.h"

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

}  // namespace

PixelRect PlacedInside(const PixelRect& window, const PixelRect& workArea) {
  const int left = Moved(window.left, window.Width(), workArea.left, workArea.right);
  const int top = Moved(window.top, window.Height(), workArea.top, workArea.bottom);
  return {left, top, left + window.Width(), top + window.Height()};
}

}  // namespace hm::platform
