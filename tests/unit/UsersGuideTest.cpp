// The users' guide (お読みください.txt as the build configures it), the change
// log, the licence and the README against the program itself: every fact they
// state that the program also holds (the version, the menu items and their
// shortcuts, the settings' ranges and designed values, the presets, the
// cautions, when the first tone comes, the second start's message, the rights
// notice and the web address) is read here from the program's windows or
// from what it does, so that a change on either side shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "resources/BuildSettings.h"
#include "resources/Version.h"
#include "settings/Form5Fields.h"
#include "settings/NumberText.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

std::string Utf8(std::wstring_view text) {
  std::string out;
  for (const wchar_t wide : text) {
    const auto c = static_cast<char32_t>(wide);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file of the source tree, found beside the change log.
std::string SourceFile(const std::string& name) {
  const std::string changelog = HM_CHANGELOG_FILE;
  return changelog.substr(0, changelog.find_last_of('/') + 1) + name;
}

std::vector<std::string> Lines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (auto at = text.find(end); at != std::string::npos; at = text.find(end, from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + end.size();
  }
  lines.push_back(text.substr(from));
  return lines;
}

bool StartsWith(const std::string& line, const std::string& start) {
  return line.compare(0, start.size(), start) == 0;
}

// The lines from the heading up to the next heading of the same kind ("■ " for
// a section, "□ " for a part of one); empty when there is no such heading.
std::vector<std::string> Part(const std::vector<std::string>& lines, const std::string& heading) {
  const std::string kind = heading.substr(0, heading.find(' ') + 1);
  std::vector<std::string> part;
  bool inside = false;
  for (const auto& line : lines) {
    if (line == heading) {
      inside = true;
    } else if (inside && (StartsWith(line, kind) || StartsWith(line, "■ "))) {
      break;
    } else if (inside) {
      part.push_back(line);
    }
  }
  return part;
}

std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& text) {
  std::vector<std::string> found;
  for (const auto& line : lines) {
    if (line.find(text) != std::string::npos) found.push_back(line);
  }
  return found;
}

// A caption as a menu or a button shows it: "&" marks the access key's letter
// and is not drawn.
std::string Shown(std::wstring_view caption) {
  std::wstring shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return Utf8(shown);
}

std::string Quoted(std::wstring_view caption) { return "「" + Shown(caption) + "」"; }

// Numbers as the guide writes them, grouped as in Japanese.
std::string Grouped(long long number) { return Utf8(settings::GroupedNumberText(number, {})); }

// The lines of a part as one text, so that a sentence wrapped over lines is
// found whole.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    const auto first = line.find_first_not_of(' ');
    if (first != std::string::npos) text += line.substr(first);
  }
  return text;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each number field of the settings dialog as the guide names it.
struct NumberField {
  const char* field;
  std::string name, unit;
};
const NumberField kNumberFields[] = {
    {"Text6", "鳴動時間", "秒"},
    {"Text1", "鳴動間隔", "秒"},
    {"Text2", "周波数（下限）", "Hz"},
    {"Text3", "周波数（上限）", "Hz"},
    {"Text4", "一回あたりの噴射時間", "秒"},
    {"Text5", "固定する周波数", "Hz"},
};

class UsersGuideTest : public ProgramFixture {
 protected:
  void SetUp() override {
    const std::string guide = ReadFile(HM_GUIDE_FILE);
    const std::string bom = "\xEF\xBB\xBF";
    ASSERT_TRUE(StartsWith(guide, bom));
    lines_ = Lines(guide.substr(bom.size()), "\r\n");
    program.Start();  // no settings file: every window as designed
  }
  std::vector<std::string> Section(const std::string& name) {
    auto part = Part(lines_, "■ " + name);
    EXPECT_FALSE(part.empty()) << "no section " << name;
    return part;
  }
  std::vector<std::string> SettingsPart() { return Part(Section("使い方"), "□ 詳細設定"); }
  memory::MemoryWindow& Opened(const std::string& form, const std::string& menuItem) {
    window("Form1").ChooseMenu(menuItem);
    return window(form);
  }
  memory::MemoryWindow& SettingsDialog() { return Opened("Form5", "option_SETTEI"); }
  memory::MemoryWindow& VersionDialog() { return Opened("Form3", "menu_version"); }
  // A menu item as the guide names it: 「submenu」→「item」 or 「item」.
  std::string Item(const std::string& name) {
    for (const auto& entry : window("Form1").spec().menu.at(0).children) {
      if (entry.name == name) return Quoted(entry.caption);
      for (const auto& child : entry.children)
        if (child.name == name) return Quoted(entry.caption) + "→" + Quoted(child.caption);
    }
    ADD_FAILURE() << "no menu item " << name;
    return {};
  }
  // Lets the clock run until the program plays its next tone; the time it
  // took, in whole seconds as the guide writes them.
  std::string SecondsToNextTone() {
    const auto before = sound.tones.size();
    for (int ms = 10; ms <= 20000; ms += 10) {
      timer1().Advance(10);
      if (sound.tones.size() > before) return Grouped(ms / 1000) + (ms % 1000 ? "+" : "");
    }
    ADD_FAILURE() << "no tone in 20 s";
    return {};
  }

  std::vector<std::string> lines_;
};

TEST_F(UsersGuideTest, TitleAndContactGiveTheVersionTheRightsNoticeAndTheWebAddress) {
  EXPECT_EQ(lines_.front(), "ハミナギ " HAMINAGI_VERSION_TEXT "　お読みください");
  auto& dialog = VersionDialog();
  const auto contact = Section("連絡先");
  for (const char* label : {"Label1", "Label3", "Label4"}) {
    SCOPED_TRACE(label);
    EXPECT_EQ(LinesWith(contact, Utf8(dialog.Control(label).Text())).size(), 1u);
  }
  EXPECT_EQ(LinesWith(contact, HAMINAGI_VERSION_TEXT).size(), 1u);
}

// Every command of the menu, in the menu's order, each with the submenu it is
// in and the shortcut it shows, and no item that the menu lacks.
TEST_F(UsersGuideTest, MenuPartListsEveryMenuItemWithItsShortcutInOrder) {
  std::vector<std::string> expected;
  for (const auto& item : window("Form1").spec().menu.at(0).children) {
    const auto listed = [&](const platform::MenuSpec& leaf, const std::string& path) {
      std::string line = "・" + path + Quoted(leaf.caption);
      if (!leaf.shortcut.empty()) line += "（" + Utf8(leaf.shortcut) + "）";
      expected.push_back(line);
    };
    if (item.caption == L"-") continue;
    if (item.children.empty()) listed(item, "");
    for (const auto& child : item.children) listed(child, Quoted(item.caption) + "→");
  }
  std::vector<std::string> listed;
  for (const auto& line : Part(Section("使い方"), "□ メニュー")) {
    if (StartsWith(line, "・「")) listed.push_back(line);
  }
  EXPECT_EQ(listed, expected);
}

// Each number field: the range its check accepts and the number it shows
// when there is no settings file, on the one line that names the setting.
TEST_F(UsersGuideTest, SettingsPartGivesEachFieldsRangeAndDesignedNumber) {
  auto& dialog = SettingsDialog();
  const auto part = SettingsPart();
  for (const auto& c : kNumberFields) {
    SCOPED_TRACE(c.field);
    const auto& field = settings::Form5NumberField(c.field);
    const auto designed = settings::ParseNumber(dialog.Control(c.field).Text(), {});
    ASSERT_TRUE(designed);
    const std::string line = "・" + c.name + "：" + Grouped(field.lowest) + "～" +
                             Grouped(field.highest) + " " + c.unit + "（初期値 " +
                             Grouped(static_cast<long long>(*designed)) + " " + c.unit + "）";
    EXPECT_EQ(LinesWith(part, line), std::vector<std::string>{line});
  }
}

// What a field holds after a wrong entry: its designed number, which the
// guide says once for all, and for a field that takes another number, that
// number by the field's name.
TEST_F(UsersGuideTest, SettingsPartSaysWhatAFieldHoldsAfterAWrongEntry) {
  const auto text = Joined(SettingsPart());
  EXPECT_TRUE(
      Has(text, "範囲外の値や数字でないものを入れると注意が表示され、その欄は初期値に戻ります。"));
  for (const auto& c : kNumberFields) {
    SCOPED_TRACE(c.field);
    const auto& field = settings::Form5NumberField(c.field);
    const std::string exception = c.name + "は、初期値の " + Grouped(field.designed) + " " +
                                  c.unit + "ではなく " + Grouped(field.replacement) + " " + c.unit +
                                  "になります。";
    EXPECT_EQ(Has(text, exception), field.replacement != field.designed) << exception;
  }
}

// The first start plays at once: the guide's first steps say so with the
// designed tone, who hears it, and the menu items that stop or change it.
TEST_F(UsersGuideTest, FirstStartPartSaysTheTonesBeginAtOnceAndHowToStopThem) {
  const auto install = Section("インストール");
  EXPECT_FALSE(LinesWith(install, "すぐに音が鳴り始めます").empty());
  const auto text = Joined(Part(install, "□ 初めて起動したとき"));
  ASSERT_TRUE(program.form1().MenuChecked("power_ON"));
  EXPECT_TRUE(Has(text, "電源「ON」"));
  const std::string first = "起動の " + SecondsToNextTone() + " 秒後から";
  EXPECT_TRUE(Has(text, first)) << first;

  auto& dialog = SettingsDialog();
  const auto number = [&](const char* field) {
    return Grouped(
        static_cast<long long>(*settings::ParseNumber(dialog.Control(field).Text(), {})));
  };
  const std::string tone = number("Text2") + "～" + number("Text3") + " Hz の高い音が " +
                           number("Text6") + " 秒ずつ、" + number("Text1") + " 秒ごとに鳴ります";
  EXPECT_TRUE(Has(text, tone)) << tone;
  EXPECT_TRUE(Has(text, "部屋にいる人にはみな聞こえる"));
  EXPECT_TRUE(Has(text, "音を止めるには") && Has(text, Item("power_OFF") + "を選びます"))
      << Item("power_OFF");
  EXPECT_TRUE(Has(text, Item("option_SETTEI") + "で変えられます"));
  EXPECT_TRUE(Has(text, Item("menu_exit") + "で終了したときに保存され"));
}

// The ON item says when the first tone comes, timed on the program's clock:
// a second after ON until the run's first tone, one 鳴動間隔 after ON once a
// tone has played.
TEST_F(UsersGuideTest, OnItemSaysWhenTheFirstToneComes) {
  const auto menuPart = Part(Section("使い方"), "□ メニュー");
  const auto on =
      std::find(menuPart.begin(), menuPart.end(), "・" + Item("power_ON") + "（Ctrl+F1）");
  ASSERT_NE(on, menuPart.end());
  const auto off = std::find(on, menuPart.end(), "・" + Item("power_OFF") + "（Ctrl+F2）");
  const auto text = Joined(std::vector<std::string>(on + 1, off));

  window("Form1").ChooseMenu("power_OFF");
  window("Form1").ChooseMenu("power_ON");
  const std::string first = "最初の音は" + SecondsToNextTone() + " 秒後に鳴ります";
  EXPECT_TRUE(Has(text, "まだ一度も音が鳴っていなければ、" + first)) << first;

  window("Form1").ChooseMenu("power_OFF");
  window("Form1").ChooseMenu("power_ON");
  const auto later = SecondsToNextTone();
  EXPECT_EQ(later, Grouped(static_cast<long long>(
                       *settings::ParseNumber(SettingsDialog().Control("Text1").Text(), {}))))
      << "the first tone after a later ON is not one 鳴動間隔 away";
  const std::string after =
      "一度鳴ったあとは、最初の音も鳴動間隔（初期値 " + later + " 秒）の後に鳴ります";
  EXPECT_TRUE(Has(text, after)) << after;
}

// A second start shows the program's message and ends; the spray window
// closed with × comes back from the spray-mode item.
TEST_F(UsersGuideTest, GuideSaysWhatASecondStartShowsAndHowTheSprayWindowComesBack) {
  TestProgram second;
  second.system.anotherInstance = true;
  second.program.Start();
  ASSERT_EQ(second.toolkit.messages.size(), 1u);
  ASSERT_EQ(second.system.endCount, 1);
  const auto again = Joined(Part(Section("使い方"), "□ もう一度起動したとき"));
  const std::string shown = "「" + Utf8(second.toolkit.messages[0].text) + "」と表示されます";
  EXPECT_TRUE(Has(again, shown)) << shown;

  window("Form1").ChooseMenu("option_SPRAY");
  window("Form2").CloseBox();
  ASSERT_EQ(toolkit.Window("Form2"), nullptr);
  ASSERT_TRUE(Checked("option_SPRAY"));
  window("Form1").ChooseMenu("option_SPRAY");
  ASSERT_NE(toolkit.Window("Form2"), nullptr);
  ASSERT_TRUE(window("Form2").Visible());
  const auto menuPart = Joined(Part(Section("使い方"), "□ メニュー"));
  EXPECT_TRUE(Has(menuPart, "×で閉じても、殺虫スプレーモードのままです。もう一度" +
                                Item("option_SPRAY") + "を選ぶと、また表示されます"));
}

// Who hears the tones, and what the download's check and start can and
// cannot do, each in its section.
TEST_F(UsersGuideTest, GuideSaysWhoHearsTheTonesAndWhatTheDownloadsChecksCannotDo) {
  auto& dialog = SettingsDialog();
  const auto notes = Section("注意事項");
  const auto young = LinesWith(notes, Quoted(dialog.Control("Command2").Text()));
  ASSERT_EQ(young.size(), 1u);
  EXPECT_TRUE(Has(young[0], "子どもや若い人"));
  const struct {
    const char* section;
    std::string said;
  } points[] = {
      {"注意事項", "部屋にいる人にはみな聞こえます"},
      {"注意事項", "犬や猫、ハムスター、モルモット、ウサギなどのペット"},
      {"注意事項", "ヘッドホンやイヤホンでは使わないか、音量を十分に下げて"},
      {"インストール", "ZIP を開いたウィンドウの中から haminagi.exe を起動しないでください"},
      {"インストール", "一時フォルダーで起動するため、設定が保存されません"},
      {"インストール", "・「セキュリティの警告」（Windows 7）"},
      {"インストール", "・「スマート アプリ コントロール」（Windows 11）"},
      {"インストール", "「実行」のボタンは表示されません"},
      {"インストール", "Get-FileHash は PowerShell 4.0 以降の機能"},
      {"インストール", "Windows 7 では certutil をお使いください"},
      {"インストール", "Windows 7 の certutil は、ハッシュ値を 2 文字ずつ空白で区切って"},
      {"インストール", "空白を除いて見比べてください"},
      {"インストール", "この照合で分かるのは ZIP が壊れていないかどうかだけです"},
      {"インストール", "ZIP とは別の場所に載っているハッシュ値と見比べてください"},
  };
  for (const auto& point : points) {
    EXPECT_TRUE(Has(Joined(Section(point.section)), point.said)) << point.said;
  }
}

// The option pair and the check box are quoted as the dialog shows them, and
// called the designed choice exactly when the dialog opens with them chosen.
TEST_F(UsersGuideTest, SettingsPartQuotesEachChoiceAndItsDesignedState) {
  auto& dialog = SettingsDialog();
  const auto part = SettingsPart();
  for (const char* choice : {"Option1", "Option2", "Check1"}) {
    SCOPED_TRACE(choice);
    const auto found = LinesWith(part, Quoted(dialog.Control(choice).Text()));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].find("初期値") != std::string::npos, dialog.Control(choice).Checked());
  }
}

// The presets by the captions of their buttons; the warning about the one for
// mice gives the frequencies its button sets.
TEST_F(UsersGuideTest, PresetsAreQuotedAndTheMicePresetsWarningGivesItsFrequencies) {
  auto& dialog = SettingsDialog();
  const auto part = SettingsPart();
  for (const char* preset : {"Command1", "Command2", "Command3"}) {
    SCOPED_TRACE(preset);
    EXPECT_EQ(LinesWith(part, Quoted(dialog.Control(preset).Text())).size(), 1u);
  }
  dialog.Click("Command3");
  const auto number = [&](const char* field) {
    return Grouped(
        static_cast<long long>(*settings::ParseNumber(dialog.Control(field).Text(), {})));
  };
  const auto warning = LinesWith(Section("注意事項"), Quoted(dialog.Control("Command3").Text()));
  ASSERT_EQ(warning.size(), 1u);
  EXPECT_NE(warning[0].find(number("Text2") + "～" + number("Text3") + " Hz"), std::string::npos)
      << warning[0];
}

// The settings dialog's caution box, line by line, set off as its quotation,
// and the spray window's.
TEST_F(UsersGuideTest, CautionsAreThoseTheWindowsShow) {
  auto& dialog = SettingsDialog();
  std::vector<std::string> caution;
  for (const char* label : {"Label14", "Label15", "Label16"})
    caution.push_back(Utf8(dialog.Control(label).Text()));
  const auto notes = Section("注意事項");
  const auto first = std::find(notes.begin(), notes.end(), caution[0]);
  ASSERT_NE(first, notes.end());
  ASSERT_NE(first, notes.begin());
  ASSERT_GE(notes.end() - first, 4);
  EXPECT_EQ(std::vector<std::string>(first, first + 3), caution);
  const std::string rule = "―";
  EXPECT_TRUE(StartsWith(first[-1], rule) && Has(first[-1], "詳細設定の注意書き（表示のまま）"))
      << first[-1];
  EXPECT_TRUE(StartsWith(first[3], rule) && Has(first[3], "ここまで")) << first[3];
  EXPECT_TRUE(Has(Joined(notes), "プログラムの言葉として、次の注意書きが表示されます。"));

  auto& spray = Opened("Form2", "option_SPRAY");
  EXPECT_EQ(LinesWith(Section("使い方"), Quoted(spray.Control("Label1").Text())).size(), 1u);
}

// The windows by their captions, their buttons by their texts, and the
// frequency window's sentence as it reads.
TEST_F(UsersGuideTest, WindowsAndButtonsAreCalledAsTheProgramCallsThem) {
  const auto use = Section("使い方");
  auto& frequency = Opened("Form4", "oshirase");
  auto& settingsDialog = SettingsDialog();
  auto& version = VersionDialog();
  const std::wstring called[] = {
      frequency.Caption(),
      frequency.Control("Command1").Text(),
      settingsDialog.Caption(),
      settingsDialog.Control("Command4").Text(),
      settingsDialog.Control("Command5").Text(),
      settingsDialog.Control("Command6").Text(),
      version.Caption(),
  };
  for (const auto& text : called) {
    SCOPED_TRACE(Utf8(text));
    EXPECT_FALSE(LinesWith(use, Quoted(text)).empty());
  }
  const std::string sentence = "「" + Utf8(frequency.Control("Label1").Text()) + " ○○ " +
                               Utf8(frequency.Control("Label3").Text()) + "」";
  EXPECT_EQ(LinesWith(use, sentence).size(), 1u) << sentence;
}

// The change log's newest section is this version, dated as the version
// dialog dates it; the guide's history holds the change log's sections.
TEST_F(UsersGuideTest, HistoryIsTheChangeLogWhoseNewestSectionIsThisVersion) {
  auto& dialog = VersionDialog();
  std::wstring date;
  for (const auto& c : dialog.spec().controls) {
    if (c.name == "Label5") date = c.tooltip.substr(0, c.tooltip.find(L"に公開しました"));
  }
  ASSERT_FALSE(date.empty());
  std::vector<std::string> versions;
  for (const auto& line : Lines(ReadFile(HM_CHANGELOG_FILE), "\n")) {
    if (StartsWith(line, "## ")) versions.push_back(line.substr(3));
  }
  ASSERT_FALSE(versions.empty());
  EXPECT_EQ(versions[0], HAMINAGI_VERSION_TEXT "（" + Utf8(date) + "）");

  std::vector<std::string> inGuide;
  for (const auto& line : Section("更新履歴")) {
    if (std::find(versions.begin(), versions.end(), line) != versions.end())
      inGuide.push_back(line);
  }
  EXPECT_EQ(inGuide, versions);
}

// The licence is held by the one whose rights notice the version dialog
// shows; the guide gives that notice under its own heading and names the
// holder (the version record's CompanyName) with the licence.
TEST_F(UsersGuideTest, LicenceNamesTheHolderOfTheProgramsRightsNotice) {
  const auto licence = Lines(ReadFile(HM_LICENCE_FILE), "\n");
  const auto notice = Utf8(VersionDialog().Control("Label3").Text());
  EXPECT_EQ(licence.front(), "MIT License");
  EXPECT_EQ(LinesWith(licence, notice).size(), 1u);
  EXPECT_EQ(LinesWith(Section("著作権"), notice).size(), 1u);
  const auto licencePart = Joined(Section("ライセンス"));
  EXPECT_TRUE(Has(licencePart, "MIT"));
  const std::string holder = "ハミナギの著作権者は " + Utf8(HAMINAGI_COMPANY) + " です。";
  EXPECT_TRUE(Has(licencePart, holder)) << holder;
  EXPECT_TRUE(Has(notice, Utf8(HAMINAGI_COMPANY)));
}

// Every version the README and the maintainers' notes give is the program's,
// the package's name among them.
TEST_F(UsersGuideTest, ReadmeGivesTheProgramsVersionOnly) {
  const std::regex version(R"(\b[0-9]+\.[0-9]{2}\.[0-9]{4}\b)");
  for (const char* name : {"README.md", "docs/maintaining.md"}) {
    SCOPED_TRACE(name);
    const auto text = ReadFile(SourceFile(name).c_str());
    std::vector<std::string> found;
    for (std::sregex_iterator at(text.begin(), text.end(), version), end; at != end; ++at)
      found.push_back(at->str());
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found, std::vector<std::string>(found.size(), HAMINAGI_VERSION_TEXT));
  }
  EXPECT_TRUE(Has(ReadFile(SourceFile("README.md").c_str()),
                  "haminagi-" HAMINAGI_VERSION_TEXT "-win64.zip"));
}

}  // namespace
}  // namespace hm::testing
