#include "platform/win32/Win32Shell.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

// The shell's own record for our record; the tip ends at its first NUL.
// No NIM_SETVERSION is sent, so notifications arrive in the classic form:
// the mouse message in the low word of the callback's second parameter.
NOTIFYICONDATAW ToShellRecord(const platform::NotifyIconData& data) {
  NOTIFYICONDATAW nid = {};
  nid.cbSize = sizeof nid;
  nid.hWnd = reinterpret_cast<HWND>(data.hWnd);
  nid.uID = data.uID;
  nid.uFlags = data.uFlags;
  nid.uCallbackMessage = data.uCallbackMessage;
  nid.hIcon = reinterpret_cast<HICON>(data.hIcon);
  const std::wstring tip = data.szTip.substr(0, data.szTip.find(L'\0'));
  lstrcpynW(nid.szTip, tip.c_str(), ARRAYSIZE(nid.szTip));
  return nid;
}

}  // namespace

void Win32Shell::AddNotifyIcon(const platform::NotifyIconData& data) {
  NOTIFYICONDATAW nid = ToShellRecord(data);
  TraceIfFailed(Shell_NotifyIconW(NIM_ADD, &nid), L"Shell_NotifyIconW(NIM_ADD)");
}

void Win32Shell::DeleteNotifyIcon(const platform::NotifyIconData& data) {
  NOTIFYICONDATAW nid = ToShellRecord(data);
  TraceIfFailed(Shell_NotifyIconW(NIM_DELETE, &nid), L"Shell_NotifyIconW(NIM_DELETE)");
}

void Win32Shell::Open(const std::wstring& document) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(GetDesktopWindow(), L"open", document.c_str(), nullptr, L"", SW_SHOW));
  // Results up to 32 are failures.
  if (result <= 32) TraceLastError(L"ShellExecuteW");
}

}  // namespace hm::win32
