#include "platform/win32/Win32System.h"

#include <utility>
#include <vector>

#include "platform/win32/Trace.h"
#include "platform/win32/Win32Files.h"

namespace hm::win32 {

namespace {

std::wstring UserLocaleText(LCTYPE type, const wchar_t* fallback) {
  wchar_t buffer[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 8) <= 0) return fallback;
  return buffer;
}

std::wstring ModulePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) return std::wstring(path.data(), n);
    path.resize(path.size() * 2);
  }
}

// The executable's own file, with every link on the way followed: started
// through a link (a package manager's command alias), the program still
// keeps its files beside itself. Where the system cannot tell, the path it
// was started by.
std::wstring RealModulePath() {
  std::wstring started = ModulePath();
  KernelHandle file(CreateFileW(started.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  if (!file) return started;
  const std::wstring real = FinalPath(file.get());
  return real.empty() ? started : real;
}

}  // namespace

std::wstring Win32System::ProgramDirectory() const {
  std::wstring full = RealModulePath();
  auto slash = full.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return full;
  // "C:\haminagi.exe" keeps its backslash: the root of a drive ends with one.
  if (slash == 2 && full[1] == L':') return full.substr(0, 3);
  return full.substr(0, slash);
}

// A start that finds the mutex taken lets go of it at once, before it says
// so: the mark then lasts only as long as the running program holds it.
bool Win32System::AnotherInstanceRunning() {
  if (instanceMutex_) return false;
  KernelHandle mutex(
      TraceIfFailed(CreateMutexW(nullptr, FALSE, instanceName_.c_str()), L"CreateMutexW"));
  if (!mutex) return false;
  if (GetLastError() == ERROR_ALREADY_EXISTS) return true;
  instanceMutex_ = std::move(mutex);
  return false;
}

void Win32System::EndNow() { ExitProcess(0); }

std::wstring Win32System::ThousandsSeparator() const {
  return UserLocaleText(LOCALE_STHOUSAND, L",");
}

std::wstring Win32System::DecimalSeparator() const { return UserLocaleText(LOCALE_SDECIMAL, L"."); }

}  // namespace hm::win32
