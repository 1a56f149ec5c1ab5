/*
 * Keeps one notification icon in step with a window. The stored window handle doubles as the sign
 * that the icon was asked for: Show sets it, Remove clears it, and ShellRecreated adds the icon
 * again, from the stored picture and tooltip, only while it is set. Decode uses none of that
 * state.
 */
#include "platform/win32/Win32TrayIcon.h"

// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/win32/Trace.h"

namespace hm::win32 {

using platform::TrayMouse;

namespace {

// The record by which the shell knows the icon: the window and our id, with
// the callback, the picture and the tooltip (cut to the shell's field).
NOTIFYICONDATAW Record(HWND window, HICON icon, const std::wstring& tip) {
  NOTIFYICONDATAW nid = {};
  nid.cbSize = sizeof nid;
  nid.hWnd = window;
  nid.uID = Win32TrayIcon::kId;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = Win32TrayIcon::kCallbackMessage;
  nid.hIcon = icon;
  lstrcpynW(nid.szTip, tip.c_str(), ARRAYSIZE(nid.szTip));
  return nid;
}

}  // namespace

void Win32TrayIcon::Show(HWND window, HICON icon, const std::wstring& tip) {
  if (window_ == window) {
    icon_ = icon;
    tip_ = tip;
    NOTIFYICONDATAW nid = Record(window_, icon_, tip_);
    TraceIfFailed(Shell_NotifyIconW(NIM_MODIFY, &nid), L"Shell_NotifyIconW(NIM_MODIFY)");
    return;
  }
  // The shell knows the icon by window and id, so one shown for another window must be deleted
  // before window_ changes.
  Remove();
  window_ = window;
  icon_ = icon;
  tip_ = tip;
  Add();
}

void Win32TrayIcon::Add() {
  NOTIFYICONDATAW nid = Record(window_, icon_, tip_);
  TraceIfFailed(Shell_NotifyIconW(NIM_ADD, &nid), L"Shell_NotifyIconW(NIM_ADD)");
}

void Win32TrayIcon::Remove() {
  if (!window_) return;
  NOTIFYICONDATAW nid = Record(window_, nullptr, L"");
  TraceIfFailed(Shell_NotifyIconW(NIM_DELETE, &nid), L"Shell_NotifyIconW(NIM_DELETE)");
  // Once this is null, a second call, such as the destructor's, returns at the top.
  window_ = nullptr;
}

void Win32TrayIcon::ShellRecreated() {
  if (window_) Add();
}

TrayMouse Win32TrayIcon::Decode(LPARAM lParam) {
  static constexpr struct {
    UINT message;
    TrayMouse what;
  } kMouse[] = {
      {WM_MOUSEMOVE, TrayMouse::Move},
      {WM_LBUTTONDOWN, TrayMouse::LeftDown},
      {WM_LBUTTONUP, TrayMouse::LeftUp},
      {WM_LBUTTONDBLCLK, TrayMouse::LeftDoubleClick},
      {WM_RBUTTONDOWN, TrayMouse::RightDown},
      {WM_RBUTTONUP, TrayMouse::RightUp},
      {WM_RBUTTONDBLCLK, TrayMouse::RightDoubleClick},
      {WM_MBUTTONDOWN, TrayMouse::MiddleDown},
      {WM_MBUTTONUP, TrayMouse::MiddleUp},
      {WM_MBUTTONDBLCLK, TrayMouse::MiddleDoubleClick},
  };
  // Only the low word counts: 0x00010201 gives 0x0201, WM_LBUTTONDOWN, hence LeftDown. A message
  // outside the table, such as WM_MOUSEWHEEL, gives Other.
  for (const auto& m : kMouse)
    if (m.message == LOWORD(lParam)) return m.what;
  return TrayMouse::Other;
}

}  // namespace hm::win32
