// The settings dialog: its field checks, loading, saving, presets, option
// pair and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "settings/Form5.h"
#include "tests/common/FullWidthEntries.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

// The one warning each field can raise, by the field's name. The bounds in the texts are those of
// the checks: the start ends at 26,999 and the end begins at 101, so each start leaves room for an
// end above it.
const std::map<std::string, std::wstring> kWarning = {
    {"Text6", L"鳴動時間の設定が正しくありません。設定可能範囲は1～10秒です。"},
    {"Text1", L"鳴動間隔の設定が正しくありません。設定可能範囲は1～10秒です。"},
    {"Text2", L"周波数の設定が正しくありません。設定可能範囲は100～26,999Hzです。"},
    {"Text3", L"周波数の設定が正しくありません。設定可能範囲は101～27,000Hzです。"},
    {"Text4", L"一回あたりの噴射時間の設定が正しくありません。設定可能範囲は1～10秒です。"},
    {"Text5", L"周波数の設定が正しくありません。設定可能範囲は100～27,000Hzです。"},
};

// Stored values are padded with spaces to a fixed width. For a text that is empty or all spaces
// the search gives npos, and npos + 1 wraps to 0, so the whole text is erased; "2" followed by 49
// spaces gives "2".
std::wstring Trimmed(std::wstring value) {
  value.erase(value.find_last_not_of(L' ') + 1);
  return value;
}

class Form5Test : public ProgramFixture {
 protected:
  Form5& form5() { return program.form5(); }
  // Loads the dialog before looking its window up, since the window does not exist until then.
  // After an unload this makes a new window, so a test that unloads has to call this again and not
  // go on with an earlier reference.
  memory::MemoryWindow& dialog() {
    form5().Load();
    return window("Form5");
  }
  memory::MemoryControl& field(const std::string& name) { return dialog().Control(name); }
  // Power is 1 for on and 2 for off; mode is 1 for coil and 2 for spray. The checks must be stored
  // before the start, which reads them.
  void StartWithPower(const std::string& power, const std::string& mode) {
    GivenMenuChecks(power, mode);
    program.Start();
  }
  void OpenFromMenu() { window("Form1").ChooseMenu("option_SETTEI"); }
};

TEST_F(Form5Test, FieldChecksKeepAcceptedTextAndReplaceRefusedTextAfterOneWarning) {
  // Accepted text stays exactly as typed: 05 is not shortened to 5, nor 0100 to 100. Refused text
  // becomes the field's default, whichever bound it missed: both 99 and 27000 turn Text2 into
  // 6000. A leading space is enough for refusal, although 600 itself would be in range.
  struct Case {
    const char* field;
    std::wstring typed, expected;
  } cases[] = {
      {"Text6", L"1", L"1"},
      {"Text6", L"0", L"1"},
      {"Text6", L"10", L"10"},
      {"Text6", L"11", L"1"},
      {"Text6", L"", L"1"},
      {"Text6", L"05", L"05"},
      {"Text6", L"1,1", L"1"},
      {"Text6", L"abc", L"1"},
      {"Text1", L"1", L"1"},
      {"Text1", L"0", L"1"},
      {"Text1", L"10", L"10"},
      {"Text1", L"11", L"1"},
      {"Text1", L"", L"1"},
      {"Text1", L"03", L"03"},
      {"Text1", L"1,1", L"1"},
      {"Text1", L"-3", L"1"},
      {"Text2", L"100", L"100"},
      {"Text2", L"99", L"6000"},
      {"Text2", L"26999", L"26999"},
      {"Text2", L"27000", L"6000"},
      {"Text2", L"", L"6000"},
      {"Text2", L"0100", L"0100"},
      {"Text2", L"26,999", L"26,999"},
      {"Text2", L"27,000", L"6000"},
      {"Text2", L"1e3", L"6000"},
      {"Text3", L"101", L"101"},
      {"Text3", L"100", L"9000"},
      {"Text3", L"27000", L"27000"},
      {"Text3", L"27001", L"9000"},
      {"Text3", L"", L"9000"},
      {"Text3", L"0101", L"0101"},
      {"Text3", L"27,000", L"27,000"},
      {"Text3", L"2.5", L"9000"},
      {"Text4", L"1", L"1"},
      {"Text4", L"0", L"1"},
      {"Text4", L"10", L"10"},
      {"Text4", L"11", L"1"},
      {"Text4", L"", L"1"},
      {"Text4", L"01", L"01"},
      {"Text4", L"1,1", L"1"},
      {"Text4", L"2.5", L"1"},
      {"Text5", L"100", L"100"},
      {"Text5", L"99", L"6000"},
      {"Text5", L"27000", L"27000"},
      {"Text5", L"27001", L"6000"},
      {"Text5", L"", L"6000"},
      {"Text5", L"0100", L"0100"},
      {"Text5", L"1,000", L"1,000"},
      {"Text5", L"27,001", L"6000"},
      {"Text5", L" 600", L"6000"},
  };
  auto& d = dialog();
  ASSERT_TRUE(toolkit.messages.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " typed \"" + std::string(c.typed.begin(), c.typed.end()) +
                 "\"");
    toolkit.messages.clear();
    std::vector<std::wstring> shownWhileUp;
    // Reads the field from inside the box, before the default replaces the text. Without this the
    // test could not tell a warning shown over the refused text from one shown after the
    // replacement.
    toolkit.onMessageBox = [&](const memory::ShownMessage&) {
      shownWhileUp.push_back(d.Control(c.field).Text());
    };
    d.Type(c.field, c.typed);
    EXPECT_EQ(d.Control(c.field).Text(), c.expected);
    // Refusal is read off the table: the expected text differs from the typed one. A refused text
    // that equals its field's default would therefore count as accepted, so such a case cannot be
    // put in this table.
    const bool refused = c.typed != c.expected;
    ASSERT_EQ(toolkit.messages.size(), refused ? 1u : 0u);
    if (refused) {
      EXPECT_EQ(toolkit.messages[0].text, kWarning.at(c.field));
      EXPECT_EQ(toolkit.messages[0].title, L"ハミナギ");
      EXPECT_EQ(shownWhileUp[0], c.typed) << "the field shows the refused text while the box is up";
    }
  }
}

TEST_F(Form5Test, FieldsReadTheUsersThousandsSeparator) {
  // The two separators change places, so 27.000 is twenty-seven thousand and is kept, while the
  // comma in 1,000 no longer groups digits: the text is refused and Text2 goes back to 6000.
  system.thousandsSeparator = L".";
  system.decimalSeparator = L",";
  auto& d = dialog();
  d.Type("Text3", L"27.000");
  EXPECT_EQ(d.Control("Text3").Text(), L"27.000");
  EXPECT_TRUE(toolkit.messages.empty());
  d.Type("Text2", L"1,000");
  EXPECT_EQ(d.Control("Text2").Text(), L"6000");
  EXPECT_EQ(toolkit.messages.size(), 1u);
}

// Full-width digits are digits: the field shows their plain form, the check
// judges that form, the warning shows it, and the save writes it.
TEST_F(Form5Test, FullWidthDigitsArePlainDigitsInEveryField) {
  for (const auto& entry : kFullWidthEntries) {
    SCOPED_TRACE(std::string(entry.field) + " given " +
                 ::testing::PrintToString(std::wstring(entry.text)));
    // A new program for each entry, so that the messages counted and the value stored can only
    // come from that entry.
    TestProgram fresh;
    fresh.program.form5().Load();
    auto& d = fresh.window("Form5");
    std::vector<std::wstring> shownWhileUp;
    fresh.toolkit.onMessageBox = [&](const memory::ShownMessage&) {
      shownWhileUp.push_back(d.Control(entry.field).Text());
    };
    d.Type(entry.field, entry.text);
    EXPECT_EQ(d.Control(entry.field).Text(), entry.shown);
    ASSERT_EQ(fresh.toolkit.messages.size(), entry.warned ? 1u : 0u);
    if (entry.warned) {
      EXPECT_EQ(fresh.toolkit.messages[0].text, kWarning.at(entry.field));
      // U+FF10 to U+FF19 are the full-width digits 0 to 9; none of them may be left in the field
      // by the time the box is up. The size check above guarantees that there is an entry to look
      // at.
      EXPECT_TRUE(std::none_of(shownWhileUp[0].begin(), shownWhileUp[0].end(), [](wchar_t c) {
        return c >= L'\uFF10' && c <= L'\uFF19';
      })) << "the field shows the plain form while the warning is up";
    }
    // Command6 saves without closing the dialog. After a warning the field holds its default, so
    // what is stored is the text shown last, not the text typed.
    d.Click("Command6");
    EXPECT_EQ(Trimmed(fresh.Stored(entry.section, entry.key)), entry.shown);
  }
}

TEST_F(Form5Test, CreationGivesEachFieldDigitsOnlyAndItsArrows) {
  struct Case {
    const char* field;
    // The bounds of the arrows match those of the field's check. The start is the designed value
    // and not the default after a refusal: Text1 starts at 3, but a refused text there becomes 1.
    int lowest, highest, start;
  } cases[] = {{"Text6", 1, 10, 1},         {"Text1", 1, 10, 3}, {"Text2", 100, 26999, 6000},
               {"Text3", 101, 27000, 9000}, {"Text4", 1, 10, 1}, {"Text5", 100, 27000, 6000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    auto& f = field(c.field);
    EXPECT_TRUE(f.digitsOnly());
    ASSERT_EQ(f.upDowns().size(), 1u);
    EXPECT_EQ(f.upDowns()[0].lowest, c.lowest);
    EXPECT_EQ(f.upDowns()[0].highest, c.highest);
    EXPECT_EQ(f.upDowns()[0].start, c.start);
  }
}

// Each field's arrows step within that field's own bounds and write with the
// separator the user has at the click; the check accepts what they write.
TEST_F(Form5Test, ArrowsStepEachFieldWithinItsBoundsWithTheUsersSeparator) {
  struct Case {
    const char* field;
    const wchar_t* separator;
    const wchar_t* text;
    int delta;
    const wchar_t* expected;  // the text as it was: no change reported
  } cases[] = {
      {"Text6", L",", L"0000000005", 1, L"6"},  {"Text6", L",", L"10", 1, L"10"},
      {"Text1", L",", L"1", -1, L"1"},          {"Text1", L",", L"03", 1, L"4"},
      {"Text2", L",", L"999", 1, L"1,000"},     {"Text2", L".", L"999", 1, L"1.000"},
      {"Text2", L",", L"26,999", 1, L"26,999"}, {"Text2", L",", L"100", -1, L"100"},
      {"Text3", L",", L"26,999", 1, L"27,000"}, {"Text3", L",", L"101", -1, L"101"},
      {"Text3", L".", L"1.000", -1, L"999"},    {"Text4", L",", L"9", 1, L"10"},
      {"Text5", L",", L"100", -1, L"100"},      {"Text5", L",", L"27,000", 1, L"27,000"},
      {"Text5", L",", L"9999", 1, L"10,000"},
  };
  auto& d = dialog();
  // Text5 is disabled while Option1 is selected, and its arrows would do nothing then.
  d.Click("Option2");  // Text5 takes clicks
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + (c.delta > 0 ? " up from " : " down from ") +
                 ::testing::PrintToString(std::wstring(c.text)));
    // Set before the typing, because the check reads the separators too: 1.000 is accepted in
    // Text3 only while the full stop is the thousands separator. The decimal separator is kept
    // different from it.
    system.thousandsSeparator = c.separator;
    system.decimalSeparator = std::wstring(c.separator) == L"." ? L"," : L".";
    d.Type(c.field, c.text);
    ASSERT_EQ(d.Control(c.field).Text(), c.text) << "the check accepts the text";
    // Typing reports a change of its own, so the list is emptied to leave only what the arrow
    // click reports.
    d.changes.clear();
    d.ClickArrow(c.field, c.delta);
    EXPECT_EQ(d.Control(c.field).Text(), c.expected);
    // At a bound the text stays as it is and no change may be reported: Text6 at 10 stays 10 on a
    // step up and leaves the list empty. A step from 0000000005 writes 6 and reports Text6 once.
    const bool changed = std::wstring(c.text) != c.expected;
    EXPECT_EQ(d.changes, changed ? std::vector<std::string>{c.field} : std::vector<std::string>{});
  }
  EXPECT_TRUE(toolkit.messages.empty());
}

// A read of the live store creates the dialog hidden and loads it from the
// file: stored values that are out of range, not numbers, empty or missing
// draw their warnings there and then, in the order of the file.
TEST_F(Form5Test, HiddenCreationLoadsTheFile) {
  GivenFile({"[HaminagiMode]", "HnTime=11", "HnInterval=7", "HnFrequencyStart=abc",
             "HnFrequencyEnd=", "[SattyuMode]", "StFrequencyMode=", "StFrequency=27,000"});
  // Kept to show at the end that loading writes nothing back, although four fields had their
  // values replaced.
  const std::string before = profile.files[iniPath()];
  std::vector<std::wstring> shownWhileUp;
  toolkit.onMessageBox = [&](const memory::ShownMessage&) {
    // Looked up inside the box, because the dialog is created by the load that raises these boxes
    // and does not exist before it.
    auto& d = window("Form5");
    shownWhileUp.push_back(d.Control("Text6").Text() + L"|" + d.Control("Text2").Text());
  };

  // This read creates the dialog and runs the whole load, with all of its warnings, before it
  // returns the text.
  EXPECT_EQ(form5().FieldText("Text1"), L"7");

  EXPECT_FALSE(window("Form5").Visible());
  std::vector<std::wstring> warnings;
  for (const auto& m : toolkit.messages) warnings.push_back(m.text);
  EXPECT_EQ(warnings, (std::vector<std::wstring>{kWarning.at("Text6"), kWarning.at("Text2"),
                                                 kWarning.at("Text3"), kWarning.at("Text4")}));
  // Each entry is Text6 and Text2 at one warning, and shows that a field is checked before the
  // next one is filled. At the first, Text6 holds the refused 11 and Text2 still its designed
  // 6000; at the second, Text6 is already 1 and Text2 holds abc.
  EXPECT_EQ(shownWhileUp, (std::vector<std::wstring>{L"11|6000", L"1|abc", L"1|6000", L"1|6000"}));
  const std::pair<const char*, const wchar_t*> expected[] = {
      {"Text6", L"1"},    {"Text1", L"7"}, {"Text2", L"6000"},
      {"Text3", L"9000"}, {"Text4", L"1"}, {"Text5", L"27,000"}};
  for (const auto& [name, text] : expected) EXPECT_EQ(form5().FieldText(name), text) << name;
  // An empty StFrequencyMode and a missing StWindow draw no warning; they leave Option1 selected
  // and Check1 set.
  EXPECT_TRUE(form5().SprayFromCoilRange());
  EXPECT_TRUE(form5().SprayWindowInFront());
  EXPECT_EQ(profile.files[iniPath()], before);
  EXPECT_TRUE(profile.writes.empty());
  EXPECT_EQ(toolkit.windowsCreated("Form5"), 1);
}

// In a file that holds the dialog's settings, a field's key that is missing
// or empty is refused like any other text: that field's one warning, with
// the field empty behind it, then its default. A file that never had the
// dialog saved into it (none at the first start; the exit's own writes only
// the menu's section) leaves every field as designed, without a warning.
TEST_F(Form5Test, AMissingOrEmptyFieldKeyWarnsOnlyOnceTheDialogWasSaved) {
  const std::map<std::string, std::string> keyOf = {
      {"Text6", "HnTime"},         {"Text1", "HnInterval"}, {"Text2", "HnFrequencyStart"},
      {"Text3", "HnFrequencyEnd"}, {"Text4", "StTime"},     {"Text5", "StFrequency"}};
  const std::map<std::string, std::wstring> designed = {{"Text6", L"1"},    {"Text1", L"3"},
                                                        {"Text2", L"6000"}, {"Text3", L"9000"},
                                                        {"Text4", L"1"},    {"Text5", L"6000"}};
  // Differs from the designed values in Text1 alone: a refused interval becomes 1, while a dialog
  // that was never saved shows 3. That one field is what tells the two rules apart.
  const std::map<std::string, std::wstring> replacement = {{"Text6", L"1"},    {"Text1", L"1"},
                                                           {"Text2", L"6000"}, {"Text3", L"9000"},
                                                           {"Text4", L"1"},    {"Text5", L"6000"}};
  for (const auto& entry : keyOf) {
    const std::string& field = entry.first;
    const std::string& key = entry.second;
    // The bare key stands for a key left out of the file, the one with the equals sign for a key
    // that is there but empty. Both must end the same way.
    for (const std::string& line : {key, key + "="}) {
      SCOPED_TRACE(line);
      TestProgram fresh;
      fresh.GivenDialogFile({line});
      const std::string before = fresh.profile.files[fresh.iniPath()];
      // A text no field can hold, so that an empty field seen by the box is told from a box that
      // never came.
      std::wstring shownInTheField = L"(none)";
      fresh.toolkit.onMessageBox = [&](const memory::ShownMessage&) {
        shownInTheField = fresh.toolkit.Window("Form5")->Control(field).Text();
      };

      auto& form5 = fresh.program.form5();
      form5.Load();

      ASSERT_EQ(fresh.toolkit.messages.size(), 1u);
      EXPECT_EQ(fresh.toolkit.messages[0].text, kWarning.at(field));
      EXPECT_EQ(shownInTheField, L"");
      // Only the field under test takes its replacement. The others must keep their designed
      // values, so a warning for one field may not reset its neighbours.
      for (const auto& [other, text] : designed)
        EXPECT_EQ(form5.FieldText(other), other == field ? replacement.at(other) : text) << other;
      EXPECT_EQ(fresh.profile.files[fresh.iniPath()], before) << "the file keeps its state";
    }
  }
  const struct {
    const char* name;
    std::function<void(TestProgram&)> arrange;
  } unsaved[] = {
      {"no file", [](TestProgram&) {}},
      {"the file the exit writes at the first start",
       [](TestProgram& p) {
         p.program.Start();
         p.window("Form1").ChooseMenu("menu_exit");
       }},
  };
  for (const auto& c : unsaved) {
    SCOPED_TRACE(c.name);
    TestProgram first;
    c.arrange(first);
    TestProgram next;
    // Only the files pass from the first program to the next, as they do between two runs, so
    // whatever the second one shows was read from disk or designed.
    next.profile.files = first.profile.files;
    next.program.Start();
    // The dialog is created by the first of these reads, so the check for messages has to come
    // after the loop; before it, the load would not have run.
    for (const auto& [field, text] : designed)
      EXPECT_EQ(next.program.form5().FieldText(field), text) << field;
    EXPECT_TRUE(next.toolkit.messages.empty());
  }
}

// One of the dialog's sections is enough to show the dialog was saved: the
// number keys of the section that is missing are missing keys like any other,
// each drawing its field's warning (in the fields' order), then its default.
TEST_F(Form5Test, AFileWithOneOfTheDialogsSectionsWarnsForEveryNumberFieldOfTheOther) {
  // The values differ from both the designed ones and the defaults, except where a field's range
  // is not at stake, so a field that was not read from the file shows up: an interval of 5 can be
  // neither 3 nor 1.
  const std::vector<std::string> coil = {"[HaminagiMode]", "HnTime=2", "HnInterval=5",
                                         "HnFrequencyStart=7000", "HnFrequencyEnd=8000"};
  const std::vector<std::string> spray = {"[SattyuMode]", "StTime=3", "StFrequencyMode=2",
                                          "StFrequency=8000", "StWindow=0"};
  const struct {
    const char* name;
    const std::vector<std::string>& section;
    // In the order in which the warnings must come. The missing StFrequencyMode and StWindow are
    // not in the list for the coil section, because only number fields warn.
    std::vector<std::string> warned;
    std::map<std::string, std::wstring> fields;
  } cases[] = {
      {"the coil section alone",
       coil,
       {"Text4", "Text5"},
       {{"Text6", L"2"},
        {"Text1", L"5"},
        {"Text2", L"7000"},
        {"Text3", L"8000"},
        {"Text4", L"1"},
        {"Text5", L"6000"}}},
      {"the spray section alone",
       spray,
       {"Text6", "Text1", "Text2", "Text3"},
       {{"Text6", L"1"},
        {"Text1", L"1"},
        {"Text2", L"6000"},
        {"Text3", L"9000"},
        {"Text4", L"3"},
        {"Text5", L"8000"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram fresh;
    std::vector<std::string> lines = {"[MenuCheck]", "ModeSelect=1", "Power=2"};
    lines.insert(lines.end(), c.section.begin(), c.section.end());
    fresh.GivenFile(lines);
    auto& form5 = fresh.program.form5();
    form5.Load();

    std::vector<std::wstring> warnings, expected;
    for (const auto& m : fresh.toolkit.messages) warnings.push_back(m.text);
    for (const std::string& field : c.warned) expected.push_back(kWarning.at(field));
    EXPECT_EQ(warnings, expected);
    for (const auto& [field, text] : c.fields) EXPECT_EQ(form5.FieldText(field), text) << field;
  }
}

TEST_F(Form5Test, StoredFlagsSetTheOptionPairAndTheCheckBox) {
  struct Case {
    const char* mode;    // nullptr: the key is absent
    const char* window;  // nullptr: the key is absent
    // Any number other than 1 selects Option2 or clears Check1, so 0 and 2 act alike, and 1.0
    // counts as 1. A value that is empty, absent or not a number gives Option1 and a set box.
    bool option1, check1;
  } cases[] = {
      {"1", "1", true, true},    {"2", "0", false, false}, {"0", "2", false, false},
      {"1.0", "x", true, true},  {"", "", true, true},     {nullptr, nullptr, true, true},
      {"abc", "0", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("StFrequencyMode=") + (c.mode ? c.mode : "(absent)") +
                 " StWindow=" + (c.window ? c.window : "(absent)"));
    TestProgram fresh;
    fresh.GivenDialogFile({c.mode ? std::string("StFrequencyMode=") + c.mode : "StFrequencyMode",
                           c.window ? std::string("StWindow=") + c.window : "StWindow"});

    auto& form5 = fresh.program.form5();
    // This read creates the dialog, so the window looked up on the next line exists.
    EXPECT_EQ(form5.SprayFromCoilRange(), c.option1);
    auto& d = *fresh.toolkit.Window("Form5");
    EXPECT_EQ(d.Control("Option2").Checked(), !c.option1) << "exactly one option selected";
    EXPECT_EQ(d.Control("Text5").Enabled(), !c.option1);
    EXPECT_EQ(d.Control("Label12").Enabled(), !c.option1);
    EXPECT_EQ(form5.SprayWindowInFront(), c.check1);
    EXPECT_TRUE(fresh.toolkit.messages.empty());
  }
}

TEST_F(Form5Test, OptionPairEnablesTheFixedFrequencyOnlyForOption2) {
  auto& d = dialog();
  EXPECT_FALSE(d.Control("Text5").Enabled());
  EXPECT_FALSE(d.Control("Label12").Enabled());
  d.Click("Option2");
  EXPECT_FALSE(d.Control("Option1").Checked());
  EXPECT_TRUE(d.Control("Text5").Enabled());
  EXPECT_TRUE(d.Control("Label12").Enabled());
  d.Click("Option1");
  EXPECT_FALSE(d.Control("Option2").Checked());
  EXPECT_FALSE(d.Control("Text5").Enabled());
  EXPECT_FALSE(d.Control("Label12").Enabled());
}

TEST_F(Form5Test, SaveWritesTheEightKeysInOrderAsTheFieldsStand) {
  struct Write {
    std::wstring section, key, value;
  };
  auto expectWrites = [&](const std::vector<Write>& expected) {
    // A failed ASSERT leaves only this lambda, not the test. The writes are then not cleared, and
    // the second comparison will fail as well.
    ASSERT_EQ(profile.writes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const auto& w = profile.writes[i];
      EXPECT_EQ(w.section, expected[i].section) << i;
      EXPECT_EQ(w.key, expected[i].key) << i;
      EXPECT_EQ(Trimmed(w.value), expected[i].value) << i;
      // Every value is written 50 characters wide, padded with spaces, which is why the comparison
      // above trims it first.
      EXPECT_EQ(w.value.size(), 50u) << i;
    }
    profile.writes.clear();
  };
  auto& d = dialog();
  d.Type("Text6", L"2");
  d.Type("Text1", L"05");
  d.Type("Text2", L"1,000");
  d.Type("Text3", L"27000");
  d.Type("Text4", L"10");
  d.Click("Option2");
  d.Type("Text5", L"27,000");
  d.Click("Check1");
  d.Click("Command6");
  expectWrites({{L"HaminagiMode", L"HnTime", L"2"},
                {L"HaminagiMode", L"HnInterval", L"05"},
                {L"HaminagiMode", L"HnFrequencyStart", L"1,000"},
                {L"HaminagiMode", L"HnFrequencyEnd", L"27000"},
                {L"SattyuMode", L"StTime", L"10"},
                {L"SattyuMode", L"StFrequencyMode", L"2"},
                {L"SattyuMode", L"StFrequency", L"27,000"},
                {L"SattyuMode", L"StWindow", L"0"}});
  EXPECT_NE(toolkit.Window("Form5"), nullptr) << "Apply keeps the dialog";

  // Going back to Option1 disables Text5 but does not empty it: the second save still writes
  // 27,000, beside a mode of 1. Check1 is toggled a second time and so returns to 1.
  d.Click("Option1");
  d.Click("Check1");
  d.Click("Command6");
  expectWrites({{L"HaminagiMode", L"HnTime", L"2"},
                {L"HaminagiMode", L"HnInterval", L"05"},
                {L"HaminagiMode", L"HnFrequencyStart", L"1,000"},
                {L"HaminagiMode", L"HnFrequencyEnd", L"27000"},
                {L"SattyuMode", L"StTime", L"10"},
                {L"SattyuMode", L"StFrequencyMode", L"1"},
                {L"SattyuMode", L"StFrequency", L"27,000"},
                {L"SattyuMode", L"StWindow", L"1"}});
  EXPECT_TRUE(toolkit.messages.empty());
}

// The file keeps a field as it stands unless its separator is a character the
// file cannot hold (ours hold ASCII only): that number is kept as plain
// digits, and reads back without a warning.
TEST_F(Form5Test, SaveKeepsTheGroupingUnlessTheFileCannotHoldTheSeparator) {
  const struct {
    // A comma or full stop is stored as typed. The two no-break spaces are not ASCII, so 6001 is
    // stored without its separator; the number read back is the same either way.
    std::wstring thousands, decimal, typed, stored;
    int number;
  } cases[] = {{L",", L".", L"6,001", L"6,001", 6001},
               {L".", L",", L"16.000", L"16.000", 16000},
               {L"\u202f", L",", L"6\u202f001", L"6001", 6001},
               {L"\u00a0", L",", L"16\u00a0000", L"16000", 16000}};
  for (const auto& c : cases) {
    system.thousandsSeparator = c.thousands;
    system.decimalSeparator = c.decimal;
    // With no file the new dialog takes its designed values without a warning. Left in place, the
    // file would carry the previous user's separator into a round that reads it differently.
    profile.files.clear();  // each user starts from the designed values
    dialog().Type("Text2", c.typed);
    ASSERT_TRUE(toolkit.messages.empty());
    dialog().Click("Command6");
    const auto start = std::find_if(profile.writes.begin(), profile.writes.end(),
                                    [](const auto& w) { return w.key == L"HnFrequencyStart"; });
    ASSERT_NE(start, profile.writes.end());
    EXPECT_EQ(Trimmed(start->value), c.stored);
    profile.writes.clear();

    // Unloading drops the live text, so the read below has to come from the file.
    form5().Unload();
    EXPECT_EQ(form5().FieldText("Text2"), c.stored);
    EXPECT_EQ(form5().CoilLowestHz(), c.number);
    EXPECT_TRUE(toolkit.messages.empty());
    // The reads above created the dialog again. It must go before the next round, or that round
    // would start from this one's fields instead of the designed values.
    form5().Unload();
  }
}

TEST_F(Form5Test, PresetsSetTheStartBeforeTheEndWithoutWarningOrSaving) {
  struct Case {
    const char* button;
    std::wstring start, end;
  } cases[] = {{"Command1", L"6000", L"9000"},
               {"Command2", L"16000", L"18000"},
               {"Command3", L"20000", L"27000"}};
  auto& d = dialog();
  // A range unlike any preset, so that each button has to change both fields and the list of
  // changes shows their order.
  d.Type("Text2", L"300");
  d.Type("Text3", L"400");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    d.changes.clear();
    d.Click(c.button);
    EXPECT_EQ(d.changes, (std::vector<std::string>{"Text2", "Text3"}));
    EXPECT_EQ(d.Control("Text2").Text(), c.start);
    EXPECT_EQ(d.Control("Text3").Text(), c.end);
  }
  EXPECT_TRUE(toolkit.messages.empty());
  EXPECT_TRUE(profile.writes.empty());
}

TEST_F(Form5Test, ApplyThenCancelKeepsWhatApplySaved) {
  StartWithPower("1", "1");
  OpenFromMenu();
  EXPECT_TRUE(window("Form5").Visible());
  EXPECT_FALSE(timer1().Enabled());
  auto& d = window("Form5");
  d.Type("Text2", L"7000");
  d.Click("Command6");
  EXPECT_TRUE(d.Visible());
  EXPECT_FALSE(timer1().Enabled()) << "Apply leaves the coil timer stopped";
  // Never saved: Command5 closes the dialog and drops this text, so the file keeps the 7000 that
  // Command6 wrote.
  d.Type("Text2", L"8000");
  d.Click("Command5");
  EXPECT_EQ(toolkit.Window("Form5"), nullptr);
  EXPECT_EQ(Trimmed(Stored(L"HaminagiMode", L"HnFrequencyStart")), L"7000");
  // The dialog was destroyed by the cancel, so this read creates a second, hidden one; the count
  // of 2 below includes it.
  EXPECT_EQ(form5().FieldText("Text2"), L"7000") << "created anew from the file";
  EXPECT_FALSE(window("Form5").Visible());
  EXPECT_EQ(toolkit.windowsCreated("Form5"), 2);
}

TEST_F(Form5Test, OpeningAHiddenDialogShowsItWithoutReadingTheFileAgain) {
  StartWithPower("1", "1");
  // Creates the dialog hidden, before the file changes. The 4 typed next lives in the field alone,
  // so it would be lost to the file's 9 if opening loaded again.
  EXPECT_EQ(form5().FieldText("Text6"), L"1");
  window("Form5").Type("Text6", L"4");
  GivenFile({"[HaminagiMode]", "HnTime=9"});
  OpenFromMenu();
  EXPECT_TRUE(window("Form5").Visible());
  EXPECT_EQ(form5().FieldText("Text6"), L"4");
  EXPECT_EQ(toolkit.windowsCreated("Form5"), 1);
}

TEST_F(Form5Test, ClosingSetsTheCoilTimerByThePowerMark) {
  struct Case {
    std::string power, mode;
    const char* close;  // a button, or "" for the close box
    // The timer runs again only with the power on in coil mode, however the dialog is closed.
    // Stored spray mode keeps it stopped even when the stored power is 1.
    bool timerRuns;
  } cases[] = {
      {"1", "1", "Command4", true},  {"1", "1", "Command5", true}, {"1", "1", "", true},
      {"2", "1", "Command4", false}, {"2", "1", "", false},        {"1", "2", "Command5", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Power=" + c.power + " ModeSelect=" + c.mode + " close by " + c.close);
    TestProgram fresh;
    fresh.GivenMenuChecks(c.power, c.mode);
    fresh.program.Start();
    fresh.window("Form1").ChooseMenu("option_SETTEI");
    ASSERT_FALSE(fresh.timer1().Enabled());
    auto& d = fresh.window("Form5");
    if (*c.close) {
      d.Click(c.close);
    } else {
      d.CloseBox();
    }
    // The window is gone after each way of closing, so d must not be used from here on; the
    // toolkit is asked instead.
    EXPECT_EQ(fresh.toolkit.Window("Form5"), nullptr);
    EXPECT_EQ(fresh.timer1().Enabled(), c.timerRuns);
    // Command4 saves all eight keys as it closes, while Command5 and the close box write nothing.
    EXPECT_EQ(fresh.profile.writes.size(), std::string(c.close) == "Command4" ? 8u : 0u);
  }
}

}  // namespace
}  // namespace hm::testing
