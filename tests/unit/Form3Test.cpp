// The version dialog: what it shows, its link and the ways it closes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "info/Form3.h"
#include "resources/BuildSettings.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

// Opens the version dialog through the main window's menu, clicks its parts and watches the
// simulated shell, profile and window list for effects. SetUp starts the program in coil mode with
// the power off, and the dialog appears only when a test asks for it. Contents turns everything
// the dialog shows into a map, so one comparison covers all of it.
class Form3Test : public ProgramFixture {
 protected:
  void SetUp() override {
    GivenMenuChecks("2", "1");
    program.Start();
  }
  // Works for a first opening and for a repeated one, because the window is looked up after the
  // command has run.
  memory::MemoryWindow& OpenVersionDialog() {
    window("Form1").ChooseMenu("menu_version");
    return window("Form3");
  }
  // The user's click on a label: a press and a release over it.
  static void ClickLabel(memory::MemoryWindow& dialog, const std::string& label) {
    dialog.Press(label);
    dialog.Release(label);
  }
  // Everything the dialog shows in words.
  static std::map<std::string, std::wstring> Contents(memory::MemoryWindow& dialog) {
    std::map<std::string, std::wstring> shown{{"caption", dialog.Caption()}};
    for (const auto& c : dialog.spec().controls) {
      shown[c.name] = dialog.Control(c.name).Text();
      if (!c.tooltip.empty()) shown[c.name + " tooltip"] = c.tooltip;
    }
    return shown;
  }
};

TEST_F(Form3Test, ShowsNameVersionDateNoticeAndLink) {
  auto shown = Contents(OpenVersionDialog());
  const std::map<std::string, std::wstring> expected{
      {"caption", L"バージョン情報"},
      {"Picture1", L""},
      {"Label1", L"ハミナギ"},
      {"Label2", L"ver 1.01"},
      {"Label5", L".0907"},
      {"Label5 tooltip", L"2002年9月7日に公開しました"},
      {"Line1", L""},
      {"Label3", HAMINAGI_COPYRIGHT},
      {"Label4", HAMINAGI_WEBSITE},
      {"Label4 tooltip", L"作者のウェサイトです。クリックすると開きます。"},
      {"Command1", L"OK"},
  };
  // Comparing whole maps also fails on a control or tooltip that the expected list does not name.
  EXPECT_EQ(shown, expected);
}

TEST_F(Form3Test, VersionCommandWhileOpenShowsTheSameDialogAgain) {
  auto& dialog = OpenVersionDialog();
  OpenVersionDialog();
  OpenVersionDialog();
  EXPECT_EQ(toolkit.windowsCreated("Form3"), 1);
  // The same address shows that the first window was kept, not replaced by an equal one.
  EXPECT_EQ(toolkit.Window("Form3"), &dialog);
  EXPECT_TRUE(dialog.Visible());
}

TEST_F(Form3Test, LinkOpensTheLabelsCurrentTextEachClickAndTheDialogStays) {
  auto& dialog = OpenVersionDialog();
  ClickLabel(dialog, "Label4");
  EXPECT_EQ(shell.opened, std::vector<std::wstring>{HAMINAGI_WEBSITE});
  EXPECT_TRUE(dialog.Visible());

  // The handler opens whatever the label holds, not a stored address.
  dialog.Control("Label4").SetText(L"https://other.example.net/page");
  ClickLabel(dialog, "Label4");
  EXPECT_EQ(shell.opened,
            (std::vector<std::wstring>{HAMINAGI_WEBSITE, L"https://other.example.net/page"}));
  EXPECT_EQ(toolkit.Window("Form3"), &dialog);
  EXPECT_TRUE(dialog.Visible());
}

TEST_F(Form3Test, OtherLabelsAndThePictureDoNothing) {
  auto& dialog = OpenVersionDialog();
  // Label4 is left out because it opens the link, and Command1 because it closes the dialog. The
  // last entry is the window surface.
  for (const char* control : {"Picture1", "Label1", "Label2", "Label5", "Label3", ""}) {
    ClickLabel(dialog, control);
  }
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_TRUE(dialog.Visible());
}

TEST_F(Form3Test, OkAndCloseBoxUnloadAndReopeningShowsTheSameContents) {
  const struct {
    const char* how;
    void (*close)(memory::MemoryWindow&);
  } cases[] = {
      {"OK", [](memory::MemoryWindow& w) { w.Click("Command1"); }},
      {"close box", [](memory::MemoryWindow& w) { w.CloseBox(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TestProgram fresh;
    fresh.GivenMenuChecks("2", "1");
    fresh.program.Start();
    fresh.window("Form1").ChooseMenu("menu_version");
    // Contents returns copies, so they outlive the window that is about to be closed.
    auto before = Contents(fresh.window("Form3"));
    auto files = fresh.profile.files;

    c.close(fresh.window("Form3"));
    EXPECT_EQ(fresh.toolkit.Window("Form3"), nullptr);
    EXPECT_FALSE(fresh.program.form3().Loaded());
    EXPECT_TRUE(fresh.shell.opened.empty());
    EXPECT_EQ(fresh.profile.files, files) << "nothing is saved";

    fresh.window("Form1").ChooseMenu("menu_version");
    // A count of 2 proves that a new window was built, so the equal contents below do not come
    // from the old one.
    EXPECT_EQ(fresh.toolkit.windowsCreated("Form3"), 2);
    EXPECT_TRUE(fresh.window("Form3").Visible());
    EXPECT_EQ(Contents(fresh.window("Form3")), before);
  }
}

}  // namespace
}  // namespace hm::testing
