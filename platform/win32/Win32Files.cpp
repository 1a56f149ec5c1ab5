#include "platform/win32/Win32Files.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/win32/Handles.h"
#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

constexpr DWORD kChunk = 1 << 16;

// Writes the bytes from the start of the open file, ends the file after them
// and has them written through to the disk.
bool WriteWhole(KernelHandle file, const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(kChunk, bytes.size() - at));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data() + at, size, &written, nullptr) || written != size) {
      TraceLastError(L"WriteFile");
      return false;
    }
    at += written;
  }
  return TraceIfFailed(SetEndOfFile(file.get()), L"SetEndOfFile") &&
         TraceIfFailed(FlushFileBuffers(file.get()), L"FlushFileBuffers") &&
         TraceIfFailed(file.Close(), L"CloseHandle");
}

bool WriteOpened(const std::wstring& path, DWORD disposition, const std::string& bytes) {
  KernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    TraceLastError(L"CreateFileW");
    return false;
  }
  return WriteWhole(std::move(file), bytes);
}

// The path of the file the handle is open on, with every link followed, in
// the form GetFullPathNameW gives.
std::wstring FinalPath(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  DWORD size = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()),
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (size >= path.size()) {
    path.resize(size);
    size =
        GetFinalPathNameByHandleW(file, path.data(), size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  path.resize(size < path.size() ? size : 0);
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD got = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  full.resize(got < size ? got : 0);
  return full;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
  KernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return std::string();
    TraceLastError(L"CreateFileW");
    return std::nullopt;
  }
  std::string bytes;
  char chunk[kChunk];
  DWORD got = 0;
  do {
    if (!TraceIfFailed(ReadFile(file.get(), chunk, kChunk, &got, nullptr), L"ReadFile"))
      return std::nullopt;
    bytes.append(chunk, got);
  } while (got > 0);
  return bytes;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  return WriteOpened(path, CREATE_ALWAYS, bytes);
}

bool OverwriteFileBytes(const std::wstring& path, const std::string& bytes) {
  return WriteOpened(path, OPEN_ALWAYS, bytes);
}

bool IsLinkedFile(const std::wstring& path) {
  // A symbolic link made by Windows is a reparse point on the name itself.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return true;
  KernelHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION info = {};
  if (!file || !GetFileInformationByHandle(file.get(), &info)) return false;
  if (info.nNumberOfLinks > 1) return true;
  // A link the system follows without showing it (one of the host's, under
  // Wine) still leads to a file of another path.
  const std::wstring final = FinalPath(file.get());
  const std::wstring full = FullPath(path);
  return CompareStringOrdinal(final.c_str(), -1, full.c_str(), -1, TRUE) != CSTR_EQUAL;
}

}  // namespace hm::win32
