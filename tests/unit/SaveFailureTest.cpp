// Saves that cannot reach the settings file whole (a full disk, a file or
// folder that cannot be written): the file keeps its old bytes, exactly one
// warning names it, no copy is left beside it, and the next start runs on the
// old values.
#include <gtest/gtest.h>

#include <functional>

#include "platform/SaveThroughCopy.h"
#include "settings/Form5.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

// As a person writes it by hand: short lines, the dialog's check box left
// out (it keeps its designed state; a save adds the key), and a section of
// the user's own after the program's.
const std::vector<std::string> kHandWritten = {
    "[MenuCheck]",         "ModeSelect=1", "Power=2",      "FrequencyWindow=1",
    "[HaminagiMode]",      "HnTime=2",     "HnInterval=5", "HnFrequencyStart=7000",
    "HnFrequencyEnd=9000", "[SattyuMode]", "StTime=3",     "StFrequencyMode=2",
    "StFrequency=8000",    "[Notes]",      "kept=yes",
};

struct Save {
  const char* name;
  std::function<void(TestProgram&)> make;
  const wchar_t* unsaved;  // what the warning says was not saved
  const char* writtenKey;  // one of the keys it writes, as the file spells it
};

// Opens the settings dialog, changes the interval and presses the button.
std::function<void(TestProgram&)> DialogSave(const char* button) {
  return [button](TestProgram& p) {
    p.window("Form1").ChooseMenu("option_SETTEI");
    p.window("Form5").Type("Text1", L"9");
    p.window("Form5").Click(button);
  };
}

const Save kSaves[] = {
    {"Apply", DialogSave("Command6"), L"詳細設定", "StFrequency="},
    {"OK", DialogSave("Command4"), L"詳細設定", "StFrequency="},
    {"exit", [](TestProgram& p) { p.window("Form1").ChooseMenu("menu_exit"); }, L"メニューの状態",
     "FrequencyWindow="},
};

// The file a save makes when nothing stops it.
std::string CompleteFile(const Save& save) {
  TestProgram p;
  p.GivenFile(kHandWritten);
  p.program.Start();
  save.make(p);
  EXPECT_TRUE(p.toolkit.messages.empty());
  return p.profile.files[p.iniPath()];
}

// A full disk is a file that cannot grow past some size: where that size
// falls in the file the save would make. Wine's profile writer cuts the file
// there and still reports success.
struct Failure {
  const char* name;
  std::function<void(TestProgram&, const Save&, const std::string& complete)> arrange;
};

const Failure kFailures[] = {
    {"disk full: no room at all",
     [](TestProgram& p, const Save&, const std::string&) { p.profile.fileRoom = 0; }},
    {"disk full: cut inside a written key (\"StFrequenc\")",
     [](TestProgram& p, const Save& save, const std::string& complete) {
       p.profile.fileRoom = complete.find(save.writtenKey) + 10;
     }},
    {"disk full: cut in the section after the written keys",
     [](TestProgram& p, const Save&, const std::string& complete) {
       p.profile.fileRoom = complete.find("[Notes]") + 3;
     }},
    {"the file is read-only", [](TestProgram& p, const Save&,
                                 const std::string&) { p.profile.readOnly.insert(p.iniPath()); }},
    {"the copy cannot be made beside it",
     [](TestProgram& p, const Save&, const std::string&) {
       p.profile.readOnly.insert(platform::SaveCopyPath(p.iniPath()));
     }},
};

void ExpectOldFileKept(const Save& save, const Failure& failure, const std::string& complete) {
  TestProgram p;
  p.GivenFile(kHandWritten);
  const std::string before = p.profile.files[p.iniPath()];
  p.program.Start();
  failure.arrange(p, save, complete);
  save.make(p);

  EXPECT_EQ(p.profile.files[p.iniPath()], before);
  EXPECT_EQ(p.profile.files.count(platform::SaveCopyPath(p.iniPath())), 0u) << "copy left";
  ASSERT_EQ(p.toolkit.messages.size(), 1u);
  EXPECT_EQ(p.toolkit.messages[0].title, L"ハミナギ");
  EXPECT_NE(p.toolkit.messages[0].text.find(save.unsaved), std::wstring::npos);
  EXPECT_NE(p.toolkit.messages[0].text.find(p.iniPath()), std::wstring::npos);

  TestProgram next;
  next.profile.files = p.profile.files;
  next.program.Start();
  EXPECT_FALSE(next.Checked("power_ON")) << "Power=2 as stored";
  EXPECT_EQ(next.program.form5().FieldText("Text1"), L"5");
  EXPECT_EQ(next.program.form5().FieldText("Text5"), L"8000");
}

TEST(SaveFailureTest, KeepsTheOldFileWhole_WarnsOnceNamingIt_AndTheNextStartReadsTheOldValues) {
  for (const Save& save : kSaves) {
    const std::string complete = CompleteFile(save);
    for (const Failure& failure : kFailures) {
      SCOPED_TRACE(std::string(save.name) + ", " + failure.name);
      ExpectOldFileKept(save, failure, complete);
    }
  }
}

TEST(SaveFailureTest, AFullSaveLeavesEveryKeyAndNoCopyAndOverwritesAStaleCopy) {
  for (const Save& save : kSaves) {
    SCOPED_TRACE(save.name);
    TestProgram p;
    p.GivenFile(kHandWritten);
    p.profile.files[platform::SaveCopyPath(p.iniPath())] = "[Stale]\r\nleft=by a crash\r\n";
    p.program.Start();
    save.make(p);

    EXPECT_TRUE(p.toolkit.messages.empty());
    EXPECT_EQ(p.profile.files.count(platform::SaveCopyPath(p.iniPath())), 0u);
    const std::string& file = p.profile.files[p.iniPath()];
    EXPECT_EQ(file.find("Stale"), std::string::npos);
    EXPECT_EQ(p.Stored(L"Notes", L"kept"), L"yes");
    const bool dialog = std::wstring(save.unsaved) == L"詳細設定";
    const struct {
      const wchar_t *section, *key, *value;
    } stored[] = {
        {L"HaminagiMode", L"HnInterval", dialog ? L"9" : L"5"},
        {L"SattyuMode", L"StWindow", dialog ? L"1" : L""},
        {L"SattyuMode", L"StFrequency", L"8000"},
        {L"MenuCheck", L"Power", L"2"},
        {L"MenuCheck", L"FrequencyWindow", L"1"},
    };
    for (const auto& s : stored) EXPECT_EQ(p.Stored(s.section, s.key), s.value) << s.key;
  }
}

TEST(SaveFailureTest, AMissingFileIsCreatedWithTheSavedKeysOnly) {
  TestProgram p;
  p.program.Start();
  p.window("Form1").ChooseMenu("menu_exit");
  EXPECT_TRUE(p.toolkit.messages.empty());
  const std::string padding(49, ' ');
  EXPECT_EQ(p.profile.files[p.iniPath()], "[MenuCheck]\r\nModeSelect=1" + padding + "\r\nPower=1" +
                                              padding + "\r\nFrequencyWindow=2" + padding + "\r\n");
  EXPECT_EQ(p.profile.files.size(), 1u) << "no copy left";
}

}  // namespace
}  // namespace hm::testing
