// A save through the system's profile writer on files in each encoding that
// writer keeps: the copy read back from the disk is understood, so the save
// goes through and the values read back.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/SaveThroughCopy.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32Profile.h"

namespace hm::win32 {
namespace {

std::wstring TempFile(const wchar_t* name) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  return std::wstring(temp) + L"hm-save-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return out;
}

TEST(Win32ProfileSaveTest, SavesIntoFilesOfEveryEncodingTheWriterKeeps) {
  const std::string text = "[A]\r\nkeep=k\r\nx=0\r\n";
  const struct {
    const wchar_t* name;
    std::string bytes;
    std::wstring value, readBack;
  } cases[] = {
      {L"ansi.ini", text, L"6,000", L"6,000"},
      {L"ansi-outside.ini", text, L"6\u202f000", L"6?000"},
      {L"utf8-bom.ini", "\xEF\xBB\xBF" + text, L"6,000", L"6,000"},
      {L"utf16le.ini", Utf16(text, false), L"6\u202f000", L"6\u202f000"},
      {L"utf16be.ini", Utf16(text, true), L"6,000", L"6,000"},
  };
  Win32Profile profile;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.name)));
    const std::wstring path = TempFile(c.name);
    ASSERT_TRUE(WriteFileBytes(path, c.bytes));
    EXPECT_TRUE(profile.WriteAll(path, {{L"A", L"x", c.value}, {L"B", L"y", L"1"}}));
    const std::wstring read = profile.Read(path, L"A", L"x", 50);
    if (c.value != c.readBack) {
      // What the code page cannot show becomes its default character.
      EXPECT_NE(read, c.value);
    } else {
      EXPECT_EQ(read, c.readBack);
    }
    EXPECT_EQ(profile.Read(path, L"A", L"keep", 50), L"k");
    EXPECT_EQ(profile.Read(path, L"B", L"y", 50), L"1");
    EXPECT_EQ(ReadFileBytes(platform::SaveCopyPath(path)), "") << "no copy left";
    DeleteFileW(path.c_str());
  }
}

}  // namespace
}  // namespace hm::win32
