// The spray window: placement at creation, the mist, the burst and its
// sources in the settings dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "info/Form4.h"
#include "settings/Form5.h"
#include "sound/Form2.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

using platform::ZOrder;

constexpr const char* kMist[] = {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6"};

class Form2Test : public ProgramFixture {
 protected:
  // Starts in spray mode with the power off: the spray window is open.
  void SetUp() override {
    GivenMenuChecks("2", "2");
    program.Start();
  }
  memory::MemoryWindow& spray() { return window("Form2"); }
  memory::MemoryWindow& settings() { return window("Form5"); }
  std::wstring Label2() { return program.form4().control("Label2").Text(); }

  struct Mist {
    bool shown;   // every line visible
    bool hidden;  // every line hidden
    std::wstring caption;
  };
  Mist MistNow() {
    Mist m{true, true, spray().Caption()};
    for (const char* line : kMist) {
      const bool visible = spray().Control(line).Visible();
      m.shown &= visible;
      m.hidden &= !visible;
    }
    return m;
  }
  void ExpectMistShown() {
    const Mist m = MistNow();
    EXPECT_TRUE(m.shown);
    EXPECT_EQ(m.caption, L"プシュゥ～～～");
    for (const char* line : kMist) EXPECT_EQ(spray().Control(line).lineWidth(), 2) << line;
  }
  void ExpectMistHidden() {
    const Mist m = MistNow();
    EXPECT_TRUE(m.hidden);
    EXPECT_EQ(m.caption, L"");
  }
  // One press and release on the can ("Picture1") or around it (""): a click.
  void Spray(const std::string& where) {
    spray().Press(where);
    spray().Release(where);
  }
};

TEST_F(Form2Test, BurstTakesItsLengthAndFrequencyFromTheLiveSettings) {
  struct Case {
    const char* name;
    bool fixed;  // Option2 selected
    std::wstring start, end, burstSeconds, fixedHz, coilSeconds;
    int lengthMs, lowestHz, highestHz;
  } cases[] = {
      {"coil range, spray length", false, L"6000", L"9000", L"2", L"6000", L"5", 2000, 6000, 8999},
      {"range of one", false, L"7000", L"7000", L"1", L"6000", L"3", 1000, 7000, 7000},
      {"range reversed", false, L"9000", L"6000", L"1", L"6000", L"1", 1000, 6000, 9000},
      {"grouped digits", false, L"6,000", L"6,001", L"3", L"6000", L"1", 3000, 6000, 6000},
      {"fixed, range unused", true, L"100", L"27000", L"1", L"16,000", L"5", 1000, 16000, 16000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram fresh;
    fresh.GivenMenuChecks("2", "2");
    fresh.program.Start();
    auto& dialog = *fresh.toolkit.Window("Form5");
    dialog.Click(c.fixed ? "Option2" : "Option1");
    dialog.Type("Text2", c.start);
    dialog.Type("Text3", c.end);
    dialog.Type("Text4", c.burstSeconds);
    dialog.Type("Text5", c.fixedHz);
    dialog.Type("Text6", c.coilSeconds);
    ASSERT_TRUE(fresh.toolkit.messages.empty()) << "every text stands in its field";

    auto& spray = *fresh.toolkit.Window("Form2");
    for (int burst = 0; burst < 3; ++burst) {
      spray.Press("Picture1");
      spray.Release("Picture1");
    }

    ASSERT_EQ(fresh.sound.tones.size(), 3u);
    for (const auto& tone : fresh.sound.tones) {
      EXPECT_EQ(tone.durationMs, c.lengthMs);
      EXPECT_GE(tone.frequencyHz, c.lowestHz);
      EXPECT_LE(tone.frequencyHz, c.highestHz);
    }
    EXPECT_EQ(fresh.program.form4().control("Label2").Text(),
              std::to_wstring(fresh.sound.tones.back().frequencyHz));
  }
}

// While a field's warning is up the refused text still stands in the field,
// and the box is modal to the whole program: a press on the can does
// nothing then. Once the box is dismissed the field holds its default, and
// the next press plays with it.
TEST_F(Form2Test, NoBurstWhileAFieldWarningIsUp) {
  struct Case {
    const char* field;
    std::wstring refused;
    int lengthMs, hz;  // of the burst after the box, with the default in place
  } cases[] = {
      {"Text4", L"0", 1000, 8000},
      {"Text4", L"11", 1000, 8000},
      {"Text5", L"40000", 2000, 6000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " \"" + std::string(c.refused.begin(), c.refused.end()) +
                 "\"");
    TestProgram fresh;
    fresh.GivenMenuChecks("2", "2");
    fresh.program.Start();
    auto& dialog = *fresh.toolkit.Window("Form5");
    dialog.Click("Option2");
    dialog.Type("Text4", L"2");
    dialog.Type("Text5", L"8000");
    ASSERT_TRUE(fresh.toolkit.messages.empty());

    auto& spray = *fresh.toolkit.Window("Form2");
    auto pressTheCan = [&] {
      spray.Press("Picture1");
      spray.Release("Picture1");
    };
    fresh.toolkit.onMessageBox = [&](const memory::ShownMessage&) { pressTheCan(); };
    dialog.Type(c.field, c.refused);

    ASSERT_EQ(fresh.toolkit.messages.size(), 1u) << "the text was refused";
    EXPECT_TRUE(fresh.sound.tones.empty());
    EXPECT_FALSE(spray.Control("Line4").Visible()) << "no mist either";

    pressTheCan();
    ASSERT_EQ(fresh.sound.tones.size(), 1u);
    EXPECT_EQ(fresh.sound.tones[0].durationMs, c.lengthMs);
    EXPECT_EQ(fresh.sound.tones[0].frequencyHz, c.hz);
  }
}

TEST_F(Form2Test, PressShowsTheMistReleaseBurstsAndClickHidesItAfterAPause) {
  for (const std::string where : {"Picture1", ""}) {
    SCOPED_TRACE(where.empty() ? "window surface" : where);
    sound.tones.clear();
    sound.pauses.clear();
    settings().Click("Option2");
    settings().Type("Text5", L"12000");

    spray().Press(where);
    ExpectMistShown();
    EXPECT_TRUE(sound.tones.empty()) << "nothing sounds while the button is held";

    bool mistDuringBurst = false;
    std::wstring labelDuringBurst;
    sound.onTone = [&](const memory::MemorySound::Tone&) {
      mistDuringBurst = MistNow().shown;
      labelDuringBurst = Label2();
    };
    const std::wstring labelBefore = Label2();
    spray().Release(where);
    sound.onTone = nullptr;
    ASSERT_EQ(sound.tones.size(), 1u);
    EXPECT_EQ(sound.tones[0].frequencyHz, 12000);
    EXPECT_TRUE(mistDuringBurst);
    EXPECT_EQ(labelDuringBurst, labelBefore) << "the label changes only after the burst";
    EXPECT_EQ(Label2(), L"12000");
    // The click that follows the release pauses, then hides the mist.
    EXPECT_EQ(sound.pauses, std::vector<int>{300});
    ExpectMistHidden();
    EXPECT_EQ(sound.tones.size(), 1u);
  }
}

TEST_F(Form2Test, MistStaysUntilAClickComes) {
  // Presses released away from where they were made: no click.
  spray().Press("Picture1");
  spray().Release("");
  spray().Press("");
  spray().Release("Picture1");
  EXPECT_EQ(sound.tones.size(), 2u);
  EXPECT_TRUE(sound.pauses.empty());
  ExpectMistShown();

  spray().Press("");
  spray().Release("");
  ExpectMistHidden();
}

TEST_F(Form2Test, WarningLabelTakesNoPresses) {
  spray().Press("Label1");
  spray().Release("Label1");
  ExpectMistHidden();
  EXPECT_TRUE(sound.tones.empty());
  EXPECT_TRUE(sound.pauses.empty());
}

TEST_F(Form2Test, PressesMadeDuringABurstEachRunTheirOwnSequenceAfterIt) {
  // The burst blocks the thread: what the user does meanwhile waits in the
  // queue and is handled in order once the running sequence has returned.
  std::vector<std::string> queued;
  struct AtBurst {
    bool mistShown;
    std::wstring label;
  };
  std::vector<AtBurst> seen;
  sound.onTone = [&](const memory::MemorySound::Tone&) {
    seen.push_back({MistNow().shown, Label2()});
    if (seen.size() == 1) queued = {"Picture1", ""};
  };
  Spray("Picture1");
  for (const auto& where : queued) Spray(where);

  ASSERT_EQ(sound.tones.size(), 3u);
  EXPECT_EQ(sound.pauses, (std::vector<int>{300, 300, 300}));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(seen[i].mistShown) << "each press shows its own mist";
    if (i > 0) {
      EXPECT_EQ(seen[i].label, std::to_wstring(sound.tones[i - 1].frequencyHz));
    }
  }
  EXPECT_EQ(Label2(), std::to_wstring(sound.tones.back().frequencyHz));
  ExpectMistHidden();
}

TEST_F(Form2Test, KeepInFrontIsReadWhenTheWindowIsCreated) {
  for (const bool inFront : {true, false}) {
    SCOPED_TRACE(inFront ? "Check1 set" : "Check1 cleared");
    TestProgram fresh;
    fresh.GivenMenuChecks("2", "1");
    fresh.program.Start();
    fresh.program.form5().control("Check1").SetChecked(inFront);
    fresh.window("Form1").ChooseMenu("option_SPRAY");
    auto& placements = fresh.window("Form2").placements();
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].order, inFront ? ZOrder::Topmost : ZOrder::NotTopmost);

    // Changing the box while the window exists changes nothing...
    fresh.program.form5().control("Check1").SetChecked(!inFront);
    fresh.window("Form1").ChooseMenu("option_SPRAY");
    fresh.window("Form2").Press("Picture1");
    EXPECT_EQ(fresh.window("Form2").placements().size(), 1u);

    // ...until the window is created again.
    fresh.window("Form2").CloseBox();
    fresh.window("Form1").ChooseMenu("option_SPRAY");
    ASSERT_EQ(fresh.window("Form2").placements().size(), 1u);
    EXPECT_EQ(fresh.window("Form2").placements()[0].order,
              inFront ? ZOrder::NotTopmost : ZOrder::Topmost);
  }
}

TEST_F(Form2Test, CreationReadsTheSettingsDialogWithoutShowingIt) {
  EXPECT_TRUE(program.form5().Loaded());
  EXPECT_FALSE(settings().Visible());
}

TEST_F(Form2Test, PlacementKeepsPlaceAndSizeInPixelsRoundedHalvesToEven) {
  TestProgram fresh;
  // 1935 / 30 = 64.5 and 1260 / 8 = 157.5: one half rounds down, one up.
  fresh.toolkit.twipsPerPixelX = 30;
  fresh.toolkit.twipsPerPixelY = 8;
  fresh.program.form2().Load();
  ASSERT_EQ(fresh.window("Form2").placements().size(), 1u);
  const auto& p = fresh.window("Form2").placements()[0];
  EXPECT_EQ(p.left, 0);
  EXPECT_EQ(p.top, 0);
  EXPECT_EQ(p.width, 64);
  EXPECT_EQ(p.height, 158);
}

}  // namespace
}  // namespace hm::testing
