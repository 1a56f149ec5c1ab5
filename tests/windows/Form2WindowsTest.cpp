// The spray window as a real window: its frame, its place in the z-order,
// the mist's pixels and the presses that reach it through the message loop.
#include <gtest/gtest.h>

#include "settings/Form5.h"
#include "sound/Form2.h"
#include "tests/windows/RealWindowsFixture.h"

namespace hm::testing {
namespace {

constexpr COLORREF kMistGrey = RGB(128, 128, 128);

class Form2WindowsTest : public RealWindowsFixture {
 protected:
  // A length in pixels at 96 DPI, at the screen's resolution: the window is
  // laid out in twips, so everything in it grows with the screen.
  int Px(int at96) const { return at96 * screenDpi_ / 96; }
  POINT Px(POINT at96) const { return {Px(at96.x), Px(at96.y)}; }
  Form2& form2() { return program.form2(); }
  HWND Spray() { return Hwnd(form2()); }
  // The pixel of the window's client area at a point given at 96 DPI.
  COLORREF PixelAt(int x, int y) {
    x = Px(x);
    y = Px(y);
    UpdateWindow(Spray());
    HDC dc = GetDC(Spray());
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(Spray(), dc);
    return c;
  }
  // A point of the spray window's client area on the screen.
  POINT OnScreen(int x, int y) {
    POINT p = Px(POINT{x, y});
    ClientToScreen(Spray(), &p);
    return p;
  }
  static COLORREF ScreenPixel(POINT p) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(nullptr, dc);
    return c;
  }
  // Whether upper comes before lower in the z-order of the top-level windows.
  static bool Above(HWND upper, HWND lower) {
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
      if (w == upper) return true;
    return false;
  }
  void Mouse(UINT message, int x, int y) {
    SendMessageW(Spray(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                 MAKELPARAM(Px(x), Px(y)));
  }

 private:
  static int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
  }
  const int screenDpi_ = ScreenDpi();
};

TEST_F(Form2WindowsTest, FrameIsAFixedDialogOfTheDesignedClientSize) {
  form2().Show();
  RECT client = ClientRect(Spray());
  EXPECT_EQ(client.right, Px(129));
  EXPECT_EQ(client.bottom, Px(84));
  const LONG style = GetWindowLongW(Spray(), GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU) << "a close box";
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_FALSE(GetWindowLongW(Spray(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  wchar_t caption[16] = L"?";
  GetWindowTextW(Spray(), caption, 16);
  EXPECT_STREQ(caption, L"");
}

TEST_F(Form2WindowsTest, KeptInFrontOfTheSettingsDialogExactlyWhenTheBoxWasSetAtCreation) {
  for (const bool inFront : {true, false, true}) {
    SCOPED_TRACE(inFront ? "Check1 set" : "Check1 cleared");
    program.form5().control("Check1").SetChecked(inFront);
    form2().Show();
    RECT before = {};
    GetWindowRect(Spray(), &before);

    // The dialog opened afterwards, active and lying over the whole window.
    Form5& form5 = program.form5();
    form5.Show();
    SetWindowPos(Hwnd(form5), nullptr, before.left - 40, before.top - 40, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(GetForegroundWindow(), Hwnd(form5));
    EXPECT_EQ(Above(Spray(), Hwnd(form5)), inFront) << "the z-order";
    // What a press on the can reaches, and what the screen shows there.
    const POINT can = OnScreen(75, 35);
    EXPECT_EQ(GetAncestor(WindowFromPoint(can), GA_ROOT) == Spray(), inFront);
    const POINT surface = OnScreen(5, 50);
    EXPECT_EQ(ScreenPixel(surface) == PixelAt(5, 50), inFront) << "the white surface";

    // A change while the window exists is not applied.
    form5.control("Check1").SetChecked(!inFront);
    form2().Show();
    EXPECT_EQ(bool(GetWindowLongW(Spray(), GWL_EXSTYLE) & WS_EX_TOPMOST), inFront);
    RECT after = {};
    GetWindowRect(Spray(), &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the placement keeps place and size";
    form5.Unload();
    form2().Unload();
  }
}

TEST_F(Form2WindowsTest, MistRaysRunFromTheNozzleToTheirDesignedEnds) {
  form2().Show();
  // Where the rays end on the window, where they pass the picture's left
  // edge, and the nozzle point where they meet, in client pixels.
  const POINT ends[] = {{32, 8}, {32, 24}, {32, 40}};
  const POINT edge[] = {{48, 16}, {47, 24}, {48, 32}};
  const POINT nozzle = {64, 24};
  for (const auto& p : ends) EXPECT_NE(PixelAt(p.x, p.y), kMistGrey) << "hidden as designed";

  form2().ShowSprayMist();
  for (const auto& p : ends) EXPECT_EQ(PixelAt(p.x, p.y), kMistGrey) << p.x << ", " << p.y;
  for (const auto& p : edge) EXPECT_EQ(PixelAt(p.x, p.y), kMistGrey) << p.x << ", " << p.y;
  EXPECT_EQ(PixelAt(nozzle.x, nozzle.y), kMistGrey);
  // Beyond the ends the window stays white.
  EXPECT_EQ(PixelAt(29, 24), RGB(255, 255, 255));
}

TEST_F(Form2WindowsTest, PressesOnTheCanAndAroundItSprayButNotOnTheLabel) {
  struct Case {
    const char* where;
    POINT point;
    bool onMist;  // the mist is shown, and the press lands on one of its lines
    bool sprays;
  } cases[] = {
      {"can", {75, 35}, false, true},
      {"mist line inside the picture", {56, 20}, true, true},
      {"mist line on the window", {36, 24}, true, true},
      {"window surface", {5, 50}, false, true},
      {"warning label", {30, 70}, false, false},
  };
  form2().Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    if (c.onMist) {
      form2().ShowSprayMist();
    } else {
      form2().HideSprayMist();
    }
    sound.tones.clear();
    sound.pauses.clear();

    Mouse(WM_LBUTTONDOWN, c.point.x, c.point.y);
    EXPECT_EQ(form2().control("Line1").Visible(), c.sprays || c.onMist);
    Mouse(WM_LBUTTONUP, c.point.x, c.point.y);
    EXPECT_EQ(sound.tones.size(), c.sprays ? 1u : 0u);
    EXPECT_EQ(sound.pauses.size(), c.sprays ? 1u : 0u) << "the click follows the release";
    EXPECT_FALSE(form2().control("Line1").Visible() && c.sprays) << "the click hid the mist";
  }
}

}  // namespace
}  // namespace hm::testing
