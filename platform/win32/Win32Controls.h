// The controls of a Win32 form: windowed ones (edit fields, buttons, option
// buttons, check boxes) are child windows; labels, pictures, lines and shapes
// are drawn by the form itself, as light-weight controls without a window.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Toolkit.h"
#include "platform/win32/Handles.h"

namespace hm::win32 {

class Win32Window;

class Win32Control : public platform::NativeControl {
 public:
  Win32Control(Win32Window& form, const platform::ControlSpec& spec);
  const platform::ControlSpec& spec() const { return spec_; }

  bool Checked() const override { return false; }
  void SetChecked(bool) override {}
  void SetLineWidth(int) override {}
  void SetDigitsOnly() override {}
  void AttachUpDown(int, int, int, platform::ArrowStep) override {}

 protected:
  Win32Window& form_;
  const platform::ControlSpec& spec_;
};

class WindowedControl final : public Win32Control {
 public:
  WindowedControl(Win32Window& form, const platform::ControlSpec& spec, int id, HFONT font);
  HWND hwnd() const { return hwnd_; }

  std::wstring Text() const override;
  void SetText(const std::wstring& text) override;
  bool Checked() const override;
  void SetChecked(bool checked) override;
  bool Enabled() const override { return IsWindowEnabled(hwnd_) != FALSE; }
  void SetEnabled(bool enabled) override { EnableWindow(hwnd_, enabled); }
  bool Visible() const override { return (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
  void SetVisible(bool visible) override { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }
  void SetDigitsOnly() override;
  void AttachUpDown(int lowest, int highest, int start, platform::ArrowStep step) override;
  // Writes what the field's step gives when its arrows are clicked; false
  // when the arrows are not this field's.
  bool StepArrows(HWND arrows, int delta);

 private:
  HWND hwnd_;
  HWND arrows_ = nullptr;
  platform::ArrowStep step_;
};

class WindowlessControl final : public Win32Control {
 public:
  WindowlessControl(Win32Window& form, const platform::ControlSpec& spec);

  std::wstring Text() const override { return text_; }
  void SetText(const std::wstring& text) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  void SetLineWidth(int pixels) override;

  // Drawing and hit-testing, in the form's client pixels.
  void Paint(HDC dc);
  bool HitTest(POINT point) const;
  RECT Bounds() const;
  bool TakesMouse() const;  // labels and pictures report the mouse; lines and shapes do not

 private:
  void Measure();
  void Invalidate();
  POINT Origin() const;  // top-left of the container in client pixels

  std::wstring text_;
  bool enabled_, visible_;
  int lineWidth_;
  RECT rect_;  // relative to the container; for a line: its two end points
};

}  // namespace hm::win32
