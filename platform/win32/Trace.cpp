/*
 * Builds one debugger line per failure. Each public function saves the thread's last error first
 * and restores it last, because the lookups and string work between may change it.
 */
#include "platform/win32/Trace.h"

#include <exception>
#include <string>

namespace hm::win32 {

namespace {

// The executable's file name, so that the line tells whose it is.
std::wstring ProgramName() {
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring full(path, n);
  // Without a separator, npos + 1 wraps to 0 and the whole string is kept.
  return full.substr(full.find_last_of(L"\\/") + 1);
}

void Write(const std::wstring& line) {
  OutputDebugStringW((ProgramName() + L": " + line + L"\n").c_str());
}

}  // namespace

void TraceLastError(const wchar_t* call) {
  const DWORD error = GetLastError();
  wchar_t text[512] = {};
  // System texts end in a line break, which Write adds itself; with no text, length is 0 and the
  // number stands alone.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, 512, nullptr);
  while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r')) --length;
  std::wstring line = std::wstring(call) + L" failed: error " + std::to_wstring(error);
  if (length > 0) line += L": " + std::wstring(text, length);
  Write(line);
  SetLastError(error);
}

void TraceResult(const wchar_t* call, unsigned int result) {
  const DWORD error = GetLastError();
  Write(std::wstring(call) + L" failed: result " + std::to_wstring(result));
  SetLastError(error);
}

void TraceCurrentException(const wchar_t* where) {
  const DWORD error = GetLastError();
  std::wstring what = L"not a standard exception";
  try {
    // Rethrows the exception being handled to learn its type; with none being handled this would
    // call std::terminate.
    throw;
  } catch (const std::exception& e) {
    // The texts of the standard exceptions are plain ASCII.
    what.clear();
    for (const char* c = e.what(); *c; ++c)
      what += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  } catch (...) {
  }
  Write(std::wstring(where) + L" stopped an exception: " + what);
  SetLastError(error);
}

}  // namespace hm::win32
