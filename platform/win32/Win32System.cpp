/*
 * Answers questions about the running process through the Win32 API: where its executable lies,
 * whether its named mutex existed already, and which number separators the user's locale has.
 */
#include "platform/win32/Win32System.h"

#include <vector>

#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

std::wstring UserLocaleText(LCTYPE type, const wchar_t* fallback) {
  wchar_t buffer[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 8) <= 0) return fallback;
  return buffer;
}

}  // namespace

std::wstring Win32System::ProgramDirectory() const {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit is cut and reported as the full buffer size, so only a smaller
    // count is a whole path; 260 characters grow to 520, then 1040. A failure returns 0 and ends
    // as an empty string.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::wstring full(path.begin(), path.end());
  auto slash = full.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return full;
  // "C:\haminagi.exe" keeps its backslash: the root of a drive ends with one.
  if (slash == 2 && full[1] == L':') return full.substr(0, 3);
  return full.substr(0, slash);
}

bool Win32System::AnotherInstanceRunning() {
  if (!instanceMutex_)
    instanceMutex_ = KernelHandle(
        TraceIfFailed(CreateMutexW(nullptr, FALSE, instanceName_.c_str()), L"CreateMutexW"));
  return instanceMutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

void Win32System::EndNow() { ExitProcess(0); }

std::wstring Win32System::ThousandsSeparator() const {
  return UserLocaleText(LOCALE_STHOUSAND, L",");
}

std::wstring Win32System::DecimalSeparator() const { return UserLocaleText(LOCALE_SDECIMAL, L"."); }

}  // namespace hm::win32
