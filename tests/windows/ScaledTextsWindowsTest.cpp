// Texts of the windows as real controls at every scale and in every face the
// program may be given: each number the settings dialog's arrows can write
// shows whole in its field, never cut or scrolled; the version reads as one
// text, and the link is in the face of the other texts.
#include <gtest/gtest.h>

// commctrl.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "info/Form3.h"
#include "platform/LabelRoom.h"
#include "platform/win32/FormResources.h"
#include "platform/win32/GdiColours.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/WindowlessControls.h"
#include "settings/Form5.h"
#include "settings/Form5Fields.h"
#include "settings/NumberText.h"
#include "tests/common/WiredProgram.h"
#include "tests/windows/ShownWhole.h"

namespace hm::win32 {
namespace {

// The controls of a form at a scale that the test chooses, in the face it
// chooses, their fonts made and fitted as a form makes them.
class ScaledHost final : public ControlHost {
 public:
  ScaledHost(const platform::FormSpec& form, const std::wstring& face) : form_(form), face_(face) {
    Rescale(96);
    hwnd_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 800, 200, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  }
  ~ScaledHost() { DestroyWindow(hwnd_); }
  ScaledHost(const ScaledHost&) = delete;
  ScaledHost& operator=(const ScaledHost&) = delete;

  void Rescale(int dpi) {
    dpi_ = dpi;
    resources_ = std::make_unique<FormResources>(GetModuleHandleW(nullptr), dpi);
    resources_->MakeFormFont({face_, form_.font.points, form_.font.bold});
  }
  // Made in the order of the table, as a form makes its controls.
  template <class Control, class... Args>
  Control& Make(const platform::ControlSpec& spec, Args&&... args) {
    auto control = std::make_unique<Control>(*this, spec, std::forward<Args>(args)...);
    Control& made = *control;
    controls_.emplace_back(spec.name, std::move(control));
    return made;
  }
  // The font a label was last fitted in.
  HFONT FontOf(const std::string& name) const { return fitted_.at(name); }

  HWND hwnd() const override { return hwnd_; }
  HINSTANCE instance() const override { return GetModuleHandleW(nullptr); }
  int dpi() const override { return dpi_; }
  int ToPixelsX(double twips) const override { return MulDiv(static_cast<int>(twips), dpi_, 1440); }
  int ToPixelsY(double twips) const override { return ToPixelsX(twips); }
  HFONT FontFor(const platform::ControlSpec& spec) override { return resources_->FontFor(spec); }
  HFONT FittedFont(const platform::ControlSpec& spec, const std::wstring& text,
                   int width) override {
    return fitted_[spec.name] = resources_->FittedFont(spec, text, width);
  }
  int LabelRoom(const platform::ControlSpec& label) const override {
    return ToPixelsX(label.left + platform::LabelRoomTwips(form_, label)) - ToPixelsX(label.left);
  }
  HBITMAP Bitmap(int) override { return nullptr; }
  HICON Icon(int, int) override { return nullptr; }
  COLORREF BackColor() const override { return GetSysColor(COLOR_BTNFACE); }
  COLORREF InkColor(const platform::ControlSpec&, platform::Paint undesigned) const override {
    return ToColorRef(undesigned);
  }
  COLORREF FillColor(const platform::ControlSpec&) const override { return 0; }
  COLORREF PictureBackColor(const platform::ControlSpec&) const override { return BackColor(); }
  HBRUSH ChildColours(HDC, const platform::ControlSpec*, bool) const override {
    return GetSysColorBrush(COLOR_BTNFACE);
  }
  std::optional<RECT> ContainerBounds(const std::string& name) const override {
    for (const auto& [named, control] : controls_) {
      if (const auto* drawn = dynamic_cast<const WindowlessControl*>(control.get());
          drawn && named == name)
        return drawn->Bounds();
    }
    return std::nullopt;
  }
  int NewChildId() override { return nextId_++; }
  void ControlMoved(const platform::ControlSpec&, const RECT&) override {}
  void TextChanged(const platform::ControlSpec&) override {}

 private:
  void HoldReports(bool) override {}
  const platform::FormSpec& form_;
  std::wstring face_;
  int dpi_ = 96;
  std::unique_ptr<FormResources> resources_;
  std::map<std::string, HFONT> fitted_;
  std::vector<std::pair<std::string, std::unique_ptr<Win32Control>>> controls_;
  HWND hwnd_;
  int nextId_ = 100;
};

// The designed face, the stand-ins the program looks for, and faces a system
// may map the designed one to.
constexpr const wchar_t* kFaces[] = {L"MS UI Gothic", L"Yu Gothic UI",        L"Meiryo UI",
                                     L"MS PGothic",   L"IPAPGothic",          L"Noto Sans CJK JP",
                                     L"IPAGothic",    L"A face no system has"};
constexpr int kDpis[] = {96, 120, 144, 168, 192, 240, 288};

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

TEST(ScaledTextsWindowsTest, EveryNumberOfTheArrowsShowsWholeAtEveryScaleInEveryFace) {
  testing::WiredProgram<> program;
  const Win32System user(L"Local\\Haminagi.Test.ScaledTexts");
  const settings::NumberFormat format{user.ThousandsSeparator(), user.DecimalSeparator()};
  const auto& form = program.program.form5().spec();
  for (const wchar_t* face : kFaces) {
    // Made at 100 %, then laid out again at each scale, as a window that
    // moves to another screen is.
    ScaledHost host(form, face);
    std::vector<std::pair<const settings::Form5Field*, WindowedControl*>> fields;
    for (const auto& field : settings::Form5Fields()) {
      if (field.kind != settings::Form5Field::Kind::Number) continue;
      const auto& spec = *std::find_if(form.controls.begin(), form.controls.end(),
                                       [&](const auto& c) { return c.name == field.control; });
      auto& control = host.Make<WindowedControl>(spec, host.NewChildId());
      control.SetDigitsOnly();
      control.AttachUpDown(field.lowest, field.highest, field.designed,
                           [&format, &field](const std::wstring& text, int delta) {
                             return settings::SteppedNumberText(text, delta, field.lowest,
                                                                field.highest, format);
                           });
      fields.emplace_back(&field, &control);
    }
    for (const int dpi : kDpis) {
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

// The face a font draws in, as the system chose it, and its family (sans
// serif, serif, ...).
std::pair<std::wstring, int> FaceOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {face, metrics.tmPitchAndFamily & 0xF0};
}

// The version dialog in every face, with the sizes and weights of its
// design: ".0907" goes on where "ver 1.01" ends, on its line, and the link
// is drawn in the face of the other texts.
TEST(ScaledTextsWindowsTest, TheVersionReadsAsOneTextAndTheLinkTakesTheFaceOfTheOthers) {
  testing::WiredProgram<> program;
  for (const wchar_t* face : kFaces) {
    // The row's face in place of the dialog's face wherever a label names
    // that face with a size or weight of its own.
    platform::FormSpec form = program.program.form3().spec();
    for (auto& c : form.controls)
      if (c.font && c.font->face == form.font.face) c.font->face = face;
    ScaledHost host(form, face);
    std::map<std::string, WindowlessControl*> labels;
    for (const auto& c : form.controls)
      if (c.kind == platform::ControlKind::Label) labels[c.name] = &host.Make<WindowlessControl>(c);
    for (const int dpi : kDpis) {
      SCOPED_TRACE(::testing::PrintToString(std::wstring(face)) + " at " + std::to_string(dpi) +
                   " dpi");
      host.Rescale(dpi);
      for (const auto& c : form.controls)
        if (labels.count(c.name)) static_cast<Win32Control*>(labels[c.name])->LayOut();
      const RECT version = labels.at("Label2")->Bounds(), build = labels.at("Label5")->Bounds();
      EXPECT_EQ(build.left, version.right) << "between \"ver 1.01\" and \".0907\"";
      EXPECT_EQ(build.top, version.top);
      EXPECT_EQ(FaceOf(host.FontOf("Label4")), FaceOf(host.FontOf("Label3")))
          << "the link against the rights notice";
    }
  }
}

}  // namespace
}  // namespace hm::win32
