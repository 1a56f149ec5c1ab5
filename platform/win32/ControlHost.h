// What a control of a Win32 form needs from the form that holds it: its
// window and scale, the shared fonts and pictures, the places of the drawn
// controls it lies in, and a way to hold back the form's reports while it
// changes itself.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/Colours.h"
#include "platform/Layout.h"

namespace hm::win32 {

class ControlHost {
 public:
  virtual HWND hwnd() const = 0;
  virtual HINSTANCE instance() const = 0;
  virtual int dpi() const = 0;
  virtual int ToPixelsX(double twips) const = 0;
  virtual int ToPixelsY(double twips) const = 0;
  virtual HFONT FontFor(const platform::ControlSpec& spec) = 0;
  // The control's font made as much smaller as `text` needs to fit `width`
  // pixels, where the font stands in for a face that is not installed.
  virtual HFONT FittedFont(const platform::ControlSpec& spec, const std::wstring& text,
                           int width) = 0;
  // How many pixels a label's text may take before it meets something.
  virtual int LabelRoom(const platform::ControlSpec& label) const = 0;
  virtual HBITMAP Bitmap(int resourceId) = 0;
  virtual HICON Icon(int resourceId, int size) = 0;
  virtual COLORREF BackColor() const = 0;
  // The colour of a drawn control's text or line: as designed (or the given
  // colour where the design sets none), or the system's text colour for the
  // form's background while high contrast is on.
  virtual COLORREF InkColor(const platform::ControlSpec& spec,
                            platform::Paint undesigned) const = 0;
  // A shape's fill: as designed, or the form's background in high contrast.
  virtual COLORREF FillColor(const platform::ControlSpec& spec) const = 0;
  // A picture box's background: as designed, the window colour, or the form's.
  virtual COLORREF PictureBackColor(const platform::ControlSpec& spec) const = 0;
  // Sets the colours a windowed child (`spec`, or null for one the form
  // does not know) is drawn in, an editable field or another, and gives the
  // brush of its background: the answer to WM_CTLCOLOR*.
  virtual HBRUSH ChildColours(HDC dc, const platform::ControlSpec* spec, bool edit) const = 0;
  // The client rectangle of the named drawn control, when the form has one.
  virtual std::optional<RECT> ContainerBounds(const std::string& name) const = 0;
  // An identifier for a new child window that no other child of the form has.
  virtual int NewChildId() = 0;
  // A drawn control has moved or changed size: its tooltip follows.
  virtual void ControlMoved(const platform::ControlSpec& spec, const RECT& bounds) = 0;
  // A drawn control shows another text.
  virtual void TextChanged(const platform::ControlSpec& spec) = 0;

  // Holds back the reports of the controls' events while it lives.
  class QuietScope {
   public:
    explicit QuietScope(ControlHost& host) : host_(host) { host_.HoldReports(true); }
    ~QuietScope() { host_.HoldReports(false); }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

   private:
    ControlHost& host_;
  };

 protected:
  ~ControlHost() = default;
  // Nested: each true is undone by one false.
  virtual void HoldReports(bool hold) = 0;
};

}  // namespace hm::win32
