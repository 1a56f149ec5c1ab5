// A form's contents: its controls made from the table on first need, their
// tooltips and keyboard parts, and what the controls ask of their form
// (ControlHost): the scale, fonts, pictures and colours.
#include "platform/LabelRoom.h"
#include "platform/Rounding.h"
#include "platform/win32/Win32Window.h"

namespace hm::win32 {

using platform::ControlKind;
using platform::Event;

HINSTANCE Win32Window::instance() const { return toolkit_.instance(); }

int Win32Window::dpi() const { return layoutDpi_; }

// At the screen's scale a window is laid out with the screen's twips per
// pixel, exactly; smaller, with those of its own resolution.
double Win32Window::TwipsPerPixelX() const {
  return layoutDpi_ == toolkit_.dpi() ? toolkit_.TwipsPerPixelX() : 1440.0 / layoutDpi_;
}

double Win32Window::TwipsPerPixelY() const {
  return layoutDpi_ == toolkit_.dpi() ? toolkit_.TwipsPerPixelY() : 1440.0 / layoutDpi_;
}

int Win32Window::ToPixelsX(double twips) const {
  return platform::TwipsToPixels(twips, TwipsPerPixelX());
}

int Win32Window::ToPixelsY(double twips) const {
  return platform::TwipsToPixels(twips, TwipsPerPixelY());
}

void Win32Window::MakeContents() {
  if (contentsMade_ || !hwnd_) return;
  contentsMade_ = true;
  // Making the controls reports no event.
  QuietScope quiet(*this);
  toolkit_.UseCommonControls();
  resources_.MakeFormFont(spec_->font);
  CreateControls();
  CreateTooltips();
}

void Win32Window::CreateControls() {
  // Each control is found by name as soon as it is made, so that one laid
  // out after it (a label inside a frame, a text that goes on from another)
  // finds its place; the slots never move, as all are reserved at once.
  controls_.reserve(spec_->controls.size());
  for (const auto& c : spec_->controls) {
    Slot slot;
    if (c.kind == ControlKind::Label || c.kind == ControlKind::Picture ||
        c.kind == ControlKind::Line || c.kind == ControlKind::Shape) {
      auto drawn = std::make_unique<WindowlessControl>(*this, c);
      slot.drawn = drawn.get();
      drawn_.Add(drawn.get());
      slot.control = std::move(drawn);
    } else {
      auto windowed = std::make_unique<WindowedControl>(*this, c, NewChildId());
      slot.windowed = windowed.get();
      byHandle_[windowed->hwnd()] = windowed.get();
      slot.control = std::move(windowed);
    }
    controls_.push_back(std::move(slot));
    byName_[c.name] = &controls_.back();
  }
  std::vector<WindowedControl*> windowed;
  for (const auto& slot : controls_)
    if (slot.windowed) windowed.push_back(slot.windowed);
  FormFocus::GroupOptions(windowed);
  // The drawn controls that the keyboard reaches come after the windowed
  // ones in the tab order, so that a window opens with the focus where it
  // always had it.
  const std::wstring partClass = toolkit_.formClass() + L"Part";
  for (const auto& slot : controls_) {
    WindowlessControl* drawn = slot.drawn;
    if (!drawn || drawn->spec().acts == platform::Acts::Display) continue;
    parts_[drawn->spec().name] =
        std::make_unique<KeyboardPart>(hwnd_, instance(), partClass, drawn->spec(), drawn->Bounds(),
                                       static_cast<KeyboardPart::Events&>(*this));
  }
  accessibility_ = std::make_unique<FormAccessibility>(hwnd_, *spec_);
  for (const auto& slot : controls_) {
    if (slot.windowed) {
      accessibility_->AddWindowed(*slot.windowed);
    } else {
      auto part = parts_.find(slot.drawn->spec().name);
      accessibility_->AddDrawn(*slot.drawn, part == parts_.end() ? nullptr : part->second.get());
    }
  }
}

void Win32Window::PaintSurface(HDC dc, const RECT& area) {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  drawn_.Paint(dc, client, area, BackColor());
}

// The middle of a drawn control, in twips: where a key's press is said to be.
platform::MouseArgs Win32Window::CentreOf(const platform::ControlSpec& spec) const {
  platform::MouseArgs args;
  args.button = 1;
  if (const auto* drawn = byName_.at(spec.name)->drawn) {
    const RECT r = drawn->Bounds();
    args.x = (r.left + r.right) / 2.0 * TwipsPerPixelX();
    args.y = (r.top + r.bottom) / 2.0 * TwipsPerPixelY();
  }
  return args;
}

// What the user sees is brought up to date before a handler may block the
// thread (a tone, a pause); the keyboard parts draw parts of the surface.
void Win32Window::UpdateNow() {
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32Window::PartPressed(const platform::ControlSpec& spec) {
  auto keepAlive = shared_from_this();
  UpdateNow();
  Report(spec.name, Event::MouseDown, CentreOf(spec));
}

void Win32Window::PartReleased(const platform::ControlSpec& spec) {
  auto keepAlive = shared_from_this();
  const auto args = CentreOf(spec);
  UpdateNow();
  Report(spec.name, Event::MouseUp, args);
  if (!hwnd_) return;
  UpdateNow();
  Report(spec.name, Event::Click, args);
}

void Win32Window::TextChanged(const platform::ControlSpec& spec) {
  if (accessibility_) accessibility_->TextChanged(spec);
}

void Win32Window::CreateTooltips() {
  bool any = false;
  for (const auto& c : spec_->controls) any |= !c.tooltip.empty();
  if (!any) return;
  tooltips_.Create(hwnd_, toolkit_.host(), instance(), resources_.FormFont());
  // A drawn control's tool is known by its place in the table, counted from 1.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Slot& slot = controls_[i];
    const auto& c = slot.control->spec();
    if (c.tooltip.empty()) continue;
    if (slot.windowed)
      tooltips_.AddForChild(slot.windowed->hwnd(), c.tooltip);
    else
      tooltips_.AddForArea(i + 1, slot.drawn->Bounds(), c.tooltip);
  }
}

void Win32Window::ControlMoved(const platform::ControlSpec& spec, const RECT& bounds) {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (&controls_[i].control->spec() == &spec) tooltips_.MoveArea(i + 1, bounds);
  }
  auto part = parts_.find(spec.name);
  if (part != parts_.end()) part->second->Move(bounds);
}

HFONT Win32Window::FontFor(const platform::ControlSpec& spec) { return resources_.FontFor(spec); }

int Win32Window::LabelRoom(const platform::ControlSpec& label) const {
  return ToPixelsX(label.left + platform::LabelRoomTwips(*spec_, label)) - ToPixelsX(label.left);
}

HFONT Win32Window::FittedFont(const platform::ControlSpec& spec, const std::wstring& text,
                              int width) {
  return resources_.FittedFont(spec, text, width);
}

HBITMAP Win32Window::Bitmap(int resourceId) { return resources_.Bitmap(resourceId); }

HICON Win32Window::Icon(int resourceId, int size) {
  return resources_.Icon(resourceId, size, size);
}

COLORREF Win32Window::BackColor() const {
  return ToColorRef(platform::FormBack(*spec_, highContrast_));
}

COLORREF Win32Window::InkColor(const platform::ControlSpec& spec,
                               platform::Paint undesigned) const {
  return ToColorRef(platform::Ink(*spec_, spec, highContrast_, undesigned));
}

COLORREF Win32Window::FillColor(const platform::ControlSpec& spec) const {
  return ToColorRef(platform::ShapeFill(*spec_, spec, highContrast_));
}

COLORREF Win32Window::PictureBackColor(const platform::ControlSpec& spec) const {
  return ToColorRef(platform::PictureBack(*spec_, spec, highContrast_));
}

std::optional<RECT> Win32Window::ContainerBounds(const std::string& name) const {
  auto it = byName_.find(name);
  if (it == byName_.end() || !it->second->drawn) return std::nullopt;
  return it->second->drawn->Bounds();
}

HBRUSH Win32Window::ChildColours(HDC dc, const platform::ControlSpec* spec, bool edit) const {
  if (const auto text = platform::ChildText(spec, edit, highContrast_))
    SetTextColor(dc, ToColorRef(*text));
  const platform::Paint back = platform::ChildBack(*spec_, spec, edit, highContrast_);
  SetBkColor(dc, ToColorRef(back));
  // A designed background is the form's, painted with its own brush.
  if (const auto* system = std::get_if<platform::SystemColour>(&back))
    return GetSysColorBrush(SysColorIndex(*system));
  return background_.get();
}

}  // namespace hm::win32
