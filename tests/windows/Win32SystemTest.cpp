// The process services against the real system.
#include <gtest/gtest.h>

#include "platform/win32/Win32System.h"
#include "settings/SettingsFile.h"

namespace hm::win32 {
namespace {

TEST(Win32SystemTest, ProgramDirectoryHoldsTheExecutable) {
  Win32System system(L"Local\\Haminagi.Test.Directory");
  const std::wstring dir = system.ProgramDirectory();
  ASSERT_FALSE(dir.empty());
  const bool root = dir.size() == 3 && dir[1] == L':';
  EXPECT_TRUE(root || dir.back() != L'\\');
  EXPECT_NE(GetFileAttributesW((dir + (root ? L"" : L"\\") + L"windows_tests.exe").c_str()),
            INVALID_FILE_ATTRIBUTES);
}

TEST(Win32SystemTest, SecondHolderOfTheInstanceMutexSeesTheFirst) {
  const std::wstring name = L"Local\\Haminagi.Test." + std::to_wstring(GetCurrentProcessId());
  // Declaration order matters: first is constructed before second, so first must find no earlier
  // holder.
  Win32System first(name), second(name);
  EXPECT_FALSE(first.AnotherInstanceRunning());
  EXPECT_TRUE(second.AnotherInstanceRunning());
}

}  // namespace
}  // namespace hm::win32
