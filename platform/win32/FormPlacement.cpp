#include "platform/win32/FormPlacement.h"

#include "platform/Placement.h"
#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

constexpr UINT_PTR kSettlingTimer = 0x50;
constexpr UINT kSettlingTickMs = 100;
constexpr int kMostSettlingTicks = 30;

}  // namespace

RECT WorkAreaFor(const RECT& outer) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor))
    return monitor.rcWork;
  RECT work = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

RECT PlacedOnScreen(const RECT& outer) {
  const RECT work = WorkAreaFor(outer);
  const auto placed = platform::PlacedInside({outer.left, outer.top, outer.right, outer.bottom},
                                             {work.left, work.top, work.right, work.bottom});
  return {placed.left, placed.top, placed.right, placed.bottom};
}

void KeepOnScreen(HWND window) {
  if (IsIconic(window)) return;
  RECT outer = {};
  if (!GetWindowRect(window, &outer)) return;
  const RECT placed = PlacedOnScreen(outer);
  if (EqualRect(&placed, &outer)) return;
  SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScreenSettling::Start(HWND window) {
  ticks_ = 0;
  lastWork_ = {};
  TraceIfFailed(SetTimer(window, kSettlingTimer, kSettlingTickMs, nullptr), L"SetTimer");
}

bool ScreenSettling::OnTimer(HWND window, UINT_PTR timer) {
  if (timer != kSettlingTimer) return false;
  RECT outer = {};
  GetWindowRect(window, &outer);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const RECT& screen = monitor.rcMonitor;
  const bool inside = screen.left <= work.left && screen.top <= work.top &&
                      work.right <= screen.right && work.bottom <= screen.bottom;
  const bool settled = inside && EqualRect(&lastWork_, &work);
  lastWork_ = work;
  if (settled || ++ticks_ >= kMostSettlingTicks) KillTimer(window, kSettlingTimer);
  return true;
}

}  // namespace hm::win32
