// A settings file that is there but cannot be read (another program holds
// it) is not a file never saved: the start keeps the power off and says so
// once, the settings dialog shows the designed values and says so, and no
// save writes a value the program did not read and the user did not set.
#include <gtest/gtest.h>

#include <functional>

#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

// What the user stored: the power off, and a dialog far from its design.
const std::vector<std::string> kStored = {
    "[MenuCheck]",          "ModeSelect=1", "Power=2",      "FrequencyWindow=1",
    "[HaminagiMode]",       "HnTime=2",     "HnInterval=5", "HnFrequencyStart=12000",
    "HnFrequencyEnd=15000", "[SattyuMode]", "StTime=3",     "StFrequencyMode=2",
    "StFrequency=8000",     "StWindow=0",
};

// Every stored key as the file holds it now.
std::map<std::wstring, std::wstring> StoredKeys(TestProgram& p) {
  std::map<std::wstring, std::wstring> keys;
  const std::pair<const wchar_t*, const wchar_t*> names[] = {
      {L"MenuCheck", L"ModeSelect"},        {L"MenuCheck", L"Power"},
      {L"MenuCheck", L"FrequencyWindow"},   {L"HaminagiMode", L"HnTime"},
      {L"HaminagiMode", L"HnInterval"},     {L"HaminagiMode", L"HnFrequencyStart"},
      {L"HaminagiMode", L"HnFrequencyEnd"}, {L"SattyuMode", L"StTime"},
      {L"SattyuMode", L"StFrequencyMode"},  {L"SattyuMode", L"StFrequency"},
      {L"SattyuMode", L"StWindow"}};
  for (const auto& [section, key] : names) keys[key] = p.Stored(section, key);
  return keys;
}

bool Says(const memory::ShownMessage& m, const std::wstring& what, const std::wstring& path) {
  return m.title == L"ハミナギ" && m.text.find(what) != std::wstring::npos &&
         m.text.find(path) != std::wstring::npos;
}

TEST(UnreadableSettingsTest, AStartOnAHeldFileKeepsThePowerOffAndSaysSoOnce) {
  TestProgram p;
  p.GivenFile(kStored);
  // Power=2 stored, but designed ON: read as "never saved", the timer ran.
  p.profile.files[p.iniPath()] = "[MenuCheck]\r\nPower=1\r\n";
  p.profile.unreadable.insert(p.iniPath());
  p.program.Start();
  ASSERT_EQ(p.toolkit.messages.size(), 1u);
  EXPECT_TRUE(Says(p.toolkit.messages[0], L"設定ファイルを読み込めませんでした。", p.iniPath()));
  EXPECT_TRUE(Says(p.toolkit.messages[0], L"電源はオフ", p.iniPath()));
  EXPECT_TRUE(p.Checked("power_OFF"));
  EXPECT_FALSE(p.Checked("power_ON"));
  EXPECT_FALSE(p.timer1().Enabled()) << "a tone would sound";
  EXPECT_EQ(p.toolkit.trayIcons.count("Form1"), 1u);
}

struct Save {
  const char* name;
  std::function<void(TestProgram&)> make;
  bool dialog;  // whether the dialog was opened, and said so itself
};

const Save kUnchangedSaves[] = {
    {"Apply", [](TestProgram& p) { p.window("Form5").Click("Command6"); }, true},
    {"OK", [](TestProgram& p) { p.window("Form5").Click("Command4"); }, true},
    {"exit", [](TestProgram& p) { p.window("Form1").ChooseMenu("menu_exit"); }, false},
};

// Whether the file is readable again by the time of the save or not, a save
// of what the program showed writes nothing over what it could not read.
TEST(UnreadableSettingsTest, SavesWithoutAnEditLeaveTheUnreadFileByteForByte) {
  for (const Save& save : kUnchangedSaves) {
    for (const bool heldAtSave : {true, false}) {
      SCOPED_TRACE(std::string(save.name) + (heldAtSave ? ", still held" : ", readable again"));
      TestProgram p;
      p.GivenFile(kStored);
      const std::string before = p.profile.files[p.iniPath()];
      p.profile.unreadable.insert(p.iniPath());
      p.program.Start();
      if (save.dialog) {
        p.window("Form1").ChooseMenu("option_SETTEI");
        EXPECT_EQ(p.program.form5().FieldText("Text2"), L"6000") << "the designed value shown";
      }
      if (!heldAtSave) p.profile.unreadable.clear();
      save.make(p);
      EXPECT_EQ(p.profile.files[p.iniPath()], before);
      EXPECT_TRUE(p.profile.writes.empty());
      ASSERT_EQ(p.toolkit.messages.size(), save.dialog ? 2u : 1u) << "only the reads said so";
      if (save.dialog) {
        EXPECT_TRUE(Says(p.toolkit.messages[1], L"詳細設定は初期値で表示しています", p.iniPath()));
      }
    }
  }
}

// A change the user made is saved, and only that: every other stored key
// keeps its value. A file still held refuses the save, which says so.
TEST(UnreadableSettingsTest, WhatTheUserChangedOverAnUnreadFileIsAllThatIsSaved) {
  using Release = std::function<void()>;
  const struct {
    const char* name;
    std::function<void(TestProgram&, const Release&)> change;
    const wchar_t *key, *value, *unsaved;
  } cases[] = {
      {"the interval, then Apply",
       [](TestProgram& p, const Release& release) {
         p.window("Form1").ChooseMenu("option_SETTEI");
         p.window("Form5").Type("Text1", L"9");
         release();
         p.window("Form5").Click("Command6");
       },
       L"HnInterval", L"9", L"詳細設定"},
      {"the power on, then exit",
       [](TestProgram& p, const Release& release) {
         p.window("Form1").ChooseMenu("power_ON");
         release();
         p.window("Form1").ChooseMenu("menu_exit");
       },
       L"Power", L"1", L"メニューの状態"},
  };
  for (const auto& c : cases) {
    for (const bool heldAtSave : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (heldAtSave ? ", still held" : ", readable again"));
      TestProgram p;
      p.GivenFile(kStored);
      const std::string before = p.profile.files[p.iniPath()];
      const std::map<std::wstring, std::wstring> stored = StoredKeys(p);
      p.profile.unreadable.insert(p.iniPath());
      p.program.Start();
      std::size_t saidBefore = 0;
      c.change(p, [&p, &saidBefore, heldAtSave] {
        saidBefore = p.toolkit.messages.size();
        if (!heldAtSave) p.profile.unreadable.clear();
      });
      p.profile.unreadable.clear();
      if (heldAtSave) {
        EXPECT_EQ(p.profile.files[p.iniPath()], before);
        ASSERT_EQ(p.toolkit.messages.size(), saidBefore + 1);
        EXPECT_TRUE(Says(p.toolkit.messages.back(), c.unsaved, p.iniPath()));
        continue;
      }
      std::map<std::wstring, std::wstring> expected = stored;
      expected[c.key] = c.value;
      EXPECT_EQ(StoredKeys(p), expected);
      EXPECT_EQ(p.toolkit.messages.size(), saidBefore) << "nothing more to say";
    }
  }
}

// The dialog is made anew each time it opens: one made while the file is
// held says so, the next one made once it reads shows what is stored.
TEST(UnreadableSettingsTest, TheDialogMadeAgainOnceTheFileReadsShowsTheStoredValues) {
  TestProgram p;
  p.GivenFile(kStored);
  p.program.Start();
  p.profile.unreadable.insert(p.iniPath());
  p.window("Form1").ChooseMenu("option_SETTEI");
  ASSERT_EQ(p.toolkit.messages.size(), 1u);
  EXPECT_EQ(p.program.form5().FieldText("Text6"), L"1");
  EXPECT_EQ(p.program.form5().FieldText("Text2"), L"6000");
  p.window("Form5").Click("Command5");
  p.profile.unreadable.clear();
  p.window("Form1").ChooseMenu("option_SETTEI");
  EXPECT_EQ(p.toolkit.messages.size(), 1u);
  EXPECT_EQ(p.program.form5().FieldText("Text6"), L"2");
  EXPECT_EQ(p.program.form5().FieldText("Text2"), L"12000");
}

}  // namespace
}  // namespace hm::testing
