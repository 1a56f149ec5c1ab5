// The real message box with the program's windows open: while it is up no
// window of the program takes input, whoever owns the box and whenever the
// window was made; once it is answered every window takes input again.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "app/Form1.h"
#include "info/Form3.h"
#include "settings/Form5.h"
#include "settings/SettingsFile.h"
#include "sound/Form2.h"
#include "tests/windows/RealWindowsFixture.h"

namespace hm::testing {
namespace {

using Wired = WiredProgram<OnRealWindows>;

std::map<std::string, HWND> WindowsOf(Program& program) {
  auto hwnd = [](platform::Form& form) { return reinterpret_cast<HWND>(form.native().Handle()); };
  std::map<std::string, HWND> windows = {{"Form1", hwnd(program.form1())},
                                         {"Form2", hwnd(program.form2())},
                                         {"Form4", hwnd(program.form4())},
                                         {"Form5", hwnd(program.form5())}};
  if (program.form3().Loaded()) windows["Form3"] = hwnd(program.form3());
  return windows;
}

// Looks for the box a few times a second from whatever message loop runs:
// the box's own, once it is up. Then makes the version dialog (a window made
// under the box), reads every window's state and answers the box, and every
// box after it.
class BoxWatch {
 public:
  explicit BoxWatch(Program& program) : program_(program) {
    watching_ = this;
    timer_ = SetTimer(nullptr, 0, 50, &BoxWatch::Look);
  }
  ~BoxWatch() {
    KillTimer(nullptr, timer_);
    watching_ = nullptr;
  }
  BoxWatch(const BoxWatch&) = delete;
  BoxWatch& operator=(const BoxWatch&) = delete;

  bool seen = false;
  std::wstring caption;
  HWND owner = nullptr;
  std::map<std::string, bool> enabled;  // by form, while the box was up

 private:
  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    BoxWatch* self = watching_;
    if (!self) return;
    HWND box = ShownWindowOfThisThread(L"#32770");
    if (!box) return;
    // Any later box (another field's warning of the same read) is answered
    // unread.
    if (self->seen) {
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return;
    }
    self->seen = true;
    wchar_t caption[64] = {};
    GetWindowTextW(box, caption, 64);
    self->caption = caption;
    self->owner = GetWindow(box, GW_OWNER);
    self->program_.form3().Load();
    for (const auto& [name, hwnd] : WindowsOf(self->program_))
      self->enabled[name] = IsWindowEnabled(hwnd) != FALSE;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }

  Program& program_;
  UINT_PTR timer_ = 0;
  static inline BoxWatch* watching_ = nullptr;
};

// A window of another program is active: a plain window the program does
// not know.
struct OtherProgramActive {
  OtherProgramActive() {
    hwnd = CreateWindowExW(0, L"STATIC", L"elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                           100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
  }
  ~OtherProgramActive() { DestroyWindow(hwnd); }
  OtherProgramActive(const OtherProgramActive&) = delete;
  OtherProgramActive& operator=(const OtherProgramActive&) = delete;
  HWND hwnd;
};

TEST(MessageBoxWindowsTest, EveryWindowIsDisabledUnderTheBoxAndEnabledAgainAfterIt) {
  enum class Raised { ByTypingInTheOpenDialog, ByTheReadAtATick };
  const struct {
    const char* name;
    Raised raised;
    const char* owner;  // the form the box belongs to; null: none
  } cases[] = {
      {"a field warning of the open settings dialog", Raised::ByTypingInTheOpenDialog, "Form5"},
      {"the warning of the hidden read at a tick", Raised::ByTheReadAtATick, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Wired wired(GetModuleHandleW(nullptr), L"Haminagi");
    Program& program = wired.program;
    const bool tick = c.raised == Raised::ByTheReadAtATick;
    // Coil mode, the power on only where the tick is wanted; the frequency
    // window opens at start.
    const std::wstring file = settings::SettingsPath(wired.platform);
    wired.profile.files[file] =
        std::string("[MenuCheck]\r\nModeSelect=1\r\nFrequencyWindow=1\r\nPower=") +
        (tick ? "1" : "2") + "\r\n";
    program.Start();
    program.form2().Show();
    ASSERT_TRUE(program.form4().Visible());
    if (tick) {
      // The settings are read again once the dialog is gone: the next tick
      // meets a start frequency the dialog refuses.
      program.form5().Unload();
      wired.profile.files[file] += "[HaminagiMode]\r\nHnFrequencyStart=abc\r\n";
    }

    BoxWatch watch(program);
    if (tick) {
      OtherProgramActive elsewhere;
      const DWORD start = GetTickCount();
      wired.toolkit.Run([&] {
        return (watch.seen && !wired.toolkit.MessageShowing()) || GetTickCount() - start > 10000;
      });
    } else {
      program.form5().Show();
      program.form5().control("Text1").SetText(L"35");
    }

    ASSERT_TRUE(watch.seen) << "no box came";
    EXPECT_EQ(watch.caption, L"ハミナギ");
    const auto windows = WindowsOf(program);
    EXPECT_EQ(watch.owner, c.owner ? windows.at(c.owner) : nullptr) << "who owns the box";
    for (const auto& [name, enabled] : watch.enabled)
      EXPECT_FALSE(enabled) << name << " takes input under the box";
    EXPECT_EQ(watch.enabled.size(), 5u) << "the version dialog was made under the box";
    for (const auto& [name, hwnd] : windows)
      EXPECT_TRUE(IsWindowEnabled(hwnd)) << name << " takes no input after the box";
    EXPECT_EQ(windows.size(), 5u);
  }
}

// Runs the action once, from whatever message loop runs when the box of the
// title is up (that box's own, or one nested in it), then answers that box.
class WhileBoxUp {
 public:
  WhileBoxUp(const wchar_t* title, std::function<void()> action)
      : title_(title), action_(std::move(action)) {
    timer_ = SetTimer(nullptr, 0, 50, &WhileBoxUp::Look);
    watches_[timer_] = this;
  }
  ~WhileBoxUp() {
    KillTimer(nullptr, timer_);
    watches_.erase(timer_);
  }
  WhileBoxUp(const WhileBoxUp&) = delete;
  WhileBoxUp& operator=(const WhileBoxUp&) = delete;

  bool done = false;

 private:
  static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD) {
    auto it = watches_.find(timer);
    if (it == watches_.end() || it->second->done) return;
    WhileBoxUp* self = it->second;
    HWND box = FindWindowW(L"#32770", self->title_);
    if (!box || !IsWindowVisible(box)) return;
    self->done = true;
    self->action_();
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }

  const wchar_t* title_;
  std::function<void()> action_;
  UINT_PTR timer_ = 0;
  static inline std::map<UINT_PTR, WhileBoxUp*> watches_;
};

// The command of the menu item with the caption (before any shortcut shown
// after a tab), anywhere in the menu.
UINT CommandOf(HMENU menu, const std::wstring& caption) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (UINT id = CommandOf(sub, caption)) return id;
      continue;
    }
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    const std::wstring shown = text;
    if (shown.substr(0, shown.find(L'\t')) == caption) return GetMenuItemID(menu, i);
  }
  return 0;
}

// A menu command can reach the main window while a box is up: a choice the
// popup menu posted just before a tick's warning came is handled by the
// box's own message loop. It is refused, as every input under the box.
TEST(MessageBoxWindowsTest, AMenuCommandThatReachesTheMainWindowUnderTheBoxIsRefused) {
  Wired wired(GetModuleHandleW(nullptr), L"Haminagi");
  Program& program = wired.program;
  wired.profile.files[settings::SettingsPath(wired.platform)] =
      "[MenuCheck]\r\nModeSelect=1\r\nPower=2\r\n";
  program.Start();
  const auto form1 = reinterpret_cast<HWND>(program.form1().native().Handle());
  const UINT on = CommandOf(GetMenu(form1), L"ON");
  ASSERT_NE(on, 0u) << "the ON item in the main window's menu";
  WhileBoxUp watch(L"ハミナギ", [&] { SendMessageW(form1, WM_COMMAND, MAKEWPARAM(on, 0), 0); });
  program.form5().Show();
  program.form5().control("Text1").SetText(L"35");
  ASSERT_TRUE(watch.done) << "no box came";
  EXPECT_FALSE(program.form1().MenuChecked("power_ON")) << "the power went on under the box";
  SendMessageW(form1, WM_COMMAND, MAKEWPARAM(on, 0), 0);
  EXPECT_TRUE(program.form1().MenuChecked("power_ON")) << "the command is taken after the box";
}

// A box can come up while another is: a window made under both takes input
// only once the outer box is answered too, not when the inner one closes.
TEST(MessageBoxWindowsTest, AWindowMadeUnderTwoBoxesIsEnabledOnlyAfterTheOuterOne) {
  Wired wired(GetModuleHandleW(nullptr), L"Haminagi");
  Program& program = wired.program;
  program.Start();
  HWND version = nullptr;
  bool enabledUnderBoth = true, enabledUnderTheOuter = true;
  WhileBoxUp inner(L"inner", [&] {
    program.form3().Load();
    version = reinterpret_cast<HWND>(program.form3().native().Handle());
    enabledUnderBoth = IsWindowEnabled(version) != FALSE;
  });
  WhileBoxUp outer(L"outer", [&] {
    wired.toolkit.ShowMessage(L"the inner box", L"inner");
    enabledUnderTheOuter = IsWindowEnabled(version) != FALSE;
  });
  wired.toolkit.ShowMessage(L"the outer box", L"outer");

  ASSERT_TRUE(outer.done && inner.done) << "the boxes did not come";
  ASSERT_NE(version, nullptr);
  EXPECT_FALSE(enabledUnderBoth);
  EXPECT_FALSE(enabledUnderTheOuter) << "enabled when the inner box closed";
  EXPECT_TRUE(IsWindowEnabled(version)) << "takes no input after both boxes";
}

}  // namespace
}  // namespace hm::testing
