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
  window_ = nullptr;
}

void Win32TrayIcon::ShellRecreated() {
  if (window_) Add();
}

TrayMouse Win32TrayIcon::Decode(LPARAM lParam) {
  switch (LOWORD(lParam)) {
    case WM_MOUSEMOVE:
      return TrayMouse::Move;
    case WM_LBUTTONDOWN:
      return TrayMouse::LeftDown;
    case WM_LBUTTONUP:
      return TrayMouse::LeftUp;
    case WM_LBUTTONDBLCLK:
      return TrayMouse::LeftDoubleClick;
    case WM_RBUTTONDOWN:
      return TrayMouse::RightDown;
    case WM_RBUTTONUP:
      return TrayMouse::RightUp;
    case WM_RBUTTONDBLCLK:
      return TrayMouse::RightDoubleClick;
    case WM_MBUTTONDOWN:
      return TrayMouse::MiddleDown;
    case WM_MBUTTONUP:
      return TrayMouse::MiddleUp;
    case WM_MBUTTONDBLCLK:
      return TrayMouse::MiddleDoubleClick;
    default:
      return TrayMouse::Other;
  }
}

}  // namespace hm::win32
