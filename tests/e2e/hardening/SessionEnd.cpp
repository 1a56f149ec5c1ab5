// Ends a program's windows from outside, as the system does, on a Wine
// virtual desktop:
//   session_end.exe DESKTOP close HWND     WM_CLOSE to one window (posted)
//   session_end.exe DESKTOP logoff PID     WM_QUERYENDSESSION, then
//                                          WM_ENDSESSION, sent to every
//                                          top-level window of the process
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

#include "tests/e2e/inspector/AttachDesktop.h"

namespace {

std::vector<HWND> TopLevelWindowsOf(DWORD pid) {
  struct Search {
    DWORD pid;
    std::vector<HWND> found;
  } search{pid, {}};
  EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == s->pid) s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fputs("usage: session_end.exe DESKTOP close HWND | DESKTOP logoff PID\n", stderr);
    return 2;
  }
  if (!AttachToDesktop(argv[1])) return 1;
  const auto number = std::wcstoll(argv[3], nullptr, 0);
  if (std::wcscmp(argv[2], L"close") == 0) {
    HWND hwnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(number));
    return PostMessageW(hwnd, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  if (std::wcscmp(argv[2], L"logoff") == 0) {
    const auto windows = TopLevelWindowsOf(static_cast<DWORD>(number));
    if (windows.empty()) return 1;
    DWORD_PTR answer = 0;
    for (HWND hwnd : windows) {
      SendMessageTimeoutW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                          &answer);
    }
    for (HWND hwnd : windows) {
      SendMessageTimeoutW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                          &answer);
    }
    return 0;
  }
  std::fputs("unknown command\n", stderr);
  return 2;
}
