// What every window toolkit of the program must do for the windows written
// against it: one suite, run against the real windows and the in-memory ones.
//
// Instantiate it with a harness type that is default-constructible and gives:
//   platform::Toolkit& Toolkit();
//   // As the user, with the left (1) or right (2) button: a press on a drawn
//   // control of the window ("" = a point of the surface on no control) and
//   // the release over one.
//   void Press(platform::NativeWindow&, const std::string& control, int button);
//   void Release(platform::NativeWindow&, const std::string& over, int button);
//   void Wait(int milliseconds);  // time passes, the messages are handled
//   // The next message boxes run whileUp inside them, then the user answers.
//   void AnswerBoxes(std::function<void()> whileUp);
//   std::vector<std::pair<std::wstring, std::wstring>> Boxes();  // text, title shown
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Toolkit.h"

namespace hm::contract {

// A window with one control of each kind the events come from, and room on
// its surface away from them.
inline platform::FormSpec ContractForm() {
  using namespace platform;
  return {
      .name = "Contract",
      .caption = L"contract",
      .left = 1500,
      .top = 1500,
      .clientWidth = 4500,
      .clientHeight = 3000,
      .controls =
          {
              TextField("Text", L"designed", 120, 120, 1800, 300).MaxLength(4),
              Button("Button", L"押す", 2400, 120, 1200, 360),
              Label("Label", L"ラベル", 120, 900, 1200, 300),
              Picture("Picture", PictureSource::None, 0, 2400, 900, 1200, 900),
              Label("Hidden", L"隠れ", 120, 1500, 1200, 300).Hidden(),
          },
  };
}

// Where the surface press lands: inside the window, on no control.
inline constexpr int kSurfaceX = 3600, kSurfaceY = 2400;

// The events a window reported, as "control event" lines.
class RecordedEvents final : public platform::WindowEvents {
 public:
  void OnControlEvent(const std::string& control, platform::Event event,
                      const platform::MouseArgs& args) override {
    if (onEvent) onEvent(control, event);
    static const char* const names[] = {"Change", "Click", "MouseDown", "MouseUp"};
    std::string line =
        (control.empty() ? "surface" : control) + " " + names[static_cast<int>(event)];
    if (event == platform::Event::MouseDown || event == platform::Event::MouseUp)
      line += " " + std::to_string(args.button);
    lines.push_back(line);
  }
  void OnMenuCommand(const std::string& item) override { lines.push_back(item + " menu"); }
  void OnCloseRequested() override { lines.push_back("close"); }
  void OnTrayMouse(platform::TrayMouse) override { lines.push_back("tray"); }

  std::vector<std::string> lines;
  std::function<void(const std::string&, platform::Event)> onEvent;
};

template <class Harness>
class ToolkitContract : public ::testing::Test {
 protected:
  // Left hidden: the events are the same, and under Wine a shown window
  // takes seconds to go.
  std::shared_ptr<platform::NativeWindow> NewWindow() {
    return harness.Toolkit().NewWindow(spec, events);
  }

  const std::shared_ptr<const platform::FormSpec> spec =
      std::make_shared<const platform::FormSpec>(ContractForm());
  RecordedEvents events;
  Harness harness;
};

TYPED_TEST_SUITE_P(ToolkitContract);

// The dialog's field checks run on every change of a field's text, whoever
// makes it, and read the new text in the handler.
TYPED_TEST_P(ToolkitContract, EverySetTextOfAFieldReportsAChangeWithTheNewTextInPlace) {
  auto window = this->NewWindow();
  auto& field = window->Control("Text");
  std::vector<std::wstring> seen;
  this->events.onEvent = [&](const std::string&, platform::Event event) {
    if (event != platform::Event::Change) return;
    seen.push_back(field.Text());
    // A check that puts its default back, as the dialog does.
    if (field.Text() == L"refused") field.SetText(L"1");
  };
  this->events.lines.clear();

  field.SetDigitsOnly();
  field.SetText(L"12345abc");  // text from code is not held to the field's limits
  field.SetText(L"12345abc");  // the same text again
  field.SetText(L"refused");
  field.SetText(L"");
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"12345abc", L"12345abc", L"refused", L"1", L""}));
  EXPECT_EQ(field.Text(), L"");

  // No other property, and no other control's text, reports anything.
  seen.clear();
  this->events.lines.clear();
  window->Control("Label").SetText(L"新しい");
  window->Control("Button").SetText(L"別");
  window->Control("Button").SetEnabled(false);
  window->Control("Picture").SetVisible(false);
  field.SetEnabled(false);
  field.SetVisible(false);
  EXPECT_EQ(this->events.lines, std::vector<std::string>{});
  EXPECT_EQ(window->Control("Label").Text(), L"新しい");
  EXPECT_FALSE(window->Control("Button").Enabled());
  EXPECT_FALSE(window->Control("Picture").Visible());
  window->Destroy();
}

// The spray window bursts on the release and hides the mist on the click.
TYPED_TEST_P(ToolkitContract, DrawnControlsReportPressReleaseAndThenAClick) {
  const struct {
    const char* name;
    const char *pressOn, *releaseOver;
    int button;
    std::vector<std::string> reported;
  } cases[] = {
      {"on the picture",
       "Picture",
       "Picture",
       1,
       {"Picture MouseDown 1", "Picture MouseUp 1", "Picture Click"}},
      {"on a label", "Label", "Label", 1, {"Label MouseDown 1", "Label MouseUp 1", "Label Click"}},
      {"on the surface", "", "", 1, {"surface MouseDown 1", "surface MouseUp 1", "surface Click"}},
      {"released off the picture", "Picture", "", 1, {"Picture MouseDown 1", "Picture MouseUp 1"}},
      {"released on the picture", "", "Picture", 1, {"surface MouseDown 1", "surface MouseUp 1"}},
      {"with the right button",
       "Picture",
       "Picture",
       2,
       {"Picture MouseDown 2", "Picture MouseUp 2"}},
      {"on a hidden label",
       "Hidden",
       "Hidden",
       1,
       {"surface MouseDown 1", "surface MouseUp 1", "surface Click"}},
  };
  auto window = this->NewWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    this->events.lines.clear();
    this->harness.Press(*window, c.pressOn, c.button);
    this->harness.Release(*window, c.releaseOver, c.button);
    EXPECT_EQ(this->events.lines, c.reported);
  }
  this->events.lines.clear();
  this->harness.Release(*window, "Picture", 1);
  EXPECT_EQ(this->events.lines, std::vector<std::string>{}) << "a release with no press";
  window->Destroy();
}

// Form1's tick: the first comes one interval after the timer starts. A new
// interval starts the count again, so a tick never comes early; the interval
// the timer already has leaves the count alone, so a tick that sets it keeps
// the ticks one interval apart.
TYPED_TEST_P(ToolkitContract, ATimerTicksAnIntervalAfterItStartsAndANewIntervalStartsItAgain) {
  int ticks = 0;
  auto timer = this->harness.Toolkit().CreateTimer(2000, true, [&] { ++ticks; });
  this->harness.Wait(1000);
  EXPECT_EQ(ticks, 0) << "before the interval";
  timer->SetInterval(2000);
  this->harness.Wait(1500);
  EXPECT_EQ(ticks, 1) << "the same interval kept the count";
  timer->SetInterval(3000);
  this->harness.Wait(2500);
  EXPECT_EQ(ticks, 1) << "the new interval started the count again";
  this->harness.Wait(1000);
  EXPECT_EQ(ticks, 2);

  timer->SetEnabled(false);
  timer->SetInterval(300);
  this->harness.Wait(1000);
  EXPECT_EQ(ticks, 2) << "a stopped timer does not tick";
  EXPECT_EQ(timer->Interval(), 300) << "the interval stays set while stopped";
  EXPECT_FALSE(timer->Enabled());
  timer->SetEnabled(true);
  this->harness.Wait(1000);
  EXPECT_GE(ticks, 3) << "started again, with the new interval";
}

// The windows skip input, ticks and closing while a box is up.
TYPED_TEST_P(ToolkitContract, MessageShowingHoldsWhileTheBoxIsUpAndTheBoxShowsItsWords) {
  auto& toolkit = this->harness.Toolkit();
  std::vector<bool> showingInside;
  this->harness.AnswerBoxes([&] { showingInside.push_back(toolkit.MessageShowing()); });
  EXPECT_FALSE(toolkit.MessageShowing());
  toolkit.ShowMessage(L"鳴動間隔の設定が正しくありません。", L"ハミナギ");
  EXPECT_EQ(showingInside, std::vector<bool>{true}) << "returns only once answered";
  EXPECT_FALSE(toolkit.MessageShowing());
  using Box = std::pair<std::wstring, std::wstring>;
  EXPECT_EQ(this->harness.Boxes(),
            (std::vector<Box>{{L"鳴動間隔の設定が正しくありません。", L"ハミナギ"}}));
}

// Unload destroys the window with its controls: nothing is reported from
// then on, and the form made again has its designed values.
TYPED_TEST_P(ToolkitContract, ADestroyedWindowReportsNothingAndANewOneHasTheDesignedValues) {
  auto window = this->NewWindow();
  window->Control("Text").SetText(L"7");
  window->Control("Label").SetText(L"変えた");
  window->Control("Button").SetEnabled(false);
  this->harness.Press(*window, "Picture", 1);
  this->events.lines.clear();

  window->Destroy();
  this->harness.Release(*window, "Picture", 1);
  EXPECT_EQ(this->events.lines, std::vector<std::string>{});

  auto again = this->NewWindow();
  EXPECT_EQ(again->Control("Text").Text(), L"designed");
  EXPECT_EQ(again->Control("Label").Text(), L"ラベル");
  EXPECT_TRUE(again->Control("Button").Enabled());
  EXPECT_FALSE(again->Control("Hidden").Visible());
  EXPECT_EQ(this->events.lines, std::vector<std::string>{}) << "making it reports nothing";
  again->Destroy();
}

REGISTER_TYPED_TEST_SUITE_P(ToolkitContract,
                            EverySetTextOfAFieldReportsAChangeWithTheNewTextInPlace,
                            DrawnControlsReportPressReleaseAndThenAClick,
                            ATimerTicksAnIntervalAfterItStartsAndANewIntervalStartsItAgain,
                            MessageShowingHoldsWhileTheBoxIsUpAndTheBoxShowsItsWords,
                            ADestroyedWindowReportsNothingAndANewOneHasTheDesignedValues);

}  // namespace hm::contract
