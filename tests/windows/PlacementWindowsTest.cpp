// Windows that the user had moved near an edge come back wholly on the screen
// when the resolution or the work area changes, moved as little as that takes.
#include <gtest/gtest.h>

#include "info/Form3.h"
#include "tests/windows/RealWindowsFixture.h"

namespace hm::testing {
namespace {

class PlacementWindowsTest : public RealWindowsFixture {
 protected:
  static RECT WorkArea(HWND hwnd) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
  }
  static RECT WindowRect(HWND hwnd) {
    RECT r = {};
    GetWindowRect(hwnd, &r);
    return r;
  }
};

TEST_F(PlacementWindowsTest, AChangeOfScreenBringsAShownWindowBackInside) {
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
  } cases[] = {
      {"resolution", WM_DISPLAYCHANGE, 32},
      {"work area", WM_SETTINGCHANGE, SPI_SETWORKAREA},
  };
  program.form3().Show();
  HWND dialog = Hwnd(program.form3());
  const RECT work = WorkArea(dialog);
  const RECT shown = WindowRect(dialog);
  const int width = shown.right - shown.left, height = shown.bottom - shown.top;
  for (const auto& c : cases) {
    // Moved by the user half off the right and bottom edges.
    SetWindowPos(dialog, nullptr, work.right - width / 2, work.bottom - height / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(dialog, c.message, c.wParam, 0);
    const RECT r = WindowRect(dialog);
    EXPECT_EQ(r.right, work.right) << c.what;
    EXPECT_EQ(r.bottom, work.bottom) << c.what;
    EXPECT_EQ(r.right - r.left, width) << c.what << ": the size stays";
  }
  // Another setting leaves a window where the user put it.
  SetWindowPos(dialog, nullptr, work.right - width / 2, work.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(dialog, WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
  EXPECT_EQ(WindowRect(dialog).left, work.right - width / 2);
}

}  // namespace
}  // namespace hm::testing
