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

// Under Wine a host's link that leads nowhere looks like no file at all, but
// its name is taken: a new file cannot be made there. The file made to find
// out, where the name is free, goes again as its handle closes.
bool IsNameLeadingNowhere(const std::wstring& path) {
  KernelHandle probe(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  const DWORD error = probe ? ERROR_SUCCESS : GetLastError();
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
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

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD got = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  full.resize(got < size ? got : 0);
  return full;
}

std::wstring FinalPathOf(const std::wstring& path) {
  KernelHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  return file ? FinalPath(file.get()) : std::wstring();
}

// A link the system follows without showing it (one of the host's, under
// Wine) still leads to a file of another path.
bool LeadsElsewhere(const std::wstring& path) {
  const std::wstring final = FinalPathOf(path);
  const std::wstring full = FullPath(path);
  return !final.empty() &&
         CompareStringOrdinal(final.c_str(), -1, full.c_str(), -1, TRUE) != CSTR_EQUAL;
}

}  // namespace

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
  return WriteOpened(path, CREATE_ALWAYS, bytes);
}

bool WriteNewFileBytes(const std::wstring& path, const std::string& bytes) {
  return WriteOpened(path, CREATE_NEW, bytes);
}

platform::FileCheck CheckReadable(const std::wstring& path) {
  KernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file) return platform::FileCheck::kReadable;
  return GetLastError() == ERROR_FILE_NOT_FOUND ? platform::FileCheck::kNoFile
                                                : platform::FileCheck::kUnreadable;
}

bool IsReadOnlyFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return true;
  // The attributes of a symbolic link are its own; those of the file it leads
  // to come with a handle opened through it.
  KernelHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION info = {};
  return file && GetFileInformationByHandle(file.get(), &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

void RemoveName(const std::wstring& path) {
  // A host's link under Wine shows as the file it leads to, and a delete or
  // a move of the name acts on that file: such a name is left as it is.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
      LeadsElsewhere(path))
    return;
  if (DeleteFileW(path.c_str())) return;
  DWORD error = GetLastError();
  // A read-only file is deleted once it is made writable, but not through a
  // link: that would make the linked file writable.
  if (error == ERROR_ACCESS_DENIED && !IsLinkedFile(path) &&
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL)) {
    if (DeleteFileW(path.c_str())) return;
    error = GetLastError();
  }
  if (error != ERROR_FILE_NOT_FOUND) {
    SetLastError(error);
    TraceLastError(L"DeleteFileW");
  }
}

bool OverwriteFileBytes(const std::wstring& path, const std::string& bytes) {
  return WriteOpened(path, OPEN_ALWAYS, bytes);
}

bool IsLinkedFile(const std::wstring& path) {
  // A symbolic link made by Windows is a reparse point on the name itself.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return GetLastError() == ERROR_FILE_NOT_FOUND && IsNameLeadingNowhere(path);
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return true;
  KernelHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION info = {};
  if (!file || !GetFileInformationByHandle(file.get(), &info)) return false;
  return info.nNumberOfLinks > 1 || LeadsElsewhere(path);
}

}  // namespace hm::win32
