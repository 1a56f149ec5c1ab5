// A message box is modal to the whole program: while one is up no window
// takes input, the tray opens no menu, no tick runs and no window is closed
// under it.
#include <gtest/gtest.h>

#include "settings/Form5.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

class MessageBoxModalityTest : public ProgramFixture {
 protected:
  // Power on, the frequency window open, and a stored start frequency that
  // the dialog refuses, with values stored after it that must survive.
  void GivenARefusedValueBeforeOthers() {
    GivenFile({"[MenuCheck]", "ModeSelect=1", "Power=1", "FrequencyWindow=1", "[HaminagiMode]",
               "HnTime=2", "HnInterval=5", "HnFrequencyStart=abc", "HnFrequencyEnd=12000",
               "[SattyuMode]", "StTime=4", "StFrequencyMode=2", "StFrequency=7000", "StWindow=0"});
  }
};

TEST_F(MessageBoxModalityTest, NothingReachesTheWindowsUnderTheWarningOfAHiddenRead) {
  GivenARefusedValueBeforeOthers();
  program.Start();
  toolkit.popupChoices = {"option_SETTEI"};
  bool sawTheBox = false;
  toolkit.onMessageBox = [&](const memory::ShownMessage&) {
    sawTheBox = true;
    auto& dialog = window("Form5");
    window("Form1").TrayMouse(platform::TrayMouse::RightUp);
    window("Form1").ChooseMenu("power_OFF");  // its shortcut
    dialog.Type("Text3", L"1");
    dialog.Click("Command4");
    dialog.CloseBox();
    window("Form4").CloseBox();
    window("Form4").Click("Command1");
    timer1().Fire();
  };

  timer1().Fire();  // the first tick loads the dialog hidden

  ASSERT_TRUE(sawTheBox);
  ASSERT_EQ(toolkit.messages.size(), 1u) << "only the refused start frequency's warning";
  EXPECT_EQ(window("Form1").popupCount(), 0);
  EXPECT_TRUE(Checked("power_ON"));
  EXPECT_TRUE(Checked("oshirase"));
  EXPECT_EQ(toolkit.windowsCreated("Form5"), 1);
  EXPECT_EQ(toolkit.windowsCreated("Form4"), 1);
  EXPECT_FALSE(window("Form5").Visible());
  EXPECT_TRUE(window("Form4").Visible());
  EXPECT_TRUE(profile.writes.empty());
  EXPECT_EQ(sound.tones.size(), 1u) << "the tick under the box waited";

  // The load went on after the box: every value stored after the refused one
  // is in its field, and OK saves them all.
  const std::pair<const char*, const wchar_t*> loaded[] = {{"Text6", L"2"},    {"Text1", L"5"},
                                                           {"Text2", L"6000"}, {"Text3", L"12000"},
                                                           {"Text4", L"4"},    {"Text5", L"7000"}};
  for (const auto& [field, text] : loaded)
    EXPECT_EQ(program.form5().FieldText(field), text) << field;
  window("Form1").ChooseMenu("option_SETTEI");
  window("Form5").Click("Command4");
  EXPECT_EQ(Stored(L"HaminagiMode", L"HnFrequencyEnd"), L"12000");
  EXPECT_EQ(Stored(L"SattyuMode", L"StTime"), L"4");
  EXPECT_EQ(Stored(L"SattyuMode", L"StFrequencyMode"), L"2");
  EXPECT_EQ(Stored(L"SattyuMode", L"StWindow"), L"0");
}

// The user's close of the open dialog while its own warning is up waits for
// the box: the check then puts the default into a field that still exists.
TEST_F(MessageBoxModalityTest, TheOpenDialogIsNotClosedUnderItsWarning) {
  program.Start();
  window("Form1").ChooseMenu("option_SETTEI");
  auto& dialog = window("Form5");
  toolkit.onMessageBox = [&](const memory::ShownMessage&) { dialog.CloseBox(); };
  dialog.Type("Text2", L"5");
  ASSERT_EQ(toolkit.messages.size(), 1u);
  EXPECT_EQ(toolkit.Window("Form5"), &dialog);
  EXPECT_TRUE(dialog.Visible());
  EXPECT_EQ(dialog.Control("Text2").Text(), L"6000");
  toolkit.onMessageBox = nullptr;
  dialog.CloseBox();
  EXPECT_EQ(toolkit.Window("Form5"), nullptr) << "closed once the box is gone";
}

}  // namespace
}  // namespace hm::testing
