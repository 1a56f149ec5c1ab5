/*
 * Draws the controls that have no window of their own and finds which of them lies under the
 * mouse. Each control keeps its rectangle relative to its container in rect_, set by Place and
 * refined by Measure, and Bounds turns it into client coordinates for painting, hit tests and
 * invalidation. A setter changes the state and invalidates the area, and the drawing follows with
 * the form's next paint. The layer then paints its controls into one buffer in a fixed order,
 * which its hit test echoes by preferring pictures.
 */
#include "platform/win32/WindowlessControls.h"

#include <algorithm>

namespace hm::win32 {

using platform::ControlKind;

// The text, state and line width are copied because they change at run time, while spec_ keeps the
// design. Place asks the form for other controls' bounds, so a container or continued text has to
// be known by then; otherwise the origin is {0, 0} and the designed left holds.
WindowlessControl::WindowlessControl(ControlHost& form, const platform::ControlSpec& spec)
    : Win32Control(form, spec),
      text_(spec.text),
      enabled_(spec.enabled),
      visible_(spec.visible),
      lineWidth_(spec.lineWidth) {
  Place();
}

void WindowlessControl::Place() {
  if (spec_.kind == ControlKind::Line) {
    // A line keeps its two ends as given, so right may be less than left; Bounds sorts them.
    rect_ = {form_.ToPixelsX(spec_.left), form_.ToPixelsY(spec_.top), form_.ToPixelsX(spec_.x2),
             form_.ToPixelsY(spec_.y2)};
  } else {
    int x = form_.ToPixelsX(spec_.left);
    const int y = form_.ToPixelsY(spec_.top);
    // Where the text it goes on from ends, in whatever face and at whatever
    // scale that text is drawn: the two read as one text.
    if (!spec_.continues.empty()) {
      if (const auto before = form_.ContainerBounds(spec_.continues))
        x = before->right - Origin().x;
    }
    rect_ = {x, y, x + form_.ToPixelsX(spec_.width), y + form_.ToPixelsY(spec_.height)};
  }
  Measure();
}

void WindowlessControl::LayOut() {
  Place();
  form_.ControlMoved(spec_, Bounds());
}

POINT WindowlessControl::Origin() const {
  if (spec_.container.empty()) return {0, 0};
  const auto container = form_.ContainerBounds(spec_.container);
  if (!container) return {0, 0};
  return {container->left, container->top};
}

RECT WindowlessControl::Bounds() const {
  POINT o = Origin();
  if (spec_.kind == ControlKind::Line) {
    // The added 1 keeps a flat line from having an empty rectangle. A line from (100, 50) to (20,
    // 50) of width 2 gives {20, 50, 101, 51}, widened below to {18, 48, 103, 53}.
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
  if (spec_.kind != ControlKind::Label) return;
  // Chosen for labels of fixed size too, as PaintLabel draws with it. The choice depends on the
  // text, so SetText measures again.
  font_ = form_.FittedFont(spec_, text_, form_.LabelRoom(spec_));
  if (!spec_.autoSize) return;
  SIZE size = {0, 0};
  {
    WindowDC dc(form_.hwnd());
    // Declared after the window's DC, so that the font is deselected before the DC is released.
    SelectedObject font(dc.get(), font_);
    RECT r = {0, 0, 0, 0};
    DrawTextW(dc.get(), text_.c_str(), static_cast<int>(text_.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    size = {r.right - r.left, r.bottom - r.top};
  }
  // Grows to the right from its left edge.
  rect_.right = rect_.left + size.cx;
  rect_.bottom = rect_.top + size.cy;
}

// A child window over the control (one that takes the keyboard for it)
// draws it too.
void WindowlessControl::Invalidate() {
  RECT r = Bounds();
  RedrawWindow(form_.hwnd(), &r, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void WindowlessControl::SetText(const std::wstring& text) {
  // The old area is marked before the text changes and the new one after it; with only one of the
  // two, a label that shrinks or grows would leave stale pixels.
  Invalidate();
  text_ = text;
  Measure();
  Invalidate();
  form_.ControlMoved(spec_, Bounds());
  form_.TextChanged(spec_);
}

void WindowlessControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Invalidate();
}

void WindowlessControl::SetVisible(bool visible) {
  visible_ = visible;
  // Works for hiding as well, because Bounds does not depend on visible_.
  Invalidate();
}

void WindowlessControl::SetLineWidth(int pixels) {
  // Bounds widens with the line width, so both the old and the new extent have to be redrawn.
  Invalidate();
  lineWidth_ = pixels;
  Invalidate();
}

// Lines and shapes let the mouse through to whatever lies beneath. A disabled label or picture
// still takes it.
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
    case ControlKind::Label:
      PaintLabel(dc, bounds);
      break;
    case ControlKind::Picture:
      PaintPicture(dc, bounds);
      break;
    case ControlKind::Line:
      PaintLine(dc);
      break;
    case ControlKind::Shape:
      PaintShape(dc, bounds);
      break;
    default:
      break;
  }
}

void WindowlessControl::PaintLabel(HDC dc, const RECT& bounds) const {
  SelectedObject font(dc, font_);
  if (!spec_.transparent) {
    UniqueBrush fill(CreateSolidBrush(form_.BackColor()));
    FillRect(dc, &bounds, fill.get());
  }
  SetBkMode(dc, TRANSPARENT);
  COLORREF color = form_.InkColor(spec_, platform::SystemColour::WindowText);
  if (!enabled_) color = GetSysColor(COLOR_GRAYTEXT);
  SetTextColor(dc, color);
  RECT r = bounds;
  // A label sized to its text is drawn unclipped, so that glyphs reaching past the measured box
  // are not cut off.
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &r,
            DT_SINGLELINE | DT_NOPREFIX | (spec_.autoSize ? DT_NOCLIP : 0));
}

void WindowlessControl::PaintPicture(HDC dc, const RECT& bounds) const {
  UniqueBrush fill(CreateSolidBrush(form_.PictureBackColor(spec_)));
  // Filled first because the image may be smaller than the box, or fail to load.
  FillRect(dc, &bounds, fill.get());
  if (spec_.pictureSource == platform::PictureSource::Bitmap) {
    HBITMAP bitmap = form_.Bitmap(spec_.resourceId);
    BITMAP info = {};
    if (bitmap && GetObjectW(bitmap, sizeof info, &info)) {
      // A picture is drawn for 96 dots per inch and scaled with the
      // screen like everything else, cut at the picture box's edges.
      MemoryDC source(dc);
      // Restoring this state afterwards lifts the clip and the stretch mode, which would otherwise
      // affect the controls painted next.
      const int saved = SaveDC(dc);
      {
        SelectedObject selected(source.get(), bitmap);
        IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        SetStretchBltMode(dc, HALFTONE);
        // Setting the HALFTONE mode calls for the brush origin to be set again, or the brush may
        // be misaligned.
        SetBrushOrgEx(dc, 0, 0, nullptr);
        // At 144 dots per inch, a bitmap 200 pixels wide is drawn 300 wide.
        StretchBlt(dc, bounds.left, bounds.top, MulDiv(info.bmWidth, form_.dpi(), 96),
                   MulDiv(info.bmHeight, form_.dpi(), 96), source.get(), 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
      }
      RestoreDC(dc, saved);
    }
  } else if (spec_.pictureSource == platform::PictureSource::Icon) {
    // The icon is square, so the shorter side decides: a box of 48 by 32 gets an icon of 32.
    const int size = std::min(bounds.right - bounds.left, bounds.bottom - bounds.top);
    if (HICON icon = form_.Icon(spec_.resourceId, size))
      DrawIconEx(dc, bounds.left, bounds.top, icon, size, size, 0, nullptr, DI_NORMAL);
  }
}

void WindowlessControl::PaintLine(HDC dc) const {
  POINT o = Origin();
  const bool clipped = !spec_.container.empty();
  if (clipped) {
    // If the container cannot be found the clip is empty and nothing of the line shows.
    RECT clip = form_.ContainerBounds(spec_.container).value_or(RECT{});
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  }
  UniquePen pen(CreatePen(PS_SOLID, lineWidth_, form_.InkColor(spec_, platform::Color{0, 0, 0})));
  {
    SelectedObject selected(dc, pen.get());
    MoveToEx(dc, o.x + rect_.left, o.y + rect_.top, nullptr);
    LineTo(dc, o.x + rect_.right, o.y + rect_.bottom);
  }
  // Removes the clip altogether rather than restoring an earlier one, so a caller must not rely on
  // its own clip region.
  if (clipped) SelectClipRgn(dc, nullptr);
}

void WindowlessControl::PaintShape(HDC dc, const RECT& bounds) const {
  UniqueBrush fill(CreateSolidBrush(form_.FillColor(spec_)));
  SelectedObject brush(dc, fill.get());
  SelectedObject pen(dc, GetStockObject(NULL_PEN));
  const int radius = MulDiv(16, form_.dpi(), 96);
  // With a null pen the figure comes out one pixel short on the right and bottom, which the added
  // 1 makes up. The corner size is 16 at 96 dots per inch and 24 at 144.
  RoundRect(dc, bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1, radius, radius);
}

void WindowlessLayer::Paint(HDC target, const RECT& client, const RECT& dirty,
                            COLORREF back) const {
  MemoryDC memory(target);
  HDC buffer = memory.get();
  // The buffer is the size of the whole client area, so controls draw at their usual coordinates;
  // only the dirty part is copied to the screen, in one step without flicker.
  UniqueBitmap surface(CreateCompatibleBitmap(target, client.right, client.bottom));
  {
    SelectedObject selected(buffer, surface.get());
    UniqueBrush fill(CreateSolidBrush(back));
    FillRect(buffer, &client, fill.get());
    // Shapes, then lines, then labels on the form; then pictures, then the
    // lines drawn inside pictures.
    const ControlKind layers[] = {ControlKind::Shape, ControlKind::Line, ControlKind::Label,
                                  ControlKind::Picture};
    for (ControlKind layer : layers) {
      for (auto* w : controls_) {
        if (w->spec().kind == layer && w->spec().container.empty()) w->Paint(buffer);
      }
    }
    // Contained controls come last, whatever their kind, or their picture would cover them.
    for (auto* w : controls_) {
      if (!w->spec().container.empty()) w->Paint(buffer);
    }
    BitBlt(target, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
           buffer, dirty.left, dirty.top, SRCCOPY);
  }
}

WindowlessControl* WindowlessLayer::HitTest(POINT point) const {
  // Pictures lie above the labels, lines and shapes drawn on the form.
  WindowlessControl* hit = nullptr;
  for (auto* w : controls_) {
    if (!w->HitTest(point)) continue;
    // The later control in the list wins, except that only another picture replaces a picture.
    // With a picture first and an overlapping label second, the picture is hit.
    if (!hit || w->spec().kind == ControlKind::Picture || hit->spec().kind != ControlKind::Picture)
      hit = w;
  }
  return hit;
}

}  // namespace hm::win32
