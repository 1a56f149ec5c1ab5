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
  Line,          // windowless straight line from (left, top) to (right, bottom)
  Shape,         // windowless filled rounded rectangle
};

enum class PictureSource { None, Bitmap, Icon };

struct ControlSpec {
  std::string name{};
  ControlKind kind = ControlKind::Label;
  std::wstring text{};
  // For a Line these are X1, Y1, X2, Y2; for everything else left, top,
  // width, height.
  int left = 0, top = 0, width = 0, height = 0;

  std::optional<Color> foreColor{};  // text or line colour; unset: system text colour
  std::optional<Color> backColor{};  // fill of a shape or picture; unset: the form's colour
  std::optional<Font> font{};        // unset: the form's font
  bool windowColor = false;          // picture on the system window colour, not the form's
  bool transparent = false;          // label drawn without its background
  bool autoSize = false;             // label sized to its text, growing to the right
  bool checked = false;              // option button or check box as designed
  bool enabled = true;
  bool visible = true;
  int maxLength = 0;  // text field: most characters the user can type; 0 = no limit
  int lineWidth = 1;  // line: pixels
  std::wstring tooltip{};
  std::string container{};  // "" = the form; else the Picture the control is drawn in
  PictureSource pictureSource = PictureSource::None;
  int resourceId = 0;  // picture: bitmap or icon resource

  // Fluent setters so that a layout table reads like a design table.
  ControlSpec ForeColor(Color c) const {
    auto s = *this;
    s.foreColor = c;
    return s;
  }
  ControlSpec BackColor(Color c) const {
    auto s = *this;
    s.backColor = c;
    return s;
  }
  ControlSpec WithFont(Font f) const {
    auto s = *this;
    s.font = std::move(f);
    return s;
  }
  ControlSpec WindowColor() const {
    auto s = *this;
    s.windowColor = true;
    return s;
  }
  ControlSpec Transparent() const {
    auto s = *this;
    s.transparent = true;
    return s;
  }
  ControlSpec AutoSize() const {
    auto s = *this;
    s.autoSize = true;
    return s;
  }
  ControlSpec Checked() const {
    auto s = *this;
    s.checked = true;
    return s;
  }
  ControlSpec Disabled() const {
    auto s = *this;
    s.enabled = false;
    return s;
  }
  ControlSpec Hidden() const {
    auto s = *this;
    s.visible = false;
    return s;
  }
  ControlSpec MaxLength(int n) const {
    auto s = *this;
    s.maxLength = n;
    return s;
  }
  ControlSpec LineWidth(int px) const {
    auto s = *this;
    s.lineWidth = px;
    return s;
  }
  ControlSpec Tooltip(std::wstring t) const {
    auto s = *this;
    s.tooltip = std::move(t);
    return s;
  }
  ControlSpec In(std::string picture) const {
    auto s = *this;
    s.container = std::move(picture);
    return s;
  }
};

inline ControlSpec Label(std::string name, std::wstring text, int l, int t, int w, int h) {
  return {.name = std::move(name),
          .kind = ControlKind::Label,
          .text = std::move(text),
          .left = l,
          .top = t,
          .width = w,
          .height = h};
}
inline ControlSpec TextField(std::string name, std::wstring text, int l, int t, int w, int h) {
  return {.name = std::move(name),
          .kind = ControlKind::TextField,
          .text = std::move(text),
          .left = l,
          .top = t,
          .width = w,
          .height = h};
}
inline ControlSpec Button(std::string name, std::wstring text, int l, int t, int w, int h) {
  return {.name = std::move(name),
          .kind = ControlKind::Button,
          .text = std::move(text),
          .left = l,
          .top = t,
          .width = w,
          .height = h};
}
inline ControlSpec OptionButton(std::string name, std::wstring text, int l, int t, int w, int h) {
  return {.name = std::move(name),
          .kind = ControlKind::OptionButton,
          .text = std::move(text),
          .left = l,
          .top = t,
          .width = w,
          .height = h};
}
inline ControlSpec CheckBox(std::string name, std::wstring text, int l, int t, int w, int h) {
  return {.name = std::move(name),
          .kind = ControlKind::CheckBox,
          .text = std::move(text),
          .left = l,
          .top = t,
          .width = w,
          .height = h};
}
inline ControlSpec Picture(std::string name, PictureSource source, int resourceId, int l, int t,
                           int w, int h) {
  return {.name = std::move(name),
          .kind = ControlKind::Picture,
          .left = l,
          .top = t,
          .width = w,
          .height = h,
          .pictureSource = source,
          .resourceId = resourceId};
}
inline ControlSpec Line(std::string name, int x1, int y1, int x2, int y2) {
  return {.name = std::move(name),
          .kind = ControlKind::Line,
          .left = x1,
          .top = y1,
          .width = x2,
          .height = y2};
}
inline ControlSpec Shape(std::string name, int l, int t, int w, int h) {
  return {.name = std::move(name),
          .kind = ControlKind::Shape,
          .left = l,
          .top = t,
          .width = w,
          .height = h};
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
  Font font{L"MS UI Gothic", 9};
  std::optional<Color> backColor{};     // unset: the system's dialog colour
  std::vector<ControlSpec> controls{};  // in tab order
  std::vector<MenuSpec> menu{};         // the window's menu bar
};

}  // namespace hm::platform
