// Saves that cannot reach the settings file whole (a full disk, a file or
// folder that cannot be written): the file keeps its old bytes, exactly one
// warning names it, no copy is left beside it, and the next start runs on the
// old values.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/SaveThroughCopy.h"
#include "platform/StoppedSave.h"
#include "platform/memory/MemoryProfile.h"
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

// The steps of a save on a file reached through a link, in memory: the link
// is broken by a replace, and the program stops (a crash, a power cut) at the
// step given, counted over every step that changes a file.
struct Crash {};

class LinkedSteps final : public platform::CopySteps {
 public:
  LinkedSteps(memory::MemoryProfile& profile, int crashAt) : profile_(profile), crashAt_(crashAt) {}

  bool linkBroken = false;

  std::optional<std::string> ReadBytes(const std::wstring& path) override {
    auto file = profile_.files.find(path);
    return file == profile_.files.end() ? std::string() : file->second;
  }
  bool WriteBytes(const std::wstring& path, const std::string& bytes) override {
    Step();
    if (profile_.files.count(path)) return false;  // a name stands there
    profile_.files[path] = bytes;
    return true;
  }
  void Flush(const std::wstring&) override {}
  bool Replace(const std::wstring& from, const std::wstring& to) override {
    Step();
    linkBroken = true;
    profile_.files[to] = profile_.files[from];
    profile_.files.erase(from);
    return true;
  }
  void Remove(const std::wstring& path) override {
    Step();
    profile_.files.erase(path);
  }
  bool IsLinked(const std::wstring& path) override { return path.back() != L'~'; }
  bool IsReadOnly(const std::wstring&) override { return false; }
  // Cut midway at the crash: half the bytes reach the file.
  bool Overwrite(const std::wstring& path, const std::string& bytes) override {
    if (++steps_ == crashAt_) {
      profile_.files[path] = bytes.substr(0, bytes.size() / 2);
      throw Crash{};
    }
    profile_.files[path] = bytes;
    return true;
  }
  std::string ComparableText(const std::string& bytes) override { return bytes; }
  std::string ComparableValue(const std::wstring& text) override {
    return std::string(text.begin(), text.end());
  }

  int steps() const { return steps_; }

 private:
  void Step() {
    if (++steps_ == crashAt_) throw Crash{};
  }
  memory::MemoryProfile& profile_;
  int crashAt_;
  int steps_ = 0;
};

// Wherever a save of a linked file stops, the file is whole (old or new) or a
// copy holds the record of the new one; the next save then leaves the file
// whole with its own keys and, once the stopped save's copy was marked, that
// save's keys too; the link is never broken and no copy is left.
TEST(SaveFailureTest, ASaveOfALinkedFileStoppedAtAnyStepIsLeftWholeOrFinishedByTheNextSave) {
  const std::wstring path = L"C:\\Tools\\haminagi.ini", copy = platform::SaveCopyPath(path);
  const std::string before = "[MenuCheck]\r\nPower=2\r\n[Notes]\r\nkept=yes\r\n";
  const std::vector<platform::ProfileKey> first = {{L"HaminagiMode", L"HnTime", L"4"}},
                                          second = {{L"MenuCheck", L"Power", L"1"}};
  std::string saved;
  {
    memory::MemoryProfile profile;
    profile.files[path] = before;
    LinkedSteps steps(profile, 0);
    ASSERT_TRUE(platform::SaveThroughCopy(profile, steps, path, first));
    saved = profile.files[path];
  }
  for (int crashAt = 1;; ++crashAt) {
    SCOPED_TRACE(crashAt);
    memory::MemoryProfile profile;
    profile.files[path] = before;
    LinkedSteps steps(profile, crashAt);
    try {
      platform::SaveThroughCopy(profile, steps, path, first);
      break;  // went through: every step was tried
    } catch (const Crash&) {
    }
    EXPECT_FALSE(steps.linkBroken);
    const std::optional<platform::StoppedSave> record =
        profile.files.count(copy) ? platform::ReadStoppedSave(path, profile.files[copy])
                                  : std::nullopt;
    const bool copyWhole = record && record->after == saved;
    EXPECT_TRUE(profile.files[path] == before || profile.files[path] == saved || copyWhole)
        << "nothing whole is left";

    LinkedSteps next(profile, 0);
    ASSERT_TRUE(platform::SaveThroughCopy(profile, next, path, second));
    EXPECT_FALSE(next.linkBroken);
    EXPECT_EQ(profile.Read(path, L"MenuCheck", L"Power", 50), L"1");
    EXPECT_EQ(profile.Read(path, L"Notes", L"kept", 50), L"yes");
    if (copyWhole || profile.files[path] == saved) {
      EXPECT_EQ(profile.Read(path, L"HaminagiMode", L"HnTime", 50), L"4");
    }
    EXPECT_EQ(profile.files.count(copy), 0u) << "copy left";
  }
}

}  // namespace
}  // namespace hm::testing
