// The tick of Timer1 in coil mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "info/Form4.h"
#include "settings/Form5.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

class CoilToneCycleTest : public ProgramFixture {
 protected:
  // Writes the live fields of the dialog, not the file. Length and interval are in seconds; the
  // tone's frequency is drawn from start up to, but not including, end, so a range such as 7000 to
  // 7001 can only give 7000. Tests that need a known frequency rely on that.
  void SetCoilFields(const std::wstring& length, const std::wstring& interval,
                     const std::wstring& start, const std::wstring& end) {
    auto& form5 = program.form5();
    form5.control("Text6").SetText(length);
    form5.control("Text1").SetText(interval);
    form5.control("Text2").SetText(start);
    form5.control("Text3").SetText(end);
  }
  std::wstring Label2() { return window("Form4").Control("Label2").Text(); }
};

TEST_F(CoilToneCycleTest, PowerOffStopsTheTimerAndDoesNothingElse) {
  // The first argument is the power (1 on, 2 off), the second the mode (1 coil, 2 spray).
  GivenMenuChecks("2", "1");
  program.Start();
  ASSERT_TRUE(timer1().Enabled()) << "coil mode with the power off leaves the timer running";

  timer1().Fire();

  EXPECT_FALSE(timer1().Enabled());
  EXPECT_EQ(timer1().Interval(), 1000);
  EXPECT_TRUE(sound.tones.empty());
  EXPECT_EQ(toolkit.windowsCreated("Form5"), 0) << "no field is read";
  EXPECT_EQ(toolkit.windowsCreated("Form4"), 0) << "the label is not written";
}

TEST_F(CoilToneCycleTest, PowerOffAfterAToneKeepsLabelAndPeriod) {
  // With no stored menu checks the program starts in coil mode with the power on, so this tick
  // plays and leaves a 5000 ms period and the label 7000 behind for the later checks.
  program.Start();
  SetCoilFields(L"2", L"5", L"7000", L"7001");
  timer1().Fire();
  ASSERT_EQ(sound.tones.size(), 1u);
  // Switch off, close the settings dialog, then choose coil mode: the timer
  // runs with the power off.
  window("Form1").ChooseMenu("power_OFF");
  program.form5().Unload();
  window("Form1").ChooseMenu("option_HAMINAGI");
  ASSERT_TRUE(timer1().Enabled());
  // Counted after the unload, so a tick that read any field would have to create the dialog again
  // and raise the count.
  const int createdBefore = toolkit.windowsCreated("Form5");

  timer1().Fire();

  EXPECT_FALSE(timer1().Enabled());
  EXPECT_EQ(timer1().Interval(), 5000);
  EXPECT_EQ(sound.tones.size(), 1u);
  EXPECT_EQ(toolkit.windowsCreated("Form5"), createdBefore);
  EXPECT_EQ(Label2(), L"7000");
}

TEST_F(CoilToneCycleTest, PowerOnPlaysOneToneFromTheFieldsThenShowsIt) {
  struct Case {
    std::wstring length, interval, start, end;
    // What the tone and the timer must come to. An ascending range leaves out its end, so 6000 to
    // 9000 gives at most 8999 and 26999 to 27000 gives 26999 alone; the reversed pair is checked
    // against both of its ends.
    int lengthMs, periodMs, lowest, highest;
  } cases[] = {
      {L"1", L"3", L"6000", L"9000", 1000, 3000, 6000, 8999},
      {L"10", L"10", L"26999", L"27000", 10000, 10000, 26999, 26999},
      {L"10", L"1", L"100", L"27000", 10000, 1000, 100, 26999},
      {L"1", L"10", L"9000", L"6000", 1000, 10000, 6000, 9000},
      {L"3", L"3", L"6,000", L"6,001", 3000, 3000, 6000, 6000},  // the arrows' grouping
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.length.begin(), c.length.end()) + " s, every " +
                 std::string(c.interval.begin(), c.interval.end()) + " s");
    TestProgram fresh;
    fresh.program.Start();
    auto& form5 = fresh.program.form5();
    form5.control("Text6").SetText(c.length);
    form5.control("Text1").SetText(c.interval);
    form5.control("Text2").SetText(c.start);
    form5.control("Text3").SetText(c.end);
    auto& timer = fresh.toolkit.timer(0);
    bool periodSetBeforeTone = false, labelUnwrittenDuringTone = false;
    // Runs inside the tick, while the tone plays, and so catches the order of steps that the end
    // state cannot show: the new period is set before the tone, and Form4, which holds the label,
    // does not exist until after it.
    fresh.sound.onTone = [&](const memory::MemorySound::Tone&) {
      periodSetBeforeTone = timer.Interval() == c.periodMs;
      labelUnwrittenDuringTone = fresh.toolkit.Window("Form4") == nullptr;
    };

    timer.Fire();

    ASSERT_EQ(fresh.sound.tones.size(), 1u);
    const auto tone = fresh.sound.tones[0];
    EXPECT_EQ(tone.durationMs, c.lengthMs);
    EXPECT_GE(tone.frequencyHz, c.lowest);
    EXPECT_LE(tone.frequencyHz, c.highest);
    EXPECT_EQ(timer.Interval(), c.periodMs);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_TRUE(periodSetBeforeTone);
    EXPECT_TRUE(labelUnwrittenDuringTone);
    auto* form4 = fresh.toolkit.Window("Form4");
    ASSERT_NE(form4, nullptr);
    EXPECT_FALSE(form4->Visible());
    EXPECT_EQ(form4->Control("Label2").Text(), std::to_wstring(tone.frequencyHz));
    EXPECT_FALSE(fresh.program.form1().MenuChecked("oshirase"));
    EXPECT_FALSE(fresh.toolkit.Window("Form5")->Visible());
  }
}

TEST_F(CoilToneCycleTest, TickDuringASettingsWarningWaits) {
  // The first tick creates the settings dialog from the file. A refused value
  // there raises a warning box; a tick that falls due while the box is up
  // does not run, so nothing reads the refused text still in its field. The
  // first tick then goes on with the field's default.
  struct Case {
    std::string line;
    // A refused length falls back to 1 second and leaves the interval at its designed 3 seconds. A
    // refused interval becomes 1 second, not the designed 3, hence the 1000 ms period in the last
    // two cases.
    int lengthMs, periodMs;
  } cases[] = {
      {"HnTime=0", 1000, 3000},
      {"HnTime=40", 1000, 3000},
      {"HnInterval=0", 1000, 1000},
      {"HnInterval=99", 1000, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TestProgram fresh;
    fresh.GivenDialogFile({c.line});
    fresh.program.Start();
    auto& timer = fresh.toolkit.timer(0);
    int periodDuringFirstTone = 0;
    fresh.sound.onTone = [&](const memory::MemorySound::Tone&) {
      // The tone is already counted when this runs, so a size of 1 means the first tone. The
      // period is noted here because it must be in place before the tone.
      if (fresh.sound.tones.size() == 1) periodDuringFirstTone = timer.Interval();
    };
    // Starts at -1 so that the check for 0 below also fails when no box ever came up.
    int tonesDuringTheBox = -1;
    fresh.toolkit.onMessageBox = [&](const memory::ShownMessage&) {
      // Plays the tick that falls due while the box is up. It is nested in the outer Fire, and no
      // tone may have been counted once it returns.
      timer.Fire();
      tonesDuringTheBox = static_cast<int>(fresh.sound.tones.size());
    };

    timer.Fire();

    EXPECT_EQ(tonesDuringTheBox, 0);
    ASSERT_EQ(fresh.sound.tones.size(), 1u);
    EXPECT_EQ(fresh.sound.tones[0].durationMs, c.lengthMs);
    EXPECT_EQ(periodDuringFirstTone, c.periodMs);
  }
}

// The sound device is readied whenever the power is switched on, so that the
// first tone starts on its tick; at start-up only once the icon is shown, so
// that the icon does not wait for the device.
TEST_F(CoilToneCycleTest, SwitchingThePowerOnReadiesTheSoundDeviceOnce) {
  struct Case {
    const char* what;
    std::string power, mode;
    int warmUpsAtStart;
  } cases[] = {
      {"started with the power on", "1", "1", 1},
      {"started with the power off", "2", "1", 0},
      {"started in spray mode", "2", "2", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram fresh;
    fresh.GivenMenuChecks(c.power, c.mode);
    std::vector<bool> iconShownAtWarmUp;
    fresh.sound.onWarmUp = [&] {
      iconShownAtWarmUp.push_back(fresh.toolkit.trayIcons.count("Form1") > 0);
    };
    fresh.program.Start();
    EXPECT_EQ(fresh.sound.warmUps, c.warmUpsAtStart);

    // Brings each start to the same state, coil mode with the power off, so that the power_ON
    // below is a real switch from off to on and must add exactly one warm-up.
    fresh.window("Form1").ChooseMenu("power_OFF");
    fresh.window("Form1").ChooseMenu("option_HAMINAGI");
    EXPECT_EQ(fresh.sound.warmUps, c.warmUpsAtStart) << "coil mode with the power off";
    fresh.window("Form1").ChooseMenu("power_ON");
    EXPECT_EQ(fresh.sound.warmUps, c.warmUpsAtStart + 1);
    // One entry for each warm-up, all true: a start with the power on gives two entries, the other
    // starts give one. A warm-up that ran before the icon was shown would leave a false here.
    EXPECT_EQ(iconShownAtWarmUp, std::vector<bool>(c.warmUpsAtStart + 1, true));
    EXPECT_TRUE(fresh.sound.tones.empty()) << "the warm-up is no tone";
  }
}

TEST_F(CoilToneCycleTest, FirstTickCreatesTheSettingsDialogHidden) {
  program.Start();
  ASSERT_EQ(toolkit.windowsCreated("Form5"), 0);

  timer1().Fire();

  EXPECT_EQ(toolkit.windowsCreated("Form5"), 1);
  EXPECT_FALSE(window("Form5").Visible());
  EXPECT_EQ(sound.tones.size(), 1u);
}

TEST_F(CoilToneCycleTest, LabelShowsThePreviousFrequencyUntilTheToneEnds) {
  program.Start();
  window("Form1").ChooseMenu("oshirase");
  // A range of one value makes the first label certain, 6000, so it can be told from the 7000 of
  // the second tone.
  SetCoilFields(L"1", L"3", L"6000", L"6001");
  timer1().Fire();
  ASSERT_EQ(Label2(), L"6000");

  SetCoilFields(L"1", L"3", L"7000", L"7001");  // an unsaved edit applies at the next tick
  std::wstring duringTone;
  // Reads the label in the middle of the second tick. It must still show 6000 there, although the
  // fields already say 7000.
  sound.onTone = [&](const memory::MemorySound::Tone&) { duringTone = Label2(); };
  timer1().Fire();

  EXPECT_EQ(duringTone, L"6000");
  EXPECT_EQ(Label2(), L"7000");
  EXPECT_TRUE(window("Form4").Visible());
}

}  // namespace
}  // namespace hm::testing
