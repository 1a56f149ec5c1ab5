// Plays the shell's part towards a program's notification icon, from outside
// the program, on a Wine virtual desktop:
//   tray_shell.exe DESKTOP lose HWND   the notification area forgets the icon
//                                      (identifier 1) of that window
//   tray_shell.exe DESKTOP created     the notification area has been made
//                                      anew: "TaskbarCreated" to every window
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

#include "tests/e2e/inspector/AttachDesktop.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fputs("usage: tray_shell.exe DESKTOP lose HWND | DESKTOP created\n", stderr);
    return 2;
  }
  if (!AttachToDesktop(argv[1])) return 1;
  if (std::wcscmp(argv[2], L"lose") == 0 && argc == 4) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(argv[3], nullptr, 0)));
    data.uID = 1;
    return Shell_NotifyIconW(NIM_DELETE, &data) ? 0 : 1;
  }
  if (std::wcscmp(argv[2], L"created") == 0) {
    const UINT created = RegisterWindowMessageW(L"TaskbarCreated");
    return PostMessageW(HWND_BROADCAST, created, 0, 0) ? 0 : 1;
  }
  std::fputs("unknown command\n", stderr);
  return 2;
}
