// A window's icon in the notification area. No NIM_SETVERSION is sent, so
// the shell reports the mouse over the icon in the classic form: the
// callback message, here WM_MOUSEMOVE, with the mouse message in the low word
// of its second parameter, where a real move carries the pointer's x.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Toolkit.h"

namespace hm::win32 {

class Win32TrayIcon {
 public:
  static constexpr UINT kId = 1;
  static constexpr UINT kCallbackMessage = WM_MOUSEMOVE;

  Win32TrayIcon() = default;
  ~Win32TrayIcon() { Remove(); }
  Win32TrayIcon(const Win32TrayIcon&) = delete;
  Win32TrayIcon& operator=(const Win32TrayIcon&) = delete;

  // Adds the icon for the window, or changes its picture and tooltip when
  // it is there already.
  void Show(HWND window, HICON icon, const std::wstring& tip);
  void Remove();
  // The shell has made the notification area anew, without our icon.
  void ShellRecreated();
  // Whether the icon was asked for; the shell may not have taken it.
  bool shown() const { return window_ != nullptr; }

  // The mouse event that the icon's callback carries. Exact at every
  // screen scale: the message number is taken from the parameter itself.
  static platform::TrayMouse Decode(LPARAM lParam);

 private:
  void Add();

  HWND window_ = nullptr;
  HICON icon_ = nullptr;
  std::wstring tip_;
};

}  // namespace hm::win32
