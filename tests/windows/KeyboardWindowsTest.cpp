// The keys as the program's message loop hands them to the dialog manager:
// Enter presses the push button that has the focus, however the focus came
// to it, as Space does, and does what it did before where no push button has
// it; a key that holds the spray can or the link down is no press once the
// focus has gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "info/Form3.h"
#include "info/Form4.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32Window.h"
#include "settings/Form5.h"
#include "settings/SettingsFile.h"
#include "sound/Form2.h"
#include "tests/windows/RealWindowsFixture.h"

namespace hm::testing {
namespace {

constexpr LPARAM kKeyUp = static_cast<LPARAM>(0xC0000001u);  // previous state down, released

class KeyboardWindowsTest : public RealWindowsFixture {
 public:  // for the cases' steps
  // What the windows have queued, handled by the program's own loop. The
  // main window's timer, which runs from the program's start, is left out:
  // its ticks would sound tones between the test's keys.
  void RunQueued() {
    toolkit.Run([] { return HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) == 0; });
  }
  void KeyDown(WPARAM key) {
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    RunQueued();
  }
  void KeyUp(WPARAM key) {
    PostMessageW(GetFocus(), WM_KEYUP, key, kKeyUp);
    RunQueued();
  }
  void Key(WPARAM key) {
    KeyDown(key);
    KeyUp(key);
  }
  // A press and release of the left button in the middle of a child window.
  void Click(HWND child) {
    const RECT r = ClientRect(child);
    const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(child, WM_LBUTTONUP, 0, middle);
    RunQueued();
  }
  // Tab until the focus is on the control, from one Tab on.
  void TabTo(platform::Form& form, const std::string& control) {
    for (int i = 0; i < 30 && (i == 0 || GetFocus() != ChildOf(form, control)); ++i) Key(VK_TAB);
  }
  static HWND ChildOf(platform::Form& form, const std::string& control) {
    return dynamic_cast<win32::WindowedControl&>(
               dynamic_cast<win32::Win32Window&>(form.native()).Control(control))
        .hwnd();
  }
  std::wstring Text(platform::Form& form, const std::string& control) {
    return form.control(control).Text();
  }
  bool SettingsSaved() { return profile.files.count(settings::SettingsPath(platform)) != 0; }
};

TEST_F(KeyboardWindowsTest, EnterAndSpacePressThePushButtonThatHasTheFocusHoweverItCameThere) {
  struct Case {
    const char* what;
    std::function<platform::Form&(Program&)> window;
    // Brings the focus to the button, which then reads `button`.
    std::function<void(KeyboardWindowsTest&, platform::Form&)> focus;
    std::string button;
    // What the press did, seen after Enter.
    std::function<bool(KeyboardWindowsTest&, platform::Form&, HWND)> pressed;
  };
  const auto settings = [](Program& p) -> platform::Form& { return p.form5(); };
  const auto version = [](Program& p) -> platform::Form& { return p.form3(); };
  const auto frequency = [](Program& p) -> platform::Form& { return p.form4(); };
  const auto closed = [](KeyboardWindowsTest&, platform::Form&, HWND window) {
    return !IsWindowVisible(window);
  };
  const auto savedAndClosed = [](KeyboardWindowsTest& t, platform::Form&, HWND window) {
    return t.SettingsSaved() && !IsWindowVisible(window);
  };
  const auto range = [](const wchar_t* low, const wchar_t* high) {
    return [low, high](KeyboardWindowsTest& t, platform::Form& form, HWND window) {
      return IsWindowVisible(window) && t.Text(form, "Text2") == low &&
             t.Text(form, "Text3") == high;
    };
  };
  const auto opened = [](KeyboardWindowsTest&, platform::Form&) {};
  const auto tabTo = [](const char* control) {
    return [control](KeyboardWindowsTest& t, platform::Form& form) { t.TabTo(form, control); };
  };
  const auto savedAndOpen = [](KeyboardWindowsTest& t, platform::Form&, HWND window) {
    return t.SettingsSaved() && IsWindowVisible(window);
  };
  const Case cases[] = {
      {"settings, opened", settings, opened, "Command4", savedAndClosed},
      {"settings, shown again after a Tab to another button", settings,
       [](KeyboardWindowsTest& t, platform::Form& form) {
         t.TabTo(form, "Command2");
         form.Hide();
         form.Show();
         t.RunQueued();
       },
       "Command4", savedAndClosed},
      {"settings, Tab", settings, tabTo("Command2"), "Command2", range(L"16000", L"18000")},
      {"settings, Tab to Apply", settings, tabTo("Command6"), "Command6", savedAndOpen},
      {"settings, Tab round to OK", settings, tabTo("Command4"), "Command4", savedAndClosed},
      {"settings, arrow", settings,
       [](KeyboardWindowsTest& t, platform::Form& form) {
         t.TabTo(form, "Command1");
         t.Key(VK_RIGHT);
       },
       "Command2", range(L"16000", L"18000")},
      {"settings, click", settings,
       [](KeyboardWindowsTest& t, platform::Form& form) {
         t.Click(t.ChildOf(form, "Command3"));
         // The fields changed back, so that only a second press sets them.
         form.control("Text2").SetText(L"6000");
         form.control("Text3").SetText(L"9000");
       },
       "Command3", range(L"20000", L"27000")},
      {"version, opened", version, opened, "Command1", closed},
      {"version, Tab past the link", version, tabTo("Command1"), "Command1", closed},
      {"frequency, opened", frequency, opened, "Command1", closed},
  };
  for (const WPARAM key : {VK_RETURN, VK_SPACE}) {
    SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Space");
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      profile.files.clear();
      platform::Form& form = c.window(program);
      form.Show();
      HWND window = Hwnd(form);
      RunQueued();
      c.focus(*this, form);
      ASSERT_EQ(GetFocus(), ChildOf(form, c.button));
      EXPECT_EQ(GetWindowLongPtrW(GetFocus(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON)
          << "the focused button wears the default frame";
      Key(key);
      EXPECT_TRUE(c.pressed(*this, form, window));
      if (IsWindowVisible(window)) {
        // A second stroke presses it again.
        profile.files.clear();
        form.control("Text2").SetText(L"6000");
        Key(key);
        EXPECT_TRUE(c.pressed(*this, form, window)) << "the second stroke";
        form.Unload();
      }
    }
  }
}

// However the focus moves, by Tab or by the mouse, the push button that has
// it is the one framed as the default, and with the focus on a field none is.
TEST_F(KeyboardWindowsTest, OnlyTheFocusedPushButtonWearsTheDefaultFrame) {
  struct Step {
    const char* what;
    std::function<void(KeyboardWindowsTest&, platform::Form&)> move;
    const char* focused;
    const char* framed;  // or nullptr: none
  } steps[] = {
      {"opened on OK", [](KeyboardWindowsTest&, platform::Form&) {}, "Command4", "Command4"},
      {"Tab to Cancel", [](KeyboardWindowsTest& t, platform::Form& f) { t.TabTo(f, "Command5"); },
       "Command5", "Command5"},
      {"a click in a field",
       [](KeyboardWindowsTest& t, platform::Form& f) { t.Click(t.ChildOf(f, "Text2")); }, "Text2",
       nullptr},
      {"Tab to Apply", [](KeyboardWindowsTest& t, platform::Form& f) { t.TabTo(f, "Command6"); },
       "Command6", "Command6"},
      {"Tab to a field", [](KeyboardWindowsTest& t, platform::Form& f) { t.TabTo(f, "Text6"); },
       "Text6", nullptr},
  };
  const char* const buttons[] = {"Command1", "Command2", "Command3",
                                 "Command4", "Command5", "Command6"};
  platform::Form& form = program.form5();
  form.Show();
  RunQueued();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.move(*this, form);
    ASSERT_EQ(GetFocus(), ChildOf(form, step.focused));
    std::vector<std::string> framed;
    for (const char* button : buttons) {
      if ((GetWindowLongPtrW(ChildOf(form, button), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        framed.emplace_back(button);
    }
    EXPECT_EQ(framed,
              step.framed ? std::vector<std::string>{step.framed} : std::vector<std::string>{});
  }
  form.Unload();
}

TEST_F(KeyboardWindowsTest, EnterAndEscapeElsewhereLeaveTheSettingsAsTheyAre) {
  struct Case {
    const char* what;
    const char* control;  // reached by Tab, or OK where the dialog opens
    WPARAM key;
  } cases[] = {
      {"Enter in the first field", "Text6", VK_RETURN},
      {"Escape in the first field", "Text6", VK_ESCAPE},
      {"Enter on the check box", "Check1", VK_RETURN},
      {"Escape on OK", nullptr, VK_ESCAPE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    profile.files.clear();
    platform::Form& form = program.form5();
    form.Show();
    RunQueued();
    if (c.control) TabTo(form, c.control);
    HWND focus = GetFocus();
    const std::wstring text = Text(form, "Text2");
    const bool checked = form.control("Check1").Checked();
    if (c.control) {
      for (const char* button : {"Command4", "Command5", "Command6"})
        EXPECT_EQ(GetWindowLongPtrW(ChildOf(form, button), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON)
            << button << " is no default with the focus elsewhere";
    }
    Key(c.key);
    EXPECT_TRUE(IsWindowVisible(Hwnd(form))) << "the dialog stays open";
    EXPECT_FALSE(SettingsSaved());
    EXPECT_EQ(GetFocus(), focus);
    EXPECT_EQ(Text(form, "Text2"), text);
    EXPECT_EQ(form.control("Check1").Checked(), checked);
    form.Unload();
  }
}

TEST_F(KeyboardWindowsTest, AKeyHoldingTheCanOrTheLinkIsNoPressOnceTheFocusHasGone) {
  enum class Lost { ByTab, ByDeactivation };
  struct Case {
    const char* what;
    bool link;
    WPARAM key;
    Lost lost;
  } cases[] = {
      {"can, Space, deactivated", false, VK_SPACE, Lost::ByDeactivation},
      {"can, Enter, deactivated", false, VK_RETURN, Lost::ByDeactivation},
      {"link, Space, Tab", true, VK_SPACE, Lost::ByTab},
      {"link, Enter, Tab", true, VK_RETURN, Lost::ByTab},
      {"link, Space, deactivated", true, VK_SPACE, Lost::ByDeactivation},
      {"link, Enter, deactivated", true, VK_RETURN, Lost::ByDeactivation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sound.tones.clear();
    shell.opened.clear();
    platform::Form& form = c.link ? static_cast<platform::Form&>(program.form3())
                                  : static_cast<platform::Form&>(program.form2());
    form.Show();
    RunQueued();
    if (c.link) Key(VK_TAB);
    HWND part = GetFocus();
    ASSERT_TRUE(IsChild(Hwnd(form), part));
    ASSERT_NE(part, c.link ? ChildOf(form, "Command1") : nullptr);

    KeyDown(c.key);
    if (c.lost == Lost::ByTab) {
      KeyDown(VK_TAB);
      EXPECT_EQ(GetFocus(), ChildOf(form, "Command1"));
      KeyUp(VK_TAB);
    } else {
      // Another window takes the activation, as Alt+Tab gives it.
      HWND elsewhere = CreateWindowExW(0, L"STATIC", L"elsewhere", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                       50, nullptr, nullptr, nullptr, nullptr);
      SetActiveWindow(elsewhere);
      RunQueued();
      EXPECT_EQ(GetFocus(), elsewhere);
      KeyUp(c.key);
      DestroyWindow(elsewhere);
    }
    if (c.lost == Lost::ByTab) KeyUp(c.key);
    EXPECT_TRUE(sound.tones.empty()) << "a burst";
    EXPECT_TRUE(shell.opened.empty()) << "the link opened";
    EXPECT_TRUE(IsWindowVisible(Hwnd(form))) << "OK pressed";

    // Back on the part, the next stroke is one press again.
    SetActiveWindow(Hwnd(form));
    SetFocus(part);
    RunQueued();
    Key(c.key);
    EXPECT_EQ(sound.tones.size(), c.link ? 0u : 1u);
    EXPECT_EQ(shell.opened.size(), c.link ? 1u : 0u);
    form.Unload();
  }
}

}  // namespace
}  // namespace hm::testing
