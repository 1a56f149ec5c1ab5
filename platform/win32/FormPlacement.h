// Keeps the program's windows on the screen: a window goes wholly into the
// work area of the monitor it is most on, moved as little as it takes.
#pragma once

#include <windows.h>

#include "platform/Layout.h"
#include "platform/Placement.h"

namespace hm::win32 {

// The work area of the monitor a window with this outer rectangle is most on
// (screen pixels).
RECT WorkAreaFor(const RECT& outer);

// Where a window with this outer rectangle goes (screen pixels).
RECT PlacedOnScreen(const RECT& outer);

// The frame the system draws around the client area of a window of this
// style: its borders, its title bar, and its menu bar where it has one.
RECT FrameFor(DWORD style, DWORD exStyle, bool menuBar);

// The resolution a form's contents are laid out at, with this frame around
// them and this outer rectangle: the largest up to the screen's at which the
// whole window fits the work area of the monitor it is most on.
int FittingDpi(const platform::FormSpec& form, int screenDpi, const RECT& outer, const RECT& frame);

// Moves a window back inside when the screen or its work area has changed.
void KeepOnScreen(HWND window);

// After a change of resolution the work area is known only once the taskbar
// has been placed on the new screen, and no message need tell of that (Wine
// sends none; Windows sends WM_SETTINGCHANGE with SPI_SETWORKAREA): a shown
// window is placed at once, and again on each tick of a timer of its own,
// which ends once the taskbar is docked on the window's monitor and the work
// area has stayed the same for one tick. A hidden window is placed when it
// is shown.
class ScreenSettling {
 public:
  void Start(HWND window);
  // True when the timer was this one's: the window places itself again.
  bool OnTimer(HWND window, UINT_PTR timer);

 private:
  platform::PixelRect lastWork_;
  int ticks_ = 0;
};

}  // namespace hm::win32
