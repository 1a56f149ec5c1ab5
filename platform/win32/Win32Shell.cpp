#include "platform/win32/Win32Shell.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/win32/Trace.h"

namespace hm::win32 {

void Win32Shell::Open(const std::wstring& document) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(GetDesktopWindow(), L"open", document.c_str(), nullptr, L"", SW_SHOW));
  // Results up to 32 are failures.
  if (result <= 32) TraceLastError(L"ShellExecuteW");
}

}  // namespace hm::win32
