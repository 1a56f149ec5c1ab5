// The settings file: where it lives, and the one read and one save.
#include <gtest/gtest.h>

#include "settings/SettingsFile.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::settings {
namespace {

// The padding a save adds: a value of n characters is followed by 50 - n of these.
std::wstring Blanks(std::size_t n) { return std::wstring(n, L' '); }

// Inside hm, `testing` means hm::testing, which is why GoogleTest's own names are spelled
// ::testing here.
class SettingsFileTest : public testing::ProgramFixture {
 protected:
  // A reference to the stored bytes, not a snapshot: a test comparing across a save must copy them
  // first, as `before` and `first` do.
  std::string& File() { return profile.files[SettingsPath(platform)]; }
};

TEST_F(SettingsFileTest, PathJoinsDirectoryAndFileNameWithOneBackslash) {
  const struct {
    const wchar_t* directory;
    const wchar_t* path;
  } cases[] = {
      {L"C:\\", L"C:\\haminagi.ini"},
      {L"D:\\Tools", L"D:\\Tools\\haminagi.ini"},
      {L"C:\\Program Files\\Haminagi", L"C:\\Program Files\\Haminagi\\haminagi.ini"},
      {L"\\\\server\\share", L"\\\\server\\share\\haminagi.ini"},
  };
  // Both overloads are held to the same rows. "C:\" already ends in a backslash and gets no second
  // one; "D:\Tools" gets one.
  for (const auto& c : cases) {
    EXPECT_EQ(SettingsPath(c.directory), c.path);
    system.programDirectory = c.directory;
    EXPECT_EQ(SettingsPath(platform), c.path) << "from the program's directory";
  }
}

TEST_F(SettingsFileTest, WriteHandsTheValueOverInExactlyFiftyCharacters) {
  const std::wstring fifty = L"01234567890123456789012345678901234567890123456789";
  // "6,000" is 5 characters, so 45 blanks follow; the row of 53 characters loses its "XYZ".
  const struct {
    std::wstring value, handed;
  } cases[] = {
      {L"1", L"1" + Blanks(49)}, {L"6,000", L"6,000" + Blanks(45)},
      {L"", Blanks(50)},         {fifty, fifty},
      {fifty + L"XYZ", fifty},
  };
  for (const auto& c : cases) {
    // One key per save, so writes.back() is the write this row caused.
    ASSERT_TRUE(WriteSettings(platform, {{L"SattyuMode", L"StFrequency", c.value}}));
    EXPECT_EQ(profile.writes.back().value, c.handed);
    EXPECT_EQ(profile.writes.back().section, L"SattyuMode");
    EXPECT_EQ(profile.writes.back().key, L"StFrequency");
  }
  // Depends on the row order: the last row leaves the fifty digits. A single line shows that each
  // save replaced the key's line instead of adding another.
  EXPECT_EQ(File(),
            "[SattyuMode]\r\nStFrequency=" + std::string(fifty.begin(), fifty.end()) + "\r\n");
}

TEST_F(SettingsFileTest, ReadGivesTheBareTextOfAtMostFortyNineCharacters) {
  const std::string sixty(60, '7');
  GivenFile({"[HaminagiMode]", "HnTime=1" + std::string(49, ' '), "HnInterval=  3  ",
             "HnFrequencyStart=6,000", "HnFrequencyEnd=" + sixty, "Empty="});
  // An empty value, a missing key and a missing section all read as "", so a caller cannot tell
  // them apart. The limit is one below the 50 characters a save hands over: the sixty sevens come
  // back as 49.
  const struct {
    const wchar_t *section, *key;
    std::wstring expected;
  } cases[] = {
      {L"HaminagiMode", L"HnTime", L"1"},
      {L"HaminagiMode", L"HnInterval", L"3"},
      {L"HaminagiMode", L"HnFrequencyStart", L"6,000"},
      {L"HaminagiMode", L"HnFrequencyEnd", std::wstring(49, L'7')},
      {L"HaminagiMode", L"Empty", L""},
      {L"HaminagiMode", L"StTime", L""},
      {L"SattyuMode", L"StTime", L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadSetting(platform, c.section, c.key), c.expected)
        << ::testing::PrintToString(std::wstring(c.key));

  profile.files.clear();
  EXPECT_EQ(ReadSetting(platform, L"HaminagiMode", L"HnTime"), L"") << "no file";
}

TEST_F(SettingsFileTest, WrittenValuesReadBackAsWritten) {
  // The values share one key, so each save also has to replace the one before it without leaving
  // any of its digits behind.
  for (const wchar_t* value : {L"1", L"27000", L"6,000", L"12,345"}) {
    ASSERT_TRUE(WriteSettings(platform, {{L"HaminagiMode", L"HnFrequencyEnd", value}}));
    EXPECT_EQ(ReadSetting(platform, L"HaminagiMode", L"HnFrequencyEnd"), value);
  }
}

TEST_F(SettingsFileTest, SavingTheSameValuesAgainLeavesTheFileByteForByte) {
  const std::vector<platform::ProfileKey> save = {
      {L"MenuCheck", L"ModeSelect", L"1"},
      {L"MenuCheck", L"Power", L"1"},
      {L"MenuCheck", L"FrequencyWindow", L"2"},
      {L"HaminagiMode", L"HnTime", L"1"},
      {L"HaminagiMode", L"HnInterval", L"3"},
      {L"HaminagiMode", L"HnFrequencyStart", L"6,000"},
      {L"HaminagiMode", L"HnFrequencyEnd", L"9000"},
      {L"SattyuMode", L"StTime", L"1"},
      {L"SattyuMode", L"StFrequencyMode", L"1"},
      {L"SattyuMode", L"StFrequency", L"6000"},
      {L"SattyuMode", L"StWindow", L"0"},
  };
  ASSERT_TRUE(WriteSettings(platform, save));
  const std::string first = File();
  EXPECT_NE(first.find("HnFrequencyStart=6,000" + std::string(45, ' ') + "\r\n"),
            std::string::npos);
  // Equal bytes need both the lines replaced where they stand and the padding kept at the same
  // width; a read that kept the blanks, or an appended key, would make the file grow.
  ASSERT_TRUE(WriteSettings(platform, save));
  EXPECT_EQ(File(), first);
}

TEST_F(SettingsFileTest, FailedSaveReportsFalseAndLeavesTheFile) {
  GivenFile({"[MenuCheck]", "Power=1"});
  const std::string before = File();
  profile.readOnly.insert(SettingsPath(platform));
  // One key exists and the other would open a new section; neither may reach the file when the
  // save fails.
  EXPECT_FALSE(WriteSettings(platform, {{L"MenuCheck", L"Power", L"2"}, {L"A", L"b", L"3"}}));
  EXPECT_EQ(File(), before);
  EXPECT_EQ(ReadSetting(platform, L"MenuCheck", L"Power"), L"1");
}

}  // namespace
}  // namespace hm::settings
