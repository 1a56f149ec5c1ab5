// The benchmark's stopwatch for start-up, run under the same Wine on the same
// virtual desktop as the program it times. It counts the icons in the
// notification area, starts the program on that desktop, and polls the count
// every millisecond until it grows: the moment the program's icon was
// registered. Prints one JSON line.
//
//   tray_watch.exe DESKTOP launch PROGRAM.exe   {"pid", "ms", "icons_before", "icons_after",
//   "polls"} tray_watch.exe DESKTOP close PID           {"exited", "icons"} tray_watch.exe DESKTOP
//   count               {"icons"}
//
// Wine's notification area draws its icons itself, with no window each, but it
// gives every icon a tooltip window of its own, owned by the notification
// area's process: counting those counts the icons.
//
// Wine closes a virtual desktop a second after the last program on it has
// ended; "hold", started as the desktop's first program, keeps it open between
// the programs that the benchmark starts and ends.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/e2e/inspector/AttachDesktop.h"

namespace {

constexpr DWORD kTimeoutMs = 30000;

DWORD TrayProcess() {
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  DWORD pid = 0;
  if (tray) GetWindowThreadProcessId(tray, &pid);
  return pid;
}

int IconCount(DWORD trayProcess) {
  int count = 0;
  for (HWND w = FindWindowExW(nullptr, nullptr, L"tooltips_class32", nullptr); w;
       w = FindWindowExW(nullptr, w, L"tooltips_class32", nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == trayProcess) ++count;
  }
  return count;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

int Launch(wchar_t* desktopName, const wchar_t* program, DWORD trayProcess) {
  std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
  std::wstring folder = program;
  folder.resize(folder.find_last_of(L"\\/") == std::wstring::npos ? 0
                                                                  : folder.find_last_of(L"\\/"));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.lpDesktop = desktopName;
  PROCESS_INFORMATION process{};
  const int before = IconCount(trayProcess);
  LARGE_INTEGER launched, now;
  QueryPerformanceCounter(&launched);
  if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    std::fprintf(stderr, "cannot start %ls (error %lu)\n", program, GetLastError());
    return 1;
  }
  int icons = 0;
  long polls = 0;
  do {
    Sleep(1);
    ++polls;
    icons = IconCount(trayProcess);
    QueryPerformanceCounter(&now);
  } while (icons <= before && Milliseconds(launched, now) < kTimeoutMs);
  std::printf(
      "{\"pid\": %lu, \"ms\": %.3f, \"icons_before\": %d, \"icons_after\": %d, "
      "\"polls\": %ld}\n",
      process.dwProcessId, icons > before ? Milliseconds(launched, now) : -1.0, before, icons,
      polls);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return icons > before ? 0 : 3;
}

BOOL CALLBACK CloseWindowOf(HWND window, LPARAM pid) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(pid)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

// Asks the program to close its windows, as the system does at log-off, and
// ends it when it has not gone after a few seconds.
int Close(HDESK desktop, DWORD pid, DWORD trayProcess) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
  if (!process) {
    std::printf("{\"exited\": true, \"icons\": %d}\n", IconCount(trayProcess));
    return 0;
  }
  EnumDesktopWindows(desktop, CloseWindowOf, static_cast<LPARAM>(pid));
  bool exited = WaitForSingleObject(process, 3000) == WAIT_OBJECT_0;
  if (!exited) {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 3000);
  }
  CloseHandle(process);
  std::printf("{\"exited\": %s, \"icons\": %d}\n", exited ? "true" : "false",
              IconCount(trayProcess));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fputs("usage: tray_watch.exe DESKTOP launch PROGRAM | close PID | count | hold\n", stderr);
    return 2;
  }
  if (argc == 3 && std::wcscmp(argv[2], L"hold") == 0) {
    Sleep(INFINITE);
    return 0;
  }
  HDESK desktop = AttachToDesktop(argv[1]);
  if (!desktop) return 1;
  const DWORD trayProcess = TrayProcess();
  if (!trayProcess) {
    std::fputs("no notification area on that desktop\n", stderr);
    return 1;
  }
  if (argc == 4 && std::wcscmp(argv[2], L"launch") == 0) {
    return Launch(argv[1], argv[3], trayProcess);
  }
  if (argc == 4 && std::wcscmp(argv[2], L"close") == 0) {
    return Close(desktop, static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)), trayProcess);
  }
  std::printf("{\"icons\": %d}\n", IconCount(trayProcess));
  return 0;
}
