// Where a window goes on its monitor and at what scale: inside the monitor's
// work area (the screen without the taskbar), moved as little as it takes,
// and laid out smaller where it would not fit at the display's scale.
// Screen pixels.
#pragma once

#include <optional>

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

// Whether the taskbar stands wholly on the monitor along the whole of one of
// its edges, as it does once the shell has placed it on a new screen (one
// still at its place on the screen before, or hidden away off the edge, does
// not).
bool DockedOn(const PixelRect& taskbar, const PixelRect& monitor);

// The work area of a monitor: the one the system reports, cut to the
// monitor, and ending at the taskbar where the taskbar is docked on it.
// After a change of resolution the system may go on reporting the new screen
// cut by the old screen's work area (on the larger screen that ends where the
// old taskbar stood; on the smaller it runs under the new taskbar) until
// another program starts, while the taskbar itself is placed on the new
// screen at once: on its side, its own place tells where the work area ends.
PixelRect WorkAreaOf(const PixelRect& monitor, const PixelRect& reported,
                     const std::optional<PixelRect>& taskbar);

// Whether the work area has settled after a change of resolution: the
// taskbar, if there is one, is docked on the monitor, and the work area is
// the one seen at the time before.
bool WorkAreaSettled(const PixelRect& monitor, const std::optional<PixelRect>& taskbar,
                     const PixelRect& workArea, const PixelRect& before);

// A window's client area as designed (twips) and the frame the system draws
// around it (pixels: borders, title bar and menu bar, which keep the
// display's scale).
struct WindowDesign {
  int clientWidthTwips = 0, clientHeightTwips = 0;
  int frameWidth = 0, frameHeight = 0;
};

// The resolution (dots per inch) a window's contents are laid out at: the
// display's own where the whole window fits the work area at it, else the
// largest lower one at which it fits, so that every control stays on the
// screen; never below 96 (100 %), where the designed texts are the smallest
// that can be read, nor above the display's.
int FittingDpi(const WindowDesign& window, int displayDpi, const PixelRect& workArea);

}  // namespace hm::platform
