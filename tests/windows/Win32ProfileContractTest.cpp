// The system's profile functions against the contract our own profile keeps.
#include <windows.h>

#include "contract/ProfileContract.h"
#include "platform/win32/Win32Profile.h"

namespace hm::contract {
namespace {

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Files in a directory of their own under the temporary directory, removed
// with everything in it when the test ends.
class Win32ProfileHarness {
 public:
  Win32ProfileHarness() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    static int runs = 0;
    directory_ = std::wstring(temp) + L"hm-profile-" + std::to_wstring(GetCurrentProcessId()) +
                 L"-" + std::to_wstring(++runs);
    CreateDirectoryW(directory_.c_str(), nullptr);
  }
  ~Win32ProfileHarness() {
    for (HANDLE lock : locks_) CloseHandle(lock);
    for (const auto& path : paths_) {
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path.c_str());
      DeleteFileW(platform::SaveCopyPath(path).c_str());
    }
    RemoveDirectoryW(directory_.c_str());
  }
  Win32ProfileHarness(const Win32ProfileHarness&) = delete;
  Win32ProfileHarness& operator=(const Win32ProfileHarness&) = delete;

  platform::ProfileFile& Profile() { return profile_; }

  std::wstring NewPath() {
    paths_.push_back(directory_ + L"\\" + std::to_wstring(paths_.size() + 1) + L".ini");
    return paths_.back();
  }

  void PutBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
  }

  std::optional<std::string> Bytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
  }

  // The read-only attribute is what Windows refuses a writer for. Wine keeps
  // that attribute as the file's Unix permissions, which do not stop a
  // process run as root; a handle that shares the file for reading only
  // refuses every writer on both.
  void MakeReadOnly(const std::wstring& path) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    locks_.push_back(lock);
  }

  bool KeepsLinesItDidNotWrite() const { return !RunningUnderWine(); }

 private:
  win32::Win32Profile profile_;
  std::wstring directory_;
  std::vector<std::wstring> paths_;
  std::vector<HANDLE> locks_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ProfileContract, Win32ProfileHarness);

}  // namespace
}  // namespace hm::contract
