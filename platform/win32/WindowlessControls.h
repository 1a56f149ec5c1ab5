// The light-weight controls a Win32 form draws itself (labels, pictures,
// lines, shapes): their drawing, their hit-testing, and the form's surface
// drawn from all of them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/Layout.h"
#include "platform/win32/GdiColours.h"
#include "platform/win32/Win32Controls.h"

namespace hm::win32 {

class WindowlessControl final : public Win32Control {
 public:
  WindowlessControl(ControlHost& form, const platform::ControlSpec& spec);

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
  void LayOut() override;
  // The designed place at the form's scale, then the label's font and size.
  void Place();
  void Measure();
  void Invalidate();
  POINT Origin() const;  // top-left of the container in client pixels
  void PaintLabel(HDC dc, const RECT& bounds) const;
  void PaintPicture(HDC dc, const RECT& bounds) const;
  void PaintLine(HDC dc) const;
  void PaintShape(HDC dc, const RECT& bounds) const;

  std::wstring text_;
  bool enabled_, visible_;
  int lineWidth_;
  RECT rect_;             // relative to the container; for a line: its two end points
  HFONT font_ = nullptr;  // a label's: its font, fitted to the room it has
};

// The drawn controls of one form, in the order of its table; it does not
// own them.
class WindowlessLayer {
 public:
  void Add(WindowlessControl* control) { controls_.push_back(control); }
  // Draws the form's surface off-screen and copies the part that needs it,
  // so that nothing flickers.
  void Paint(HDC target, const RECT& client, const RECT& dirty, COLORREF back) const;
  // The control under the point that takes the mouse, or none.
  WindowlessControl* HitTest(POINT point) const;

 private:
  std::vector<WindowlessControl*> controls_;
};

}  // namespace hm::win32
