// The settings dialog's number fields as real edit controls at every scale
// and in every face the program may be given: each number their arrows can
// write is shown whole, never cut or scrolled.
#include <gtest/gtest.h>

// commctrl.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/FormResources.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32System.h"
#include "settings/Form5.h"
#include "settings/Form5Fields.h"
#include "settings/NumberText.h"
#include "tests/common/WiredProgram.h"
#include "tests/windows/ShownWhole.h"

namespace hm::win32 {
namespace {

// A form of a few fields at a scale that the test chooses, its fonts made as
// a form makes them.
class FieldHost final : public ControlHost {
 public:
  explicit FieldHost(const std::wstring& face) : face_(face) {
    Rescale(96);
    hwnd_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 800, 200, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  }
  void Rescale(int dpi) {
    dpi_ = dpi;
    resources_ = std::make_unique<FormResources>(GetModuleHandleW(nullptr), dpi);
    resources_->MakeFormFont({face_, 9, false});
  }
  ~FieldHost() { DestroyWindow(hwnd_); }
  FieldHost(const FieldHost&) = delete;
  FieldHost& operator=(const FieldHost&) = delete;

  HWND hwnd() const override { return hwnd_; }
  HINSTANCE instance() const override { return GetModuleHandleW(nullptr); }
  int dpi() const override { return dpi_; }
  int ToPixelsX(double twips) const override { return MulDiv(static_cast<int>(twips), dpi_, 1440); }
  int ToPixelsY(double twips) const override { return ToPixelsX(twips); }
  HFONT FontFor(const platform::ControlSpec& spec) override { return resources_->FontFor(spec); }
  HFONT FittedFont(const platform::ControlSpec& spec, const std::wstring& text,
                   int width) override {
    return resources_->FittedFont(spec, text, width);
  }
  int LabelRoom(const platform::ControlSpec&) const override { return 0; }
  HBITMAP Bitmap(int) override { return nullptr; }
  HICON Icon(int, int) override { return nullptr; }
  COLORREF BackColor() const override { return GetSysColor(COLOR_BTNFACE); }
  COLORREF InkColor(const platform::ControlSpec&, COLORREF undesigned) const override {
    return undesigned;
  }
  COLORREF FillColor(const platform::ControlSpec&) const override { return 0; }
  std::optional<RECT> ContainerBounds(const std::string&) const override { return std::nullopt; }
  int NewChildId() override { return nextId_++; }
  void ControlMoved(const platform::ControlSpec&, const RECT&) override {}
  void TextChanged(const platform::ControlSpec&) override {}

 private:
  void HoldReports(bool) override {}
  std::wstring face_;
  int dpi_ = 96;
  std::unique_ptr<FormResources> resources_;
  HWND hwnd_;
  int nextId_ = 100;
};

// The number of the field's range that is widest in the font, grouped: the
// edit control draws each character at its own advance.
std::wstring WidestNumber(HFONT font, const settings::Form5Field& field,
                          const settings::NumberFormat& format) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  auto width = [dc](const std::wstring& text) {
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  };
  std::wstring widest;
  int most = -1;
  for (int n = field.lowest; n <= field.highest; ++n) {
    std::wstring text = settings::GroupedNumberText(n, format);
    // Only numbers of the longest text and their neighbours in width need a
    // measure; a shorter text is never wider by more than a digit.
    if (text.size() + 1 < widest.size()) continue;
    if (const int w = width(text); w > most) {
      most = w;
      widest = std::move(text);
    }
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return widest;
}

struct Fields : testing::InMemoryServices {};

TEST(NumberFieldsWindowsTest, EveryNumberShowsWholeAtEveryScaleInEveryFace) {
  testing::WiredProgram<Fields> program;
  const Win32System user(L"Local\\Haminagi.Test.NumberFields");
  const settings::NumberFormat format{user.ThousandsSeparator(), user.DecimalSeparator()};
  // The designed face, the stand-ins the program looks for, and faces a
  // system may map the designed one to.
  const wchar_t* faces[] = {L"MS UI Gothic", L"Yu Gothic UI",        L"Meiryo UI",
                            L"MS PGothic",   L"IPAPGothic",          L"Noto Sans CJK JP",
                            L"IPAGothic",    L"A face no system has"};
  const auto& controls = program.program.form5().spec().controls;
  for (const wchar_t* face : faces) {
    // Made at 100 %, then laid out again at each scale, as a window that
    // moves to another screen is.
    FieldHost host(face);
    std::vector<std::pair<const settings::Form5Field*, std::unique_ptr<WindowedControl>>> fields;
    for (const auto& field : settings::Form5Fields()) {
      if (field.kind != settings::Form5Field::Kind::Number) continue;
      const auto& spec = *std::find_if(controls.begin(), controls.end(),
                                       [&](const auto& c) { return c.name == field.control; });
      auto control = std::make_unique<WindowedControl>(host, spec, host.NewChildId());
      control->SetDigitsOnly();
      control->AttachUpDown(field.lowest, field.highest, field.designed,
                            [&format, &field](const std::wstring& text, int delta) {
                              return settings::SteppedNumberText(text, delta, field.lowest,
                                                                 field.highest, format);
                            });
      fields.emplace_back(&field, std::move(control));
    }
    for (const int dpi : {96, 120, 144, 168, 192, 240, 288}) {
      host.Rescale(dpi);
      for (auto& [field, control] : fields) {
        control->LayOut();
        HWND edit = control->hwnd();
        const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
        const std::wstring number = WidestNumber(font, *field, format);
        SCOPED_TRACE(::testing::PrintToString(std::wstring(face)) + " at " + std::to_string(dpi) +
                     " dpi: " + field->control + " " + ::testing::PrintToString(number));
        control->SetText(number);
        ASSERT_EQ(control->Text(), number);
        EXPECT_TRUE(testing::ShowsWholeText(edit));
      }
    }
  }
}

}  // namespace
}  // namespace hm::win32
