// The process services against the real system.
#include <gtest/gtest.h>

#include <memory>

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

// A refused start, whose box may stay up for long, holds no mark: once the
// running one is gone, the next start runs.
TEST(Win32SystemTest, ARefusedStartHoldsNoMarkThatTheNextStartFinds) {
  const std::wstring name = L"Local\\Haminagi.Test." + std::to_wstring(GetCurrentProcessId());
  auto first = std::make_unique<Win32System>(name);
  Win32System refused(name), next(name);
  EXPECT_FALSE(first->AnotherInstanceRunning());
  EXPECT_TRUE(refused.AnotherInstanceRunning());
  first.reset();
  EXPECT_FALSE(next.AnotherInstanceRunning());
  EXPECT_FALSE(next.AnotherInstanceRunning()) << "asked again, the holder is still the one";
}

}  // namespace
}  // namespace hm::win32
