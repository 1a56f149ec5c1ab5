// The toolkit against real Win32 windows: placement from twips, controls,
// menus with check marks, the timer.
#include <gtest/gtest.h>

#include <thread>

#include "app/Form1.h"
#include "platform/Form.h"
#include "platform/win32/Win32Sound.h"
#include "tests/windows/RealWindowsFixture.h"

namespace hm::testing {
namespace {

using namespace platform;

class ProbeForm final : public Form {
 public:
  explicit ProbeForm(Platform& platform)
      : Form(platform, {.name = "Probe",
                        .caption = L"Probe",
                        .left = 1500,
                        .top = 1500,
                        .clientWidth = 3000,
                        .clientHeight = 1500,
                        .controls = {
                            TextField("Text1", L"5", 150, 150, 900, 270),
                            OptionButton("Option1", L"a", 150, 600, 900, 255).Checked(),
                            OptionButton("Option2", L"b", 150, 900, 900, 255),
                            Label("Label1", L"x", 1500, 150, 300, 180).AutoSize(),
                        }}) {
    On("Text1", Event::Change, [this] { ++changes; });
    On("Option1", Event::Click, [this] { clicks += "1"; });
    On("Option2", Event::Click, [this] { clicks += "2"; });
  }
  int changes = 0;
  std::string clicks;
};

class Win32ToolkitTest : public RealWindowsFixture {};

// What the screen shows of the main window's designed twips, in pixels, at the
// scales the suite runs at (100 % and 200 %).
struct DesignedPixels {
  int dpi;
  SIZE client;
  RECT command1;
};
constexpr DesignedPixels kMainWindowPixels[] = {
    {96, {414, 199}, {24, 24, 169, 81}},
    {192, {828, 398}, {48, 48, 338, 162}},
};

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

TEST_F(Win32ToolkitTest, MainWindowSitsAtItsDesignedPixelsOnThisScreen) {
  const int dpi = ScreenDpi();
  const DesignedPixels* expected = nullptr;
  for (const auto& row : kMainWindowPixels)
    if (row.dpi == dpi) expected = &row;
  if (!expected) GTEST_SKIP() << "no designed pixels listed for " << dpi << " dpi";

  program.Start();
  const RECT client = ClientRect(Hwnd(program.form1()));
  EXPECT_EQ(client.right, expected->client.cx);
  EXPECT_EQ(client.bottom, expected->client.cy);
  const RECT button = ChildRect(Child(program.form1(), L"Command1"));
  EXPECT_TRUE(EqualRect(&button, &expected->command1))
      << button.left << "," << button.top << "," << button.right << "," << button.bottom;
}

TEST_F(Win32ToolkitTest, MainWindowIsHiddenAfterStartAndItsMenuCarriesTheMarks) {
  program.Start();
  HWND form1 = Hwnd(program.form1());
  EXPECT_FALSE(IsWindowVisible(form1));

  HMENU commands = GetSubMenu(GetMenu(form1), 0);
  ASSERT_NE(commands, nullptr);
  wchar_t caption[64] = {};
  GetMenuStringW(GetSubMenu(commands, 0), 0, caption, 64, MF_BYPOSITION);
  EXPECT_STREQ(caption, L"ON\tCtrl+F1");
  GetMenuStringW(commands, 9, caption, 64, MF_BYPOSITION);
  EXPECT_STREQ(caption, L"ハミナギを終了する (&X)");
  EXPECT_EQ(GetMenuItemCount(commands), 10);
  EXPECT_EQ(GetMenuState(commands, 2, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));

  EXPECT_TRUE(program.form1().MenuChecked("power_ON"));
  program.form1().power_OFF_Click();
  EXPECT_FALSE(program.form1().MenuChecked("power_ON"));
  EXPECT_EQ(GetMenuState(GetSubMenu(commands, 0), 1, MF_BYPOSITION) & MF_CHECKED, UINT(MF_CHECKED));
}

TEST_F(Win32ToolkitTest, FieldsReportEveryChangeAndOptionsKeepOneSelected) {
  ProbeForm probe(platform);
  probe.control("Text1").SetText(L"7");
  EXPECT_EQ(probe.changes, 1);
  EXPECT_EQ(probe.control("Text1").Text(), L"7");

  probe.control("Option2").SetChecked(true);
  EXPECT_EQ(probe.clicks, "2") << "selecting from code runs the click handler";
  EXPECT_FALSE(probe.control("Option1").Checked());

  // The user's click.
  SendMessageW(Child(probe, L"a"), BM_CLICK, 0, 0);
  EXPECT_EQ(probe.clicks, "21");
  EXPECT_TRUE(probe.control("Option1").Checked());
  EXPECT_FALSE(probe.control("Option2").Checked());
}

// Another program reading a window while a tone plays is answered during the
// tone; a click it makes is handled once the tone has ended, not under it.
TEST_F(Win32ToolkitTest, WhileAToneSoundsReadsAreAnsweredAndClicksWaitForItsEnd) {
  ProbeForm probe(platform);
  HWND form = Hwnd(probe);
  HWND option2 = Child(probe, L"b");
  win32::Win32Sound sound;
  std::wstring caption;
  DWORD answeredAt = 0;
  std::thread other([&] {
    Sleep(300);  // well inside the tone
    wchar_t buffer[64] = {};
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutW(form, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer),
                            SMTO_ABORTIFHUNG, 4000, &copied))
      caption = buffer;
    answeredAt = GetTickCount();
    SendMessageTimeoutW(option2, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 4000, &copied);
  });
  sound.Beep(6000, 1500);
  const DWORD toneEnded = GetTickCount();
  const std::string clicksDuringTone = probe.clicks;
  other.join();
  Pump();

  EXPECT_EQ(caption, L"Probe");
  EXPECT_LT(answeredAt, toneEnded) << "the read waited for the end of the tone";
  EXPECT_EQ(clicksDuringTone, "") << "the click ran under the tone";
  EXPECT_EQ(probe.clicks, "2") << "the click was lost";
}

TEST_F(Win32ToolkitTest, UnloadDestroysTheWindowAndTheNextReferenceStartsAfresh) {
  ProbeForm probe(platform);
  probe.control("Text1").SetText(L"8");
  HWND first = Hwnd(probe);
  probe.Unload();
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(probe.control("Text1").Text(), L"5");
}

TEST_F(Win32ToolkitTest, TimerTicksThroughTheMessageLoop) {
  int ticks = 0;
  auto timer = toolkit.CreateTimer(10, true, [&] { ++ticks; });
  // Bounded wait for the first tick; no timing is asserted.
  const DWORD until = GetTickCount() + 5000;
  while (ticks == 0 && GetTickCount() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  EXPECT_GE(ticks, 1);
  timer->SetEnabled(false);
  const int stopped = ticks;
  Sleep(50);
  Pump();
  EXPECT_EQ(ticks, stopped) << "a stopped timer leaves no tick queued";
}

// A tick that sets its timer's interval, as the coil tick does before its
// tone, against a second timer of the same interval that nobody touches: both
// tick through the same queue, so their counts tell whether the set moved the
// ticks, whatever the machine's speed. The handler blocks before and after the
// set as a tick that reads its settings and then plays a tone does.
TEST_F(Win32ToolkitTest, SettingTheIntervalItHasKeepsTheTicksOneIntervalApart) {
  constexpr int kIntervalMs = 200;
  struct Case {
    const char* what;
    int blockBeforeMs, blockAfterMs;
    bool changed;  // each tick sets another interval than the one in force
  } cases[] = {
      {"the same interval, set late in the tick", kIntervalMs * 3 / 4, 0, false},
      {"the same interval, back to back", kIntervalMs / 3, kIntervalMs / 2, false},
      {"a new interval at every tick", kIntervalMs * 3 / 4, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int ticks = 0, referenceTicks = 0;
    std::unique_ptr<Timer> timer;
    timer = toolkit.CreateTimer(kIntervalMs, true, [&] {
      ++ticks;
      Sleep(c.blockBeforeMs);
      timer->SetInterval(c.changed && timer->Interval() == kIntervalMs ? kIntervalMs + 1
                                                                       : kIntervalMs);
      Sleep(c.blockAfterMs);
    });
    auto reference = toolkit.CreateTimer(kIntervalMs, true, [&] { ++referenceTicks; });
    const DWORD until = GetTickCount() + 20000;
    while (referenceTicks < 12 && GetTickCount() < until) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      Pump();
    }
    ASSERT_EQ(referenceTicks, 12) << "the reference timer stopped ticking";
    if (c.changed) {
      // Each set starts the count again, most of an interval after the tick.
      EXPECT_LE(ticks, referenceTicks * 3 / 4);
    } else {
      EXPECT_GE(ticks, referenceTicks - 1) << "the set pushed the ticks out";
    }
  }
}

// The next WM_TIMER queued for the host window, taken from the queue
// without being handled; 0 when none comes.
UINT_PTR TakeQueuedTick(HWND host) {
  const DWORD until = GetTickCount() + 5000;
  MSG msg;
  while (GetTickCount() < until) {
    if (PeekMessageW(&msg, host, WM_TIMER, WM_TIMER, PM_REMOVE)) return msg.wParam;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_TIMER);
  }
  return 0;
}

// A tick still queued when its timer ends reaches neither that timer nor
// the one made after it, which may sit where the first one was.
TEST_F(Win32ToolkitTest, ATickQueuedForAnEndedTimerRunsNoHandler) {
  int firstTicks = 0, laterTicks = 0;
  auto first = toolkit.CreateTimer(10, true, [&] { ++firstTicks; });
  const UINT_PTR id = TakeQueuedTick(toolkit.host());
  ASSERT_NE(id, 0u) << "no tick came";
  first->SetEnabled(false);
  // Handled while the timer lives but is stopped: nothing.
  PostMessageW(toolkit.host(), WM_TIMER, id, 0);
  Pump();
  // Running again, too slowly for a tick of its own to come.
  first->SetInterval(60000);
  first->SetEnabled(true);
  // Handled while it runs: its handler.
  PostMessageW(toolkit.host(), WM_TIMER, id, 0);
  Pump();
  EXPECT_EQ(firstTicks, 1) << "the tick reaches its running timer";

  first.reset();
  auto later = toolkit.CreateTimer(60000, true, [&] { ++laterTicks; });
  PostMessageW(toolkit.host(), WM_TIMER, id, 0);
  Pump();
  EXPECT_EQ(firstTicks, 1);
  EXPECT_EQ(laterTicks, 0);
}

// A second toolkit names its own window class: its windows are made as well.
TEST_F(Win32ToolkitTest, EachToolkitMakesItsWindowsInItsOwnClass) {
  ProbeForm first(platform);
  ASSERT_NE(Hwnd(first), nullptr);
  win32::Win32Toolkit other(GetModuleHandleW(nullptr), L"HaminagiOther");
  Platform otherPlatform{other, profile, sound, shell, system};
  ProbeForm second(otherPlatform);
  HWND window = Hwnd(second);
  ASSERT_NE(window, nullptr);
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  EXPECT_STREQ(cls, L"HaminagiOtherForm");
}

}  // namespace
}  // namespace hm::testing
