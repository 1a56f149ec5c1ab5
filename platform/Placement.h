// Where a window goes on its monitor: inside the monitor's work area (the
// screen without the taskbar), moved as little as it takes. Screen pixels.
#pragma once

namespace hm::platform {

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The window's rectangle moved by the least amount that puts it wholly inside
// the work area; a window that already lies inside it stays exactly where it
// is. Where the window is wider or taller than the work area, its left or top
// edge goes to the work area's, so that its title bar, with the caption and
// the system menu, is on the screen.
PixelRect PlacedInside(const PixelRect& window, const PixelRect& workArea);

}  // namespace hm::platform
