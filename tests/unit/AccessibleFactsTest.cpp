// What a screen reader gets from each of the program's windows: the objects,
// in reading order, with their roles, names, descriptions, values and
// default actions, from the forms' own tables and what their controls show.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "info/Form3.h"
#include "info/Form4.h"
#include "platform/AccessibleFacts.h"
#include "resources/BuildSettings.h"
#include "settings/Form5.h"
#include "sound/Form2.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

using platform::AccessibleObject;
using platform::AccessibleRole;
using platform::LiveControl;
using enum platform::AccessibleRole;

// One object as a screen reader hears it. A control that is in the table but
// in no row is no object.
struct Heard {
  // The name of the first control the object stands for. It need not be unique: a number field and
  // its arrows are two objects that both say "Text6", and only the role tells them apart.
  std::string control;
  AccessibleRole role;
  // From here on the members have defaults, so a plain label's row can stop after its name.
  std::wstring name, description = L"";
  // No value and an empty value are different answers: `{}` in a row means the object has none and
  // does not equal an empty text.
  std::optional<std::wstring> value{};
  std::wstring action = L"";
  // Compares every member in turn, so a member added later counts in the tests without further
  // work.
  friend bool operator==(const Heard&, const Heard&) = default;
};

// GoogleTest finds this by argument-dependent lookup when an expectation fails, so it has to stay
// in the namespace of Heard. Without it a failure could show the object's raw bytes instead of its
// texts.
void PrintTo(const Heard& h, std::ostream* out) {
  // UTF-8, as the terminal shows it.
  const auto narrow = [](const std::wstring& w) {
    std::string s;
    for (const wchar_t wc : w) {
      // Unsigned, so that the shifts and comparisons below cannot meet a negative number where
      // wchar_t is signed.
      const auto c = static_cast<char32_t>(wc);
      if (c < 0x80) {
        s += static_cast<char>(c);
      } else if (c < 0x800) {
        // Two bytes carry 5 and 6 bits: 0xE9 gives 0xC3 0xA9.
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        // Three bytes carry 4, 6 and 6 bits: 押, 0x62BC, gives 0xE6 0x8A 0xBC.
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return s;
  };
  *out << h.control << " role " << static_cast<int>(h.role) << " \"" << narrow(h.name) << "\" \""
       << narrow(h.description) << "\" value " << (h.value ? narrow(*h.value) : "none") << " \""
       << narrow(h.action) << "\"";
}

// Starts the program for each test and turns one of its windows into the list a screen reader
// would get. Live takes a snapshot of the controls, and HeardIn hands it to AccessibleObjects
// together with the window's table.
class AccessibleFactsTest : public ProgramFixture {
 protected:
  void SetUp() override {
    // The settings have to be in place before Start, so that the program starts with them.
    GivenMenuChecks("2", "1");
    program.Start();
  }
  // What the window's controls show now.
  static std::vector<LiveControl> Live(memory::MemoryWindow& window) {
    // One entry for each control, in the table's order. The entries carry no control name, so
    // their position is what ties them to the table; skipping a control here would shift all that
    // follow.
    std::vector<LiveControl> live;
    for (const auto& spec : window.spec().controls) {
      auto& c = window.Control(spec.name);
      LiveControl l{
          .text = c.Text(), .enabled = c.Enabled(), .visible = c.Visible(), .checked = c.Checked()};
      // The range is set only for a control that has arrows, as back() needs a list that is not
      // empty. Where there are several, the last one counts.
      if (!c.upDowns().empty())
        l.arrows = {{c.upDowns().back().lowest, c.upDowns().back().highest}};
      live.push_back(l);
    }
    return live;
  }
  static std::vector<Heard> HeardIn(memory::MemoryWindow& window) {
    // An object holds indexes into the table's controls; the first one gives the name the tests
    // look for.
    std::vector<Heard> heard;
    for (const AccessibleObject& o : platform::AccessibleObjects(window.spec(), Live(window)))
      heard.push_back({window.spec().controls[o.controls.front()].name, o.role, o.name,
                       o.description, o.value, o.action});
    return heard;
  }
};

TEST_F(AccessibleFactsTest, EveryWindowReadsAsItsTableSays) {
  // The expected rows hold what the controls show, such as 6000 in Text2, so the forms are loaded
  // before any window is read.
  program.form2().Load();
  program.form3().Load();
  program.form4().Load();
  program.form5().Load();
  const struct {
    const char* form;
    // The whole list in reading order: a missing, extra or misplaced object fails the test just as
    // a wrong text does.
    std::vector<Heard> objects;
  } windows[] = {
      {"Form1",
       {
           {"Command1", PushButton, L"Command1", L"", {}, L"押す"},
           {"Command2", PushButton, L"Command2", L"", {}, L"押す"},
           {"Label1", StaticText, L"デバックウィンドウ"},
           {"Label2", StaticText, L"この画面が表示された場合は、開発元へご連絡ください。"},
       }},
      // The spray can is named; its tooltip tells what to do with it.
      {"Form2",
       {
           {"Picture1", PushButton, L"殺虫スプレー", L"ClickHere!", {}, L"押す"},
           {"Label1", StaticText, L"使い過ぎにご注意下さい"},
       }},
      // The coil icon is left out; the version is one text, with its date.
      {"Form3",
       {
           {"Label1", StaticText, L"ハミナギ"},
           {"Label2", StaticText, L"ver 1.01.0907", L"2002年9月7日に公開しました"},
           {"Label3", StaticText, HAMINAGI_COPYRIGHT},
           {"Label4", Link, HAMINAGI_WEBSITE, L"作者のウェサイトです。クリックすると開きます。",
            HAMINAGI_WEBSITE, L"ジャンプ"},
           {"Command1", PushButton, L"OK", L"", {}, L"押す"},
       }},
      // The monitor picture is left out.
      {"Form4",
       {
           {"Label1", StaticText, L"現在の周波数は"},
           {"Label2", StaticText, L"-----"},
           {"Label3", StaticText, L"Hz でした。"},
           {"Command1", PushButton, L"閉じる (E)", L"", {}, L"押す"},
       }},
      // Every number field says its unit and range; the arrows carry the
      // field's name and value. The caution box's picture, its frame and the
      // groups' frames are left out: the CAUTION text says what the sign does.
      {"Form5",
       {
           {"Command4", PushButton, L"OK", L"", {}, L"押す"},
           {"Label1", StaticText, L"蚊取り線香モード"},
           {"Label18", StaticText, L"鳴動時間"},
           {"Text6", Text, L"鳴動時間", L"秒、1～10", L"1"},
           {"Text6", SpinButton, L"鳴動時間", L"秒、1～10", L"1"},
           {"Label19", StaticText, L"秒 (設定可能範囲 1～10秒)"},
           {"Label2", StaticText, L"鳴動間隔"},
           {"Text1", Text, L"鳴動間隔", L"秒間隔、1～10", L"3"},
           {"Text1", SpinButton, L"鳴動間隔", L"秒間隔、1～10", L"3"},
           {"Label3", StaticText, L"秒間隔 (設定可能範囲 1～10秒)"},
           {"Label4", StaticText, L"周波数"},
           {"Text2", Text, L"周波数の下限", L"Hz、100～26999", L"6000"},
           {"Text2", SpinButton, L"周波数の下限", L"Hz、100～26999", L"6000"},
           {"Label5", StaticText, L"Hz ～"},
           {"Text3", Text, L"周波数の上限", L"Hz、101～27000", L"9000"},
           {"Text3", SpinButton, L"周波数の上限", L"Hz、101～27000", L"9000"},
           {"Label6", StaticText, L"Hz  (設定可能範囲 100～27,000Hz)"},
           {"Label7", StaticText, L"プリセット周波数"},
           {"Command1", PushButton, L"蚊 6000～9000Hz", L"", {}, L"押す"},
           {"Command2", PushButton, L"蚊 16,000～18,000Hz", L"", {}, L"押す"},
           {"Command3", PushButton, L"ネズミ 20,000～27,000Hz", L"", {}, L"押す"},
           {"Label8", StaticText, L"殺虫スプレーモード"},
           {"Label9", StaticText, L"一回あたりの噴射時間"},
           {"Text4", Text, L"一回あたりの噴射時間", L"秒間、1～10", L"1"},
           {"Text4", SpinButton, L"一回あたりの噴射時間", L"秒間、1～10", L"1"},
           {"Label10", StaticText, L"秒間 (設定可能時間 1～10秒)"},
           {"Label11", StaticText, L"周波数"},
           {"Option1", OptionButton, L"蚊取り線香モードの設定を使う", L"", {}, L"選択"},
           {"Option2", OptionButton, L"周波数を次の値に固定する", L"", {}, L"選択"},
           {"Text5", Text, L"周波数を次の値に固定する", L"Hz、100～27000", L"6000"},
           {"Text5", SpinButton, L"周波数を次の値に固定する", L"Hz、100～27000", L"6000"},
           {"Label12", StaticText, L"Hz (設定可能範囲 100～27,000Hz)"},
           {"Label17", StaticText, L"表示オプション"},
           {"Check1",
            CheckBox,
            L"スプレーウィンドウを常に手前に表示する",
            L"",
            {},
            L"チェックを外す"},
           {"Label13", StaticText, L"CAUTION"},
           {"Label14", StaticText, L"このソフトが発生する音は、人体に無害とされているものですが、"},
           {"Label15", StaticText, L"不快に感じる場合は、殺虫スプレーモードで短期間利用されるか、"},
           {"Label16", StaticText, L"ご使用を止める事をお勧め致します。"},
           {"Command5", PushButton, L"キャンセル", L"", {}, L"押す"},
           {"Command6", PushButton, L"適用 (A)", L"", {}, L"押す"},
       }},
  };
  // An expectation that fails here does not end the loop, so one run reports every window that
  // differs, each by its form's name.
  for (const auto& w : windows) {
    const auto heard = HeardIn(window(w.form));
    EXPECT_EQ(heard, w.objects) << w.form;
  }
}

TEST_F(AccessibleFactsTest, NamesAndValuesFollowWhatTheControlsShow) {
  program.form5().Load();
  program.form4().Load();
  auto& dialog = window("Form5");
  // HeardIn reads a snapshot, so each change has to be made before the call that should show it.
  dialog.Type("Text2", L"7000");
  // The box starts out checked, as its action in the test above shows, so this click clears it.
  dialog.Click("Check1");
  auto& frequency = window("Form4");
  program.form4().ShowFrequency(8123);
  const auto settings = HeardIn(dialog);
  // Finds the first object of that control, which is the text field; its arrows come right after
  // it under the same control name.
  const auto lower = std::find_if(settings.begin(), settings.end(),
                                  [](const Heard& h) { return h.control == "Text2"; });
  // Has to stop the test, since the lines below read through the iterator.
  ASSERT_NE(lower, settings.end());
  EXPECT_EQ(lower->value, L"7000");
  EXPECT_EQ((lower + 1)->value, L"7000") << "the arrows say the field's value";
  const auto check = std::find_if(settings.begin(), settings.end(),
                                  [](const Heard& h) { return h.control == "Check1"; });
  // The action names what a press would do next, so it turns round with the state: a cleared box
  // offers to be checked.
  EXPECT_EQ(check->action, L"チェックする");
  const auto shown = HeardIn(frequency);
  // The second object in reading order is Label2, which shows "-----" until a frequency is given.
  EXPECT_EQ(shown[1].name, L"8123");
}

// Needs only a table and a caption, so it runs without the fixture and starts no program.
TEST(AccessibleFormNameTest, AnEmptyCaptionGivesTheTablesName) {
  platform::FormSpec spray{.caption = L"", .accessibleName = L"殺虫スプレーモード"};
  EXPECT_EQ(platform::AccessibleFormName(spray, L""), L"殺虫スプレーモード");
  // The second argument is the caption shown now. It wins over the table's name even though the
  // table's own caption is empty.
  EXPECT_EQ(platform::AccessibleFormName(spray, L"プシュゥ～～～"), L"プシュゥ～～～");
  // A table without an accessible name is fine as long as the window shows a caption.
  EXPECT_EQ(platform::AccessibleFormName({.caption = L"詳細設定"}, L"詳細設定"), L"詳細設定");
}

}  // namespace
}  // namespace hm::testing
