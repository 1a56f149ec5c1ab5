#include "platform/win32/FormPlacement.h"

#include <optional>

#include "platform/Placement.h"
#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

constexpr UINT_PTR kSettlingTimer = 0x50;
constexpr UINT kSettlingTickMs = 100;
constexpr int kMostSettlingTicks = 30;

platform::PixelRect ToPixelRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The shell's taskbar, where it is shown.
std::optional<platform::PixelRect> Taskbar() {
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  RECT r = {};
  if (!taskbar || !IsWindowVisible(taskbar) || !GetWindowRect(taskbar, &r)) return std::nullopt;
  return ToPixelRect(r);
}

struct Screen {
  platform::PixelRect monitor, work;
  std::optional<platform::PixelRect> taskbar;
};

Screen ScreenFor(const RECT& outer) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor)) {
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {ToPixelRect(work), ToPixelRect(work), std::nullopt};
  }
  const auto screen = ToPixelRect(monitor.rcMonitor);
  const auto taskbar = Taskbar();
  return {screen, platform::WorkAreaOf(screen, ToPixelRect(monitor.rcWork), taskbar), taskbar};
}

}  // namespace

RECT WorkAreaFor(const RECT& outer) {
  const auto work = ScreenFor(outer).work;
  return {work.left, work.top, work.right, work.bottom};
}

RECT PlacedOnScreen(const RECT& outer) {
  const RECT work = WorkAreaFor(outer);
  const auto placed = platform::PlacedInside({outer.left, outer.top, outer.right, outer.bottom},
                                             {work.left, work.top, work.right, work.bottom});
  return {placed.left, placed.top, placed.right, placed.bottom};
}

RECT FrameFor(DWORD style, DWORD exStyle, bool menuBar) {
  RECT frame = {0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, menuBar, exStyle);
  return frame;
}

int FittingDpi(const platform::FormSpec& form, int screenDpi, const RECT& outer,
               const RECT& frame) {
  return platform::FittingDpi(
      {form.clientWidth, form.clientHeight, frame.right - frame.left, frame.bottom - frame.top},
      screenDpi, ScreenFor(outer).work);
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

void ScreenSettling::Start(HWND window) {
  ticks_ = 0;
  lastWork_ = {};
  TraceIfFailed(SetTimer(window, kSettlingTimer, kSettlingTickMs, nullptr), L"SetTimer");
}

bool ScreenSettling::OnTimer(HWND window, UINT_PTR timer) {
  if (timer != kSettlingTimer) return false;
  RECT outer = {};
  GetWindowRect(window, &outer);
  const Screen screen = ScreenFor(outer);
  const bool settled =
      platform::WorkAreaSettled(screen.monitor, screen.taskbar, screen.work, lastWork_);
  lastWork_ = screen.work;
  if (settled || ++ticks_ >= kMostSettlingTicks) KillTimer(window, kSettlingTimer);
  return true;
}

}  // namespace hm::win32
