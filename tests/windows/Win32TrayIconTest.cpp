// The notification-area icon on the real shell: when the shell knows it, and
// what the mouse over it does.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "app/Form1.h"
#include "tests/windows/RealWindowsFixture.h"

namespace hm::testing {
namespace {

class Win32TrayIconTest : public RealWindowsFixture {
 protected:
  // Whether the shell holds the icon of this window: only an icon that is
  // there can be modified.
  static bool ShellHasIcon(HWND window) {
    NOTIFYICONDATAW probe = {};
    probe.cbSize = sizeof probe;
    probe.hWnd = window;
    probe.uID = 1;
    return Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
  }
  // As the shell that loses its icons and is made anew (Explorer restarted).
  static void RemakeTheNotificationArea(HWND window) {
    NOTIFYICONDATAW lost = {};
    lost.cbSize = sizeof lost;
    lost.hWnd = window;
    lost.uID = 1;
    Shell_NotifyIconW(NIM_DELETE, &lost);
    SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  }
};

TEST_F(Win32TrayIconTest, TheIconIsThereFromTheStartUntilItIsRemoved) {
  program.Start();
  HWND form1 = Hwnd(program.form1());
  ASSERT_TRUE(ShellHasIcon(form1)) << "no notification area to test against";
  program.form1().Command2_Click();
  EXPECT_FALSE(ShellHasIcon(form1));
}

TEST_F(Win32TrayIconTest, ARemadeNotificationAreaGetsTheIconBackUnlessItWasRemoved) {
  program.Start();
  HWND form1 = Hwnd(program.form1());
  RemakeTheNotificationArea(form1);
  EXPECT_TRUE(ShellHasIcon(form1));
  program.form1().Command2_Click();
  RemakeTheNotificationArea(form1);
  EXPECT_FALSE(ShellHasIcon(form1));
}

// Filled in from inside the popup menu's own message loop, which then ends it.
HMENU g_shownMenu = nullptr;

void CALLBACK CloseShownMenu(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND menu = ShownWindowOfThisThread(L"#32768")) {
    g_shownMenu = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    EndMenu();
  }
}

// The popup menu that a callback from the shell opens, or null.
HMENU MenuOpenedBy(HWND window, UINT mouseMessage) {
  g_shownMenu = nullptr;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseShownMenu);
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(mouseMessage, 0));
  KillTimer(nullptr, timer);
  return g_shownMenu;
}

// The shell's callback as it arrives for every mouse event over the icon: the
// mouse message in the low word where a move carries the pointer's x.
TEST_F(Win32TrayIconTest, IconNotificationOpensTheCommandMenuOnlyOnTheRightRelease) {
  program.Start();
  HWND form1 = Hwnd(program.form1());
  HMENU commands = GetSubMenu(GetMenu(form1), 0);
  for (UINT message = WM_MOUSEFIRST; message <= WM_MOUSELAST; ++message) {
    SCOPED_TRACE(::testing::Message() << toolkit.dpi() << " dpi, message " << message);
    EXPECT_EQ(MenuOpenedBy(form1, message), message == WM_RBUTTONUP ? commands : nullptr);
    Pump();
  }
}

// A shown window has the pointer over it: a move is a move, whatever its x.
TEST_F(Win32TrayIconTest, WhileTheMainWindowIsShownNoMoveOpensTheMenu) {
  program.Start();
  HWND form1 = Hwnd(program.form1());
  program.form1().Show();
  EXPECT_EQ(MenuOpenedBy(form1, WM_RBUTTONUP), nullptr);
  Pump();
}

}  // namespace
}  // namespace hm::testing
