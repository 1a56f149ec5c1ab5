/*
 * Moves whole files in chunks of up to 64 KiB. A failed read discards what was gathered so far,
 * while a failed write can leave the target cut short, since opening already emptied it.
 */
#include "platform/win32/Win32Files.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/Handles.h"
#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

constexpr DWORD kChunk = 1 << 16;

}  // namespace

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
  KernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    // Only a missing file counts as empty; a missing folder gives ERROR_PATH_NOT_FOUND and so
    // nullopt.
    if (error == ERROR_FILE_NOT_FOUND) return std::string();
    TraceLastError(L"CreateFileW");
    return std::nullopt;
  }
  std::string bytes;
  char chunk[kChunk];
  DWORD got = 0;
  // A successful read of 0 bytes marks the end of the file.
  do {
    if (!TraceIfFailed(ReadFile(file.get(), chunk, kChunk, &got, nullptr), L"ReadFile"))
      return std::nullopt;
    bytes.append(chunk, got);
  } while (got > 0);
  return bytes;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  KernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    TraceLastError(L"CreateFileW");
    return false;
  }
  for (std::size_t at = 0; at < bytes.size();) {
    // For 70000 bytes the sizes are 65536, then 4464.
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(kChunk, bytes.size() - at));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data() + at, size, &written, nullptr) || written != size) {
      TraceLastError(L"WriteFile");
      return false;
    }
    at += written;
  }
  // Closed by hand so that a failing close is reported too; a failed flush skips this call.
  return TraceIfFailed(FlushFileBuffers(file.get()), L"FlushFileBuffers") &&
         TraceIfFailed(file.Close(), L"CloseHandle");
}

}  // namespace hm::win32
