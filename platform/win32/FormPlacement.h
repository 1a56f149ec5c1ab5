// Keeps the program's windows on the screen: a window goes wholly into the
// work area of the monitor it is most on, moved as little as it takes.
#pragma once

#include <windows.h>

namespace hm::win32 {

// Where a window with this outer rectangle goes (screen pixels).
RECT PlacedOnScreen(const RECT& outer);

// Moves a window back inside when the screen or its work area has changed.
void KeepOnScreen(HWND window);

}  // namespace hm::win32
