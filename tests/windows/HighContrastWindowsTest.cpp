// The windows under a high-contrast scheme: every drawn label's text, measured
// on the screen, stands out from its background by a contrast ratio of at
// least 7 to 1 once high contrast is switched on while the window is open,
// where the designed dark grey on the scheme's black does not.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "info/Form3.h"
#include "info/Form4.h"
#include "platform/win32/Win32Toolkit.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/WindowlessControls.h"
#include "settings/Form5.h"
#include "sound/Form2.h"
#include "tests/common/WiredProgram.h"

namespace hm::testing {
namespace {

bool highContrast = false;

struct OnRealWindows : InMemoryServices {
  using Toolkit = win32::Win32Toolkit;
};

// The system's "High Contrast Black" scheme, as far as the windows use it.
const std::vector<std::pair<int, COLORREF>> kBlackScheme = {
    {COLOR_WINDOW, RGB(0, 0, 0)},        {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(0, 0, 0)},       {COLOR_BTNTEXT, RGB(255, 255, 255)},
    {COLOR_GRAYTEXT, RGB(63, 242, 63)},  {COLOR_HOTLIGHT, RGB(255, 255, 0)},
    {COLOR_HIGHLIGHT, RGB(26, 235, 255)}};

double Luminance(COLORREF c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) +
         0.0722 * channel(GetBValue(c));
}

double ContrastRatio(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int Distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

class HighContrastWindowsTest : public ::testing::Test, public WiredProgram<OnRealWindows> {
 protected:
  HighContrastWindowsTest()
      : WiredProgram(GetModuleHandleW(nullptr), L"Haminagi", [] { return highContrast; }) {}

  void SetUp() override {
    highContrast = false;
    std::vector<int> elements;
    std::vector<COLORREF> colours;
    for (const auto& [element, colour] : kBlackScheme) {
      saved_.push_back({element, GetSysColor(element)});
      elements.push_back(element);
      colours.push_back(colour);
    }
    SetSysColors(static_cast<int>(elements.size()), elements.data(), colours.data());
  }
  void TearDown() override {
    std::vector<int> elements;
    std::vector<COLORREF> colours;
    for (const auto& [element, colour] : saved_) {
      elements.push_back(element);
      colours.push_back(colour);
    }
    SetSysColors(static_cast<int>(elements.size()), elements.data(), colours.data());
    highContrast = false;
  }

  // The user switches high contrast on while the window is open.
  static void SwitchOn(HWND window) {
    highContrast = true;
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  }

  // The ratio of each drawn label of the form, as the window shows it: its
  // background is the colour most of its box has, its text the colour most of
  // the other pixels have.
  static std::map<std::string, double> LabelContrast(platform::Form& form) {
    auto& window = dynamic_cast<win32::Win32Window&>(form.native());
    HWND hwnd = reinterpret_cast<HWND>(window.Handle());
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    std::map<std::string, double> ratios;
    HDC dc = GetDC(hwnd);
    for (const auto& spec : form.spec().controls) {
      if (spec.kind != platform::ControlKind::Label || !spec.container.empty()) continue;
      RECT r = dynamic_cast<win32::WindowlessControl&>(window.Control(spec.name)).Bounds();
      std::map<COLORREF, int> counts;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ++counts[GetPixel(dc, x, y)];
      const auto back = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                        })->first;
      std::pair<COLORREF, int> text{back, 0};
      for (const auto& [colour, n] : counts)
        if (Distance(colour, back) > 60 && n > text.second) text = {colour, n};
      ratios[spec.name] = text.second ? ContrastRatio(text.first, back) : 0;
    }
    ReleaseDC(hwnd, dc);
    return ratios;
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  std::vector<std::pair<int, COLORREF>> saved_;
};

TEST_F(HighContrastWindowsTest, EveryLabelStandsOutOnceHighContrastIsOn) {
  platform::Form* forms[] = {&program.form5(), &program.form3(), &program.form4(),
                             &program.form2()};
  for (platform::Form* form : forms) {
    form->Show();
    HWND hwnd = reinterpret_cast<HWND>(form->native().Handle());
    const auto designed = LabelContrast(*form);
    // The dark grey of the design is nearly lost on the scheme's black dialog
    // colour (the spray window's own white keeps it readable).
    if (!form->spec().backColor) {
      EXPECT_LT(designed.begin()->second, 7.0) << form->spec().name << " as designed";
    }
    SwitchOn(hwnd);
    for (const auto& [label, ratio] : LabelContrast(*form))
      EXPECT_GE(ratio, 7.0) << form->spec().name << " " << label;
    form->Unload();
    highContrast = false;
  }
}

}  // namespace
}  // namespace hm::testing
