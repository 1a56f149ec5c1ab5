// Design-time description of windows, controls and menus: layout is data.
// Positions and sizes are in twips (1440 per inch), relative to the client
// area of the containing window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hm::platform {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kDarkGrey{64, 64, 64};
inline constexpr Color kMistGrey{128, 128, 128};
inline constexpr Color kWhite{255, 255, 255};

// A font by face name; where the face is not installed the toolkit falls back
// to a font that covers Japanese.
struct Font {
  std::wstring face{};
  double points = 9;
  bool bold = false;
};

enum class ControlKind {
  Label,         // windowless text; reports press, release and click
  TextField,     // single-line edit; raises Change whenever its text changes
  Button,        // push button; raises Click
  OptionButton,  // radio button; one of a group per container; raises Click
  CheckBox,      // raises Click
  Picture,       // windowless picture from a resource; reports press, release, click
  Line,          // windowless straight line from (left, top) to (x2, y2)
  Shape,         // windowless filled rounded rectangle
};

enum class PictureSource { None, Bitmap, Icon };

// What a drawn label or picture is to the keyboard and to a screen reader.
enum class Acts {
  Display,     // shown only
  Link,        // Tab stops on it; Space or Enter is a click
  PushButton,  // Tab stops on it; Space or Enter press and release it as the mouse does
};

struct ControlSpec {
  std::string name{};
  ControlKind kind = ControlKind::Label;
  std::wstring text{};
  // A box from its top-left corner; a Line starts at (left, top), has no
  // width or height and ends at (x2, y2).
  int left = 0, top = 0, width = 0, height = 0;
  int x2 = 0, y2 = 0;

  std::optional<Color> foreColor{};  // text or line colour; unset: system text colour
  std::optional<Color> backColor{};  // fill of a shape or picture; unset: the form's colour
  std::optional<Font> font{};        // unset: the form's font
  bool windowColor = false;          // picture on the system window colour, not the form's
  bool transparent = false;          // label drawn without its background
  bool autoSize = false;             // label sized to its text, growing to the right
  bool checked = false;              // option button or check box as designed
  bool enabled = true;
  bool visible = true;
  int maxLength = 0;  // text field: most characters (digits-only: digits) to type; 0 = none
  int lineWidth = 1;  // line: pixels
  std::wstring tooltip{};
  std::string container{};  // "" = the form; else the Picture the control is drawn in
  std::string continues{};  // label: the label whose text it goes on from, right after it
  PictureSource pictureSource = PictureSource::None;
  int resourceId = 0;  // picture: bitmap or icon resource
  Acts acts = Acts::Display;
  std::wstring accessibleName{};  // what a screen reader calls a control that shows no text

  // Fluent setters so that a layout table reads like a design table.
  ControlSpec ForeColor(Color c) const { return With(&ControlSpec::foreColor, c); }
  ControlSpec BackColor(Color c) const { return With(&ControlSpec::backColor, c); }
  ControlSpec WithFont(Font f) const { return With(&ControlSpec::font, std::move(f)); }
  ControlSpec WindowColor() const { return With(&ControlSpec::windowColor, true); }
  ControlSpec Transparent() const { return With(&ControlSpec::transparent, true); }
  ControlSpec AutoSize() const { return With(&ControlSpec::autoSize, true); }
  ControlSpec Checked() const { return With(&ControlSpec::checked, true); }
  ControlSpec Hidden() const { return With(&ControlSpec::visible, false); }
  ControlSpec MaxLength(int n) const { return With(&ControlSpec::maxLength, n); }
  ControlSpec LineWidth(int px) const { return With(&ControlSpec::lineWidth, px); }
  ControlSpec Tooltip(std::wstring t) const { return With(&ControlSpec::tooltip, std::move(t)); }
  ControlSpec ActsAs(Acts a) const { return With(&ControlSpec::acts, a); }
  ControlSpec AccessibleName(std::wstring n) const {
    return With(&ControlSpec::accessibleName, std::move(n));
  }
  ControlSpec Continues(std::string label) const {
    return With(&ControlSpec::continues, std::move(label));
  }
  ControlSpec In(std::string picture) const {
    return With(&ControlSpec::container, std::move(picture));
  }

 private:
  // A copy with one property changed.
  template <typename Member, typename Value>
  ControlSpec With(Member ControlSpec::*property, Value value) const {
    auto s = *this;
    s.*property = std::move(value);
    return s;
  }
};

// A control of any kind, placed in a box.
inline ControlSpec Placed(ControlKind kind, std::string name, std::wstring text, int l, int t,
                          int w, int h) {
  return {.name = std::move(name),
          .kind = kind,
          .text = std::move(text),
          .left = l,
          .top = t,
          .width = w,
          .height = h};
}

inline ControlSpec Label(std::string name, std::wstring text, int l, int t, int w, int h) {
  return Placed(ControlKind::Label, std::move(name), std::move(text), l, t, w, h);
}
inline ControlSpec TextField(std::string name, std::wstring text, int l, int t, int w, int h) {
  return Placed(ControlKind::TextField, std::move(name), std::move(text), l, t, w, h);
}
inline ControlSpec Button(std::string name, std::wstring text, int l, int t, int w, int h) {
  return Placed(ControlKind::Button, std::move(name), std::move(text), l, t, w, h);
}
inline ControlSpec OptionButton(std::string name, std::wstring text, int l, int t, int w, int h) {
  return Placed(ControlKind::OptionButton, std::move(name), std::move(text), l, t, w, h);
}
inline ControlSpec CheckBox(std::string name, std::wstring text, int l, int t, int w, int h) {
  return Placed(ControlKind::CheckBox, std::move(name), std::move(text), l, t, w, h);
}
inline ControlSpec Shape(std::string name, int l, int t, int w, int h) {
  return Placed(ControlKind::Shape, std::move(name), L"", l, t, w, h);
}
inline ControlSpec Picture(std::string name, PictureSource source, int resourceId, int l, int t,
                           int w, int h) {
  auto spec = Placed(ControlKind::Picture, std::move(name), L"", l, t, w, h);
  spec.pictureSource = source;
  spec.resourceId = resourceId;
  return spec;
}
inline ControlSpec Line(std::string name, int x1, int y1, int x2, int y2) {
  auto spec = Placed(ControlKind::Line, std::move(name), L"", x1, y1, 0, 0);
  spec.x2 = x2;
  spec.y2 = y2;
  return spec;
}

// One item of a menu. An item with children opens a submenu; a caption of
// "-" is a separator. The shortcut text is shown beside the caption.
struct MenuSpec {
  std::string name{};
  std::wstring caption{};
  bool checked = false;
  std::wstring shortcut{};
  std::vector<MenuSpec> children{};
};

enum class BorderStyle {
  Sizable,      // ordinary resizable frame with minimise and maximise boxes
  FixedSingle,  // not resizable; minimise box, disabled maximise box, close box
  FixedDialog,  // not resizable; close box only
};

enum class StartPosition { Designed, CenterScreen };

struct FormSpec {
  std::string name{};
  std::wstring caption{};
  int left = 0, top = 0;                  // twips: top-left of the client area on the screen
  int clientWidth = 0, clientHeight = 0;  // twips
  BorderStyle border = BorderStyle::FixedDialog;
  StartPosition position = StartPosition::Designed;
  bool showInTaskbar = false;
  int icon = 0;  // title-bar icon resource; 0 = none
  // What a screen reader calls the window while its caption is empty.
  std::wstring accessibleName{};
  Font font{L"MS UI Gothic", 9};
  std::optional<Color> backColor{};     // unset: the system's dialog colour
  std::vector<ControlSpec> controls{};  // in tab order
  std::vector<MenuSpec> menu{};         // the window's menu bar
};

}  // namespace hm::platform
