// The main window: start-up, the command interlocks, the exit and the tray.
#include <gtest/gtest.h>

#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

// Four facts that a start or a menu command leaves behind, compared as one value. The tests store
// menu settings, start the program, send commands or close requests to the main window, and then
// compare the checked menu items, Timer1, the other windows, the tray icon and the saved keys with
// what is expected. Where a test runs a table of cases, each row builds its own TestProgram, so
// that no row begins from the state another row left; the remaining fixture tests use the
// fixture's single program.
struct State {
  // A false coil means spray mode. The opposite marks, power_OFF and option_SPRAY, have no field
  // here because ExpectState requires each to be the reverse of its partner.
  bool powerOn, coil;
  bool timerRunning;
  // True only while Form2 exists and is visible, so an absent window and a hidden one both count
  // as closed.
  bool sprayOpen;
};

class Form1Test : public ProgramFixture {
 protected:
  // The texts are those of the settings file, where "1" is on and "2" is off, so the default
  // leaves the frequency window closed. The settings must be stored before Start, which is what
  // reads them.
  void StartWith(const std::string& power, const std::string& mode,
                 const std::string& frequencyWindow = "2") {
    GivenMenuChecks(power, mode, frequencyWindow);
    program.Start();
  }
  State Now() {
    auto* spray = toolkit.Window("Form2");
    // The lookup gives a null pointer for a window that does not exist, so the null check has to
    // come before Visible.
    return {Checked("power_ON"), Checked("option_HAMINAGI"), timer1().Enabled(),
            spray != nullptr && spray->Visible()};
  }
  // Uses the non-fatal checks, so one failing call reports every mismatch. It also checks the
  // partner marks: with the power on, power_OFF must be unchecked, so two marks or none in a pair
  // fail even when the expected field matches.
  void ExpectState(State expected) {
    State s = Now();
    EXPECT_EQ(s.powerOn, expected.powerOn) << "power";
    EXPECT_EQ(!s.powerOn, Checked("power_OFF")) << "exactly one power mark";
    EXPECT_EQ(s.coil, expected.coil) << "mode";
    EXPECT_EQ(!s.coil, Checked("option_SPRAY")) << "exactly one mode mark";
    EXPECT_EQ(s.timerRunning, expected.timerRunning) << "Timer1";
    EXPECT_EQ(s.sprayOpen, expected.sprayOpen) << "spray window";
  }
};

// The row Power=1, ModeSelect=2 shows the order. The power goes on first and spray mode then
// switches it off, leaving {false, false, false, true}. Applied the other way round, the power
// command would bring coil mode back, as power_ON does from spray mode in CommandsFromEachState.
TEST_F(Form1Test, StartUpAppliesPowerBeforeMode) {
  struct Case {
    std::string power, mode;
    State expected;
  } cases[] = {
      {"1", "1", {true, true, true, false}},
      {"2", "1", {false, true, true, false}},  // the first tick stops the timer
      {"1", "2", {false, false, false, true}},
      {"2", "2", {false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Power=" + c.power + " ModeSelect=" + c.mode);
    TestProgram fresh;
    fresh.GivenMenuChecks(c.power, c.mode);
    fresh.program.Start();
    EXPECT_EQ(fresh.program.form1().MenuChecked("power_ON"), c.expected.powerOn);
    EXPECT_EQ(fresh.program.form1().MenuChecked("option_HAMINAGI"), c.expected.coil);
    EXPECT_EQ(fresh.program.form1().Timer1().Enabled(), c.expected.timerRunning);
    auto* spray = fresh.toolkit.Window("Form2");
    EXPECT_EQ(spray != nullptr && spray->Visible(), c.expected.sprayOpen);
    EXPECT_EQ(fresh.toolkit.trayIcons.count("Form1"), 1u);
  }
}

// Stored text is judged by its numeric value: " 1", "01" and "1.0" all equal 1 and mean on, while
// 0, 2, 3 and -1 mean off. Putting the same text under all three keys lets one row check both the
// number rule and the differing fallbacks.
TEST_F(Form1Test, StoredSpellingsOfOn) {
  struct Case {
    std::string text;
    bool on;
  } cases[] = {{"1", true},  {" 1", true},  {"01", true}, {"1.0", true}, {"0", false}, {"2", false},
               {"3", false}, {"-1", false}, {"", true},   {"abc", true}, {"1x", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Power=\"" + c.text + "\"");
    TestProgram fresh;
    fresh.profile.files[fresh.iniPath()] = "[MenuCheck]\r\nPower=" + c.text +
                                           "\r\nModeSelect=" + c.text +
                                           "\r\nFrequencyWindow=" + c.text + "\r\n";
    fresh.program.Start();
    // Text that is not a number takes the designed value: power on, coil
    // mode, no frequency window.
    const bool designedWindow = false;
    // Lists the table's non-numeric texts by hand. A new row with another such text must be added
    // here as well, or oshirase would be expected to follow c.on: "abc" has on set to true, yet
    // the frequency window must stay closed.
    const bool isNumber = c.text != "" && c.text != "abc" && c.text != "1x";
    EXPECT_EQ(fresh.program.form1().MenuChecked("power_ON"), c.on);
    EXPECT_EQ(fresh.program.form1().MenuChecked("option_HAMINAGI"), c.on);
    EXPECT_EQ(fresh.program.form1().MenuChecked("oshirase"), isNumber ? c.on : designedWindow);
  }
}

// With no file given, the result equals a start with Power=1, ModeSelect=1 and the frequency
// window off.
TEST_F(Form1Test, FirstStartWithoutFileComesUpOnDesignedState) {
  program.Start();
  ExpectState({true, true, true, false});
  EXPECT_FALSE(Checked("oshirase"));
  EXPECT_TRUE(toolkit.messages.empty());
  EXPECT_EQ(profile.files.count(iniPath()), 0u) << "start-up writes nothing";
}

TEST_F(Form1Test, FrequencyWindowOpensAtStartOnlyWhenStored) {
  StartWith("1", "1", "1");
  EXPECT_TRUE(Checked("oshirase"));
  EXPECT_TRUE(window("Form4").Visible());
}

TEST_F(Form1Test, StartUpEndsWithIconAddedAndWindowHidden) {
  StartWith("1", "1");
  // trayIconsShown counts additions and trayIcons holds the icons present now. Checked together,
  // they show that the icon was added once and is still there.
  EXPECT_EQ(toolkit.trayIconsShown, 1);
  EXPECT_EQ(toolkit.trayIcons, (std::map<std::string, std::wstring>{{"Form1", L"ハミナギ"}}));
  EXPECT_FALSE(window("Form1").Visible());
  EXPECT_TRUE(window("Form1").minimized());
}

// Stored spray mode would normally open Form2, so a missing Form2 shows that the start stopped
// before it applied the settings.
TEST_F(Form1Test, SecondInstanceWarnsAndEndsBeforeReadingAnything) {
  system.anotherInstance = true;
  StartWith("2", "2");
  ASSERT_EQ(toolkit.messages.size(), 1u);
  EXPECT_EQ(toolkit.messages[0].text, L"ハミナギは既に起動されています。");
  EXPECT_EQ(toolkit.messages[0].title, L"ハミナギ");
  EXPECT_EQ(system.endCount, 1);
  EXPECT_EQ(toolkit.trayIconsShown, 0);
  EXPECT_EQ(toolkit.Window("Form2"), nullptr);
}

// The refused instance's Timer1 exists, enabled, from the main window's
// creation, and the warning's message loop would deliver its ticks.
TEST_F(Form1Test, RefusedStartPlaysNothingAndCreatesNothingWhileItsWarningIsUp) {
  system.anotherInstance = true;
  // HnTime=99 lies outside the accepted 1 to 10, so a read of the settings dialog would add a
  // second message. The single message expected below therefore also proves that no tick read the
  // settings.
  GivenFile({"[MenuCheck]", "ModeSelect=1", "Power=1", "FrequencyWindow=1", "[HaminagiMode]",
             "HnTime=99"});
  // Must be installed before Start, because the box appears during that call. Three ticks are
  // fired by hand while the box is still up.
  toolkit.onMessageBox = [&](const memory::ShownMessage&) {
    for (int tick = 0; tick < 3; ++tick) timer1().Fire();
  };
  program.Start();
  EXPECT_TRUE(sound.tones.empty());
  ASSERT_EQ(toolkit.messages.size(), 1u) << "no field warning from a settings read";
  for (const char* form : {"Form2", "Form3", "Form4", "Form5"}) {
    // Counts creations instead of looking for open windows, so a window that was created and
    // closed again would also be caught.
    EXPECT_EQ(toolkit.windowsCreated(form), 0) << form;
  }
  EXPECT_EQ(toolkit.trayIconsShown, 0);
  EXPECT_EQ(system.endCount, 1);
}

// Every command from every state of the transition table.
TEST_F(Form1Test, CommandsFromEachState) {
  enum From { CoilOn, CoilOff, SprayOff };
  struct Case {
    const char* command;
    From from;
    State expected;
  } cases[] = {
      {"power_ON", CoilOn, {true, true, true, false}},
      {"power_ON", CoilOff, {true, true, true, false}},
      {"power_ON", SprayOff, {true, true, true, false}},
      {"power_OFF", CoilOn, {false, true, false, false}},
      {"power_OFF", CoilOff, {false, true, false, false}},
      {"power_OFF", SprayOff, {false, false, false, true}},
      {"option_HAMINAGI", CoilOn, {true, true, true, false}},
      {"option_HAMINAGI", CoilOff, {false, true, true, false}},
      {"option_HAMINAGI", SprayOff, {false, true, true, false}},
      {"option_SPRAY", CoilOn, {false, false, false, true}},
      {"option_SPRAY", CoilOff, {false, false, false, true}},
      {"option_SPRAY", SprayOff, {false, false, false, true}},
      {"option_SETTEI", CoilOn, {true, true, false, false}},
      {"option_SETTEI", CoilOff, {false, true, false, false}},
      {"option_SETTEI", SprayOff, {false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " from state " + std::to_string(c.from));
    TestProgram fresh;
    // Indexed by From, so the entries must stay in the order of the enumerators: CoilOn, CoilOff,
    // SprayOff.
    const char* stored[] = {"Power=1\r\nModeSelect=1", "Power=2\r\nModeSelect=1",
                            "Power=2\r\nModeSelect=2"};
    fresh.profile.files[fresh.iniPath()] = std::string("[MenuCheck]\r\n") + stored[c.from] + "\r\n";
    fresh.program.Start();
    // A start with the power off leaves Timer1 enabled until its first tick. Without stopping it
    // here, the option_HAMINAGI row from CoilOff would pass even if the command did not start the
    // timer.
    if (c.from == CoilOff) fresh.program.form1().Timer1().SetEnabled(false);  // its first tick ran
    fresh.toolkit.Window("Form1")->ChooseMenu(c.command);
    Form1& f1 = fresh.program.form1();
    EXPECT_EQ(f1.MenuChecked("power_ON"), c.expected.powerOn);
    EXPECT_NE(f1.MenuChecked("power_ON"), f1.MenuChecked("power_OFF"));
    EXPECT_EQ(f1.MenuChecked("option_HAMINAGI"), c.expected.coil);
    EXPECT_NE(f1.MenuChecked("option_HAMINAGI"), f1.MenuChecked("option_SPRAY"));
    EXPECT_EQ(f1.Timer1().Enabled(), c.expected.timerRunning);
    auto* spray = fresh.toolkit.Window("Form2");
    EXPECT_EQ(spray != nullptr && spray->Visible(), c.expected.sprayOpen);
    EXPECT_FALSE(f1.MenuChecked("power_ON") && !f1.MenuChecked("option_HAMINAGI"))
        << "power on implies coil mode";
  }
}

// The spray mark is already set when option_SPRAY is chosen, so the command has to create the
// window again even though the mode does not change.
TEST_F(Form1Test, SprayModeReopensTheSprayWindowClosedByItsOwnBox) {
  StartWith("2", "2");
  window("Form2").CloseBox();
  EXPECT_EQ(toolkit.Window("Form2"), nullptr);
  EXPECT_TRUE(Checked("option_SPRAY")) << "closing the window changes no mark";
  window("Form1").ChooseMenu("option_SPRAY");
  EXPECT_TRUE(window("Form2").Visible());
}

// The second choice unloads Form4 instead of hiding it, hence the null lookup at the end.
TEST_F(Form1Test, FrequencyWindowToggles) {
  StartWith("2", "1");
  window("Form1").ChooseMenu("oshirase");
  EXPECT_TRUE(Checked("oshirase"));
  EXPECT_TRUE(window("Form4").Visible());
  window("Form1").ChooseMenu("oshirase");
  EXPECT_FALSE(Checked("oshirase"));
  EXPECT_EQ(toolkit.Window("Form4"), nullptr);
}

// Opening the settings stops Timer1, and closing them would set it again by the power mark. Here
// the dialog stays open and the power is already marked on, so the restart can only come from the
// command itself.
TEST_F(Form1Test, OnWhileSettingsDialogIsOpenStartsTheTimerAtOnce) {
  StartWith("1", "1");
  window("Form1").ChooseMenu("option_SETTEI");
  EXPECT_FALSE(timer1().Enabled());
  window("Form1").ChooseMenu("power_ON");
  EXPECT_TRUE(timer1().Enabled());
}

TEST_F(Form1Test, VersionCommandShowsOneDialog) {
  StartWith("1", "1");
  window("Form1").ChooseMenu("menu_version");
  window("Form1").ChooseMenu("menu_version");
  EXPECT_EQ(toolkit.windowsCreated("Form3"), 1);
  EXPECT_TRUE(window("Form3").Visible());
}

TEST_F(Form1Test, ExitSavesTheThreeMarksInOrderThenRemovesTheIconAndEnds) {
  struct Case {
    std::string power, mode, window;
    // The expected saved texts, listed in the order the exit writes them, which differs from the
    // order of the inputs above.
    std::wstring mode_, power_, window_;
  } cases[] = {
      {"1", "1", "2", L"1", L"1", L"2"},
      {"2", "1", "1", L"1", L"2", L"1"},
      {"1", "2", "2", L"2", L"2", L"2"},  // spray mode always saves the power off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Power=" + c.power + " ModeSelect=" + c.mode);
    TestProgram fresh;
    fresh.GivenMenuChecks(c.power, c.mode, c.window);
    fresh.program.Start();
    fresh.toolkit.Window("Form1")->ChooseMenu("menu_exit");
    // Fatal on a wrong count, because the lines below index writes 0 to 2.
    ASSERT_EQ(fresh.profile.writes.size(), 3u);
    EXPECT_EQ(fresh.profile.writes[0].key, L"ModeSelect");
    EXPECT_EQ(fresh.profile.writes[1].key, L"Power");
    EXPECT_EQ(fresh.profile.writes[2].key, L"FrequencyWindow");
    EXPECT_EQ(fresh.Stored(L"MenuCheck", L"ModeSelect"), c.mode_);
    EXPECT_EQ(fresh.Stored(L"MenuCheck", L"Power"), c.power_);
    EXPECT_EQ(fresh.Stored(L"MenuCheck", L"FrequencyWindow"), c.window_);
    EXPECT_EQ(fresh.profile.writes[0].value.size(), 50u) << "values are padded to 50 characters";
    EXPECT_TRUE(fresh.toolkit.trayIcons.empty());
    EXPECT_EQ(fresh.system.endCount, 1);
    EXPECT_TRUE(fresh.toolkit.messages.empty());
  }
}

TEST_F(Form1Test, ExitThatCannotWriteTheFileSaysSoOnceAndStillEnds) {
  StartWith("1", "1");
  // Set after the start, so that only the exit's saving fails. Three marks are due to be saved,
  // yet a single message is expected.
  profile.readOnly.insert(iniPath());
  window("Form1").ChooseMenu("menu_exit");
  ASSERT_EQ(toolkit.messages.size(), 1u);
  EXPECT_NE(toolkit.messages[0].text.find(iniPath()), std::wstring::npos);
  EXPECT_EQ(toolkit.messages[0].title, L"ハミナギ");
  EXPECT_TRUE(toolkit.trayIcons.empty());
  EXPECT_EQ(system.endCount, 1);
}

// Unlike menu_exit, which writes three keys, this way of closing writes none.
TEST_F(Form1Test, ClosingByWindowsRemovesTheIconAndSavesNothing) {
  StartWith("1", "1");
  window("Form1").CloseBox();
  EXPECT_TRUE(toolkit.trayIcons.empty());
  EXPECT_TRUE(profile.writes.empty());
}

// End task, taskkill and log-off close every window of the program. Once the
// main window has gone the program has ended: the other windows' closing
// cannot read the main window's marks and so load it again.
TEST_F(Form1Test, ClosingByWindowsEndsTheProgramAtOnce) {
  struct Case {
    const char* name;
    bool underWarning;
  } cases[] = {{"nothing else up", false}, {"a warning of a hidden settings read up", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram fresh;
    // FrequencyWindow=1 opens Form4 and the version command adds Form3, so other windows are up
    // when the main one closes. HnTime=99 is there to draw a warning on the first settings read.
    fresh.GivenFile({"[MenuCheck]", "ModeSelect=1", "Power=1", "FrequencyWindow=1",
                     "[HaminagiMode]", "HnTime=99"});
    fresh.program.Start();
    fresh.toolkit.Window("Form1")->ChooseMenu("menu_version");
    auto close = [&] { fresh.toolkit.Window("Form1")->CloseBox(); };
    if (c.underWarning) {
      fresh.toolkit.onMessageBox = [&](const memory::ShownMessage&) { close(); };
      // The tick reads the settings, the value 99 is refused, and the warning box runs the
      // handler. The main window is thus closed while the tick is still in progress.
      fresh.toolkit.timer(0).Fire();
      ASSERT_EQ(fresh.toolkit.messages.size(), 1u);
    } else {
      close();
    }
    EXPECT_EQ(fresh.system.endCount, 1);
    EXPECT_TRUE(fresh.toolkit.trayIcons.empty());
    // A main window loaded a second time would raise this count or the next one to 2.
    EXPECT_EQ(fresh.toolkit.trayIconsShown, 1);
    EXPECT_EQ(fresh.toolkit.windowsCreated("Form1"), 1);
    EXPECT_TRUE(fresh.profile.writes.empty());
  }
}

TEST(TrayIconTest, OnlyTheRightButtonReleaseOpensTheMenu) {
  using platform::TrayMouse;
  // A new program for each event keeps popupCount at 0 or 1 instead of adding up over the loop.
  // The press, RightDown, must open nothing; only the release does.
  for (TrayMouse what : {TrayMouse::Move, TrayMouse::LeftDown, TrayMouse::LeftUp,
                         TrayMouse::LeftDoubleClick, TrayMouse::RightDown, TrayMouse::RightUp,
                         TrayMouse::RightDoubleClick, TrayMouse::MiddleDown, TrayMouse::MiddleUp,
                         TrayMouse::MiddleDoubleClick, TrayMouse::Other}) {
    SCOPED_TRACE(static_cast<int>(what));
    TestProgram fresh;
    fresh.program.Start();
    fresh.toolkit.Window("Form1")->TrayMouse(what);
    EXPECT_EQ(fresh.toolkit.Window("Form1")->popupCount(), what == TrayMouse::RightUp ? 1 : 0);
  }
}

TEST(TrayIconTest, MenuChosenFromThePopupRunsItsCommand) {
  TestProgram fresh;
  fresh.program.Start();
  // Popups take these entries in order, one for each right-button release. The first picks
  // power_OFF and the second must leave that mark as it is.
  fresh.toolkit.popupChoices = {"power_OFF", ""};
  fresh.toolkit.Window("Form1")->TrayMouse(platform::TrayMouse::RightUp);
  EXPECT_TRUE(fresh.program.form1().MenuChecked("power_OFF"));
  fresh.toolkit.Window("Form1")->TrayMouse(platform::TrayMouse::RightUp);  // dismissed
  EXPECT_TRUE(fresh.program.form1().MenuChecked("power_OFF"));
}

}  // namespace
}  // namespace hm::testing
