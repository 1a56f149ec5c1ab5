/*
 * Works out where a window's rectangle fits in the nearest monitor's work area, and moves an
 * existing window there. When the monitor can't be queried the rectangle comes back unchanged,
 * which KeepOnScreen takes as nothing to do.
 */
#include "platform/win32/FormPlacement.h"

#include "platform/Placement.h"

namespace hm::win32 {

RECT PlacedOnScreen(const RECT& outer) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor)) return outer;
  const RECT& work = monitor.rcWork;
  const auto placed = platform::PlacedInside({outer.left, outer.top, outer.right, outer.bottom},
                                             {work.left, work.top, work.right, work.bottom});
  return {placed.left, placed.top, placed.right, placed.bottom};
}

void KeepOnScreen(HWND window) {
  // A minimized window reports a parking position far off the screen, not its real place.
  if (IsIconic(window)) return;
  RECT outer = {};
  if (!GetWindowRect(window, &outer)) return;
  const RECT placed = PlacedOnScreen(outer);
  if (EqualRect(&placed, &outer)) return;
  SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace hm::win32
