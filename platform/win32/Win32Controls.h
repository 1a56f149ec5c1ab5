// The controls of a Win32 form. Windowed ones (edit fields, buttons, option
// buttons, check boxes) are child windows, made here; labels, pictures,
// lines and shapes are drawn by the form itself (WindowlessControls.h).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/AccessMark.h"
#include "platform/Toolkit.h"
#include "platform/win32/ControlHost.h"
#include "platform/win32/Handles.h"

namespace hm::win32 {

class Win32Control : public platform::NativeControl {
 public:
  Win32Control(ControlHost& form, const platform::ControlSpec& spec);
  const platform::ControlSpec& spec() const { return spec_; }

  void SetTextInPlace(const std::wstring& text) override { SetText(text); }
  bool Checked() const override { return false; }
  void SetChecked(bool) override {}
  void SetLineWidth(int) override {}
  void SetDigitsOnly() override {}
  void AttachUpDown(int, int, int, platform::ArrowStep) override {}
  // Places the control again at the form's scale now, in its fonts.
  virtual void LayOut() = 0;

 protected:
  ControlHost& form_;
  const platform::ControlSpec& spec_;
};

class WindowedControl final : public Win32Control {
 public:
  WindowedControl(ControlHost& form, const platform::ControlSpec& spec, int id);
  HWND hwnd() const { return hwnd_; }
  // The field's arrows, or null.
  HWND arrows() const { return arrows_; }

  std::wstring Text() const override;
  void SetText(const std::wstring& text) override;
  void SetTextInPlace(const std::wstring& text) override;
  bool Checked() const override;
  void SetChecked(bool checked) override;
  bool Enabled() const override { return IsWindowEnabled(hwnd_) != FALSE; }
  // A field's arrows are available exactly when the field is.
  void SetEnabled(bool enabled) override;
  bool Visible() const override { return (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
  void SetVisible(bool visible) override { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }
  void SetDigitsOnly() override;
  void AttachUpDown(int lowest, int highest, int start, platform::ArrowStep step) override;
  void LayOut() override;

  // The control's own notifications, as its form receives them: what a
  // WM_COMMAND code reports (a field's change, a button's click), a
  // WM_NOTIFY from the field's arrows (true when handled), and the colours
  // and brush of WM_CTLCOLOR*.
  std::optional<platform::Event> Command(int code) const;
  bool Notify(const NMHDR& header);
  HBRUSH Colours(HDC dc, bool edit) const { return form_.ChildColours(dc, &spec_, edit); }

 private:
  // A caption fitted to the button's width; a field's text scrolls within it.
  HFONT Font(int width) const;
  // The arrows at the right of the field's place, the field beside them.
  void PlaceWithArrows();
  // The field's font and margins, in which every number its arrows write
  // shows whole.
  void FitNumbers();
  // Writes what the field's step gives when its arrows are clicked; false
  // when the arrows are not this field's.
  bool StepArrows(HWND arrows, int delta);

  HWND hwnd_;
  HWND arrows_ = nullptr;
  platform::ArrowStep step_;
  std::wstring longestNumber_;  // as the arrows write the highest number
  UniqueFont numberFont_;       // null while the form's font fits
};

}  // namespace hm::win32
