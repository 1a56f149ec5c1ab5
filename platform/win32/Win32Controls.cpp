#include "platform/win32/Win32Controls.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win32/Trace.h"
#include "platform/win32/Win32Window.h"

namespace hm::win32 {

using platform::ControlKind;

namespace {

constexpr int kUpDownId = 101;
constexpr int kUpDownWidth = 18;

}  // namespace

Win32Control::Win32Control(Win32Window& form, const platform::ControlSpec& spec)
    : form_(form), spec_(spec) {}

// Windowed controls

WindowedControl::WindowedControl(Win32Window& form, const platform::ControlSpec& spec, int id,
                                 HFONT font)
    : Win32Control(form, spec) {
  const wchar_t* windowClass = L"BUTTON";
  DWORD style = WS_CHILD | WS_TABSTOP;
  DWORD exStyle = 0;
  switch (spec.kind) {
    case ControlKind::TextField:
      windowClass = L"EDIT";
      style |= ES_LEFT | ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::Button:
      style |= BS_PUSHBUTTON;
      break;
    case ControlKind::OptionButton:
      // Not an automatic radio button: the form keeps one option of a
      // container selected, for the user's clicks and for code alike.
      style |= BS_RADIOBUTTON;
      break;
    case ControlKind::CheckBox:
      style |= BS_AUTOCHECKBOX;
      break;
    default:
      break;
  }
  if (spec.visible) style |= WS_VISIBLE;
  if (!spec.enabled) style |= WS_DISABLED;
  const int x = form.ToPixelsX(spec.left), y = form.ToPixelsY(spec.top);
  const int w = form.ToPixelsX(spec.width), h = form.ToPixelsY(spec.height);
  hwnd_ = TraceIfFailed(
      CreateWindowExW(exStyle, windowClass, spec.text.c_str(), style, x, y, w, h, form.hwnd(),
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), form.instance(), nullptr),
      L"CreateWindowExW");
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (spec.kind == ControlKind::TextField && spec.maxLength > 0)
    SendMessageW(hwnd_, EM_LIMITTEXT, spec.maxLength, 0);
  if ((spec.kind == ControlKind::OptionButton || spec.kind == ControlKind::CheckBox)) {
    if (spec.checked) SendMessageW(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
    // Themed buttons ignore the text colour the form gives them.
    if (spec.foreColor) SetWindowTheme(hwnd_, L"", L"");
  }
}

std::wstring WindowedControl::Text() const {
  const int length = GetWindowTextLengthW(hwnd_);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  GetWindowTextW(hwnd_, buffer.data(), length + 1);
  return buffer.data();
}

void WindowedControl::SetText(const std::wstring& text) { SetWindowTextW(hwnd_, text.c_str()); }

bool WindowedControl::Checked() const {
  return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void WindowedControl::SetChecked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void WindowedControl::SetDigitsOnly() {
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  SetWindowLongPtrW(hwnd_, GWL_STYLE, style | ES_NUMBER);
}

void WindowedControl::AttachUpDown(int lowest, int highest, int start, platform::ArrowStep step) {
  // Right-aligned against its buddy, as high as the buddy, which gives up the
  // arrows' width (18 pixels at 100 %, scaled). What a click writes comes
  // from the step (StepArrows), never from the arrows themselves. Creating
  // the arrows writes their start position into the field: the field keeps
  // its own text, and that passing write is not reported as a change.
  const std::wstring text = Text();
  {
    Win32Window::QuietScope quiet(form_);
    const int width = MulDiv(kUpDownWidth, form_.dpi(), 96);
    arrows_ =
        TraceIfFailed(CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT,
                                          0, 0, width, 0, form_.hwnd(), kUpDownId, form_.instance(),
                                          hwnd_, highest, lowest, start),
                      L"CreateUpDownControl");
    SetWindowTextW(hwnd_, text.c_str());
    // Some platforms give right-aligned arrows a fixed width whatever the
    // scale (16 pixels under Wine), which leaves tiny arrows and a gap at the
    // right of the designed place at 200 %. The pair is placed here: the
    // arrows at the right of the field's place, overlapping the field's sunken
    // edge as a right-aligned pair does.
    const int x = form_.ToPixelsX(spec_.left), y = form_.ToPixelsY(spec_.top);
    const int right = x + form_.ToPixelsX(spec_.width), height = form_.ToPixelsY(spec_.height);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(arrows_, nullptr, right - width, y, width, height, flags);
    ::SetWindowPos(hwnd_, nullptr, x, y, right - width + GetSystemMetrics(SM_CXEDGE) - x, height,
                   flags);
  }
  step_ = std::move(step);
}

bool WindowedControl::StepArrows(HWND arrows, int delta) {
  if (!arrows_ || arrows != arrows_) return false;
  // The field's own step writes the number, not the system's arrows: those
  // use a comma in every locale under some platforms.
  if (auto text = step_(Text(), delta)) SetText(*text);
  return true;
}

// Windowless controls

WindowlessControl::WindowlessControl(Win32Window& form, const platform::ControlSpec& spec)
    : Win32Control(form, spec),
      text_(spec.text),
      enabled_(spec.enabled),
      visible_(spec.visible),
      lineWidth_(spec.lineWidth) {
  if (spec.kind == ControlKind::Line) {
    rect_ = {form.ToPixelsX(spec.left), form.ToPixelsY(spec.top), form.ToPixelsX(spec.x2),
             form.ToPixelsY(spec.y2)};
  } else {
    const int x = form.ToPixelsX(spec.left), y = form.ToPixelsY(spec.top);
    rect_ = {x, y, x + form.ToPixelsX(spec.width), y + form.ToPixelsY(spec.height)};
  }
  Measure();
}

POINT WindowlessControl::Origin() const {
  if (spec_.container.empty()) return {0, 0};
  const auto* container = form_.Container(spec_.container);
  if (!container) return {0, 0};
  RECT r = container->Bounds();
  return {r.left, r.top};
}

RECT WindowlessControl::Bounds() const {
  POINT o = Origin();
  if (spec_.kind == ControlKind::Line) {
    RECT r = {std::min(rect_.left, rect_.right), std::min(rect_.top, rect_.bottom),
              std::max(rect_.left, rect_.right) + 1, std::max(rect_.top, rect_.bottom) + 1};
    InflateRect(&r, lineWidth_, lineWidth_);
    OffsetRect(&r, o.x, o.y);
    return r;
  }
  RECT r = rect_;
  OffsetRect(&r, o.x, o.y);
  return r;
}

void WindowlessControl::Measure() {
  if (spec_.kind != ControlKind::Label || !spec_.autoSize) return;
  HDC dc = GetDC(form_.hwnd());
  SIZE size = {0, 0};
  {
    SelectedObject font(dc, form_.FontFor(spec_));
    RECT r = {0, 0, 0, 0};
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    size = {r.right - r.left, r.bottom - r.top};
  }
  ReleaseDC(form_.hwnd(), dc);
  // Grows to the right from its left edge.
  rect_.right = rect_.left + size.cx;
  rect_.bottom = rect_.top + size.cy;
}

void WindowlessControl::Invalidate() {
  RECT r = Bounds();
  InvalidateRect(form_.hwnd(), &r, FALSE);
}

void WindowlessControl::SetText(const std::wstring& text) {
  Invalidate();
  text_ = text;
  Measure();
  Invalidate();
  form_.UpdateTooltip(*this);
}

void WindowlessControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Invalidate();
}

void WindowlessControl::SetVisible(bool visible) {
  visible_ = visible;
  Invalidate();
}

void WindowlessControl::SetLineWidth(int pixels) {
  Invalidate();
  lineWidth_ = pixels;
  Invalidate();
}

bool WindowlessControl::TakesMouse() const {
  return visible_ && (spec_.kind == ControlKind::Label || spec_.kind == ControlKind::Picture);
}

bool WindowlessControl::HitTest(POINT point) const {
  RECT r = Bounds();
  return TakesMouse() && PtInRect(&r, point);
}

void WindowlessControl::Paint(HDC dc) {
  if (!visible_) return;
  const RECT bounds = Bounds();
  switch (spec_.kind) {
    case ControlKind::Label: {
      SelectedObject font(dc, form_.FontFor(spec_));
      if (!spec_.transparent) {
        UniqueBrush fill(CreateSolidBrush(form_.BackColor()));
        FillRect(dc, &bounds, fill.get());
      }
      SetBkMode(dc, TRANSPARENT);
      COLORREF color =
          spec_.foreColor ? ToColorRef(*spec_.foreColor) : GetSysColor(COLOR_WINDOWTEXT);
      if (!enabled_) color = GetSysColor(COLOR_GRAYTEXT);
      SetTextColor(dc, color);
      RECT r = bounds;
      DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &r,
                DT_SINGLELINE | DT_NOPREFIX | (spec_.autoSize ? DT_NOCLIP : 0));
      break;
    }
    case ControlKind::Picture: {
      const COLORREF back = spec_.backColor     ? ToColorRef(*spec_.backColor)
                            : spec_.windowColor ? GetSysColor(COLOR_WINDOW)
                                                : form_.BackColor();
      UniqueBrush fill(CreateSolidBrush(back));
      FillRect(dc, &bounds, fill.get());
      if (spec_.pictureSource == platform::PictureSource::Bitmap) {
        HBITMAP bitmap = form_.Bitmap(spec_.resourceId);
        BITMAP info = {};
        if (bitmap && GetObjectW(bitmap, sizeof info, &info)) {
          // A picture is drawn for 96 dots per inch and scaled with the
          // screen like everything else, cut at the picture box's edges.
          HDC source = CreateCompatibleDC(dc);
          const int saved = SaveDC(dc);
          {
            SelectedObject selected(source, bitmap);
            IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, bounds.left, bounds.top, MulDiv(info.bmWidth, form_.dpi(), 96),
                       MulDiv(info.bmHeight, form_.dpi(), 96), source, 0, 0, info.bmWidth,
                       info.bmHeight, SRCCOPY);
          }
          RestoreDC(dc, saved);
          DeleteDC(source);
        }
      } else if (spec_.pictureSource == platform::PictureSource::Icon) {
        const int size = std::min(bounds.right - bounds.left, bounds.bottom - bounds.top);
        if (HICON icon = form_.Icon(spec_.resourceId, size))
          DrawIconEx(dc, bounds.left, bounds.top, icon, size, size, 0, nullptr, DI_NORMAL);
      }
      break;
    }
    case ControlKind::Line: {
      POINT o = Origin();
      const bool clipped = !spec_.container.empty();
      if (clipped) {
        RECT clip = form_.Container(spec_.container)->Bounds();
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
      }
      UniquePen pen(CreatePen(PS_SOLID, lineWidth_,
                              spec_.foreColor ? ToColorRef(*spec_.foreColor) : RGB(0, 0, 0)));
      {
        SelectedObject selected(dc, pen.get());
        MoveToEx(dc, o.x + rect_.left, o.y + rect_.top, nullptr);
        LineTo(dc, o.x + rect_.right, o.y + rect_.bottom);
      }
      if (clipped) SelectClipRgn(dc, nullptr);
      break;
    }
    case ControlKind::Shape: {
      UniqueBrush fill(
          CreateSolidBrush(spec_.backColor ? ToColorRef(*spec_.backColor) : form_.BackColor()));
      SelectedObject brush(dc, fill.get());
      SelectedObject pen(dc, GetStockObject(NULL_PEN));
      const int radius = MulDiv(16, form_.dpi(), 96);
      RoundRect(dc, bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1, radius, radius);
      break;
    }
    default:
      break;
  }
}

}  // namespace hm::win32
