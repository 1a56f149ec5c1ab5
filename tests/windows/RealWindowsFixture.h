// The program with real windows on the Win32 toolkit, and in-memory files,
// sounds, shell and process, so that a test sees real controls while it
// controls everything else.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/win32/Win32Toolkit.h"
#include "tests/common/WiredProgram.h"

namespace hm::testing {

// The shown window of this thread of a system class ("#32770" a message
// box, "#32768" a popup menu), or null.
inline HWND ShownWindowOfThisThread(const wchar_t* windowClass) {
  struct Search {
    const wchar_t* windowClass;
    HWND found;
  } search{windowClass, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        wchar_t cls[16] = {};
        GetClassNameW(hwnd, cls, 16);
        if (std::wstring(cls) != s->windowClass || !IsWindowVisible(hwnd)) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct OnRealWindows : InMemoryServices {
  using Toolkit = win32::Win32Toolkit;
};

class RealWindowsFixture : public ::testing::Test, public WiredProgram<OnRealWindows> {
 protected:
  RealWindowsFixture() : WiredProgram(GetModuleHandleW(nullptr), L"Haminagi") {}

  static HWND Hwnd(platform::Form& form) { return reinterpret_cast<HWND>(form.native().Handle()); }
  // The child window showing a control's text, or null.
  static HWND Child(platform::Form& form, const std::wstring& text) {
    HWND found = nullptr;
    for (HWND c = GetWindow(Hwnd(form), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      wchar_t buffer[256] = {};
      GetWindowTextW(c, buffer, 256);
      if (text == buffer) found = c;
    }
    return found;
  }
  static RECT ClientRect(HWND hwnd) {
    RECT r = {};
    GetClientRect(hwnd, &r);
    return r;
  }
  // A child's rectangle in its parent's client pixels.
  static RECT ChildRect(HWND child) {
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // Handles what the windows have queued.
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
};

}  // namespace hm::testing
