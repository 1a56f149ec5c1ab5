/*
 * Tests high contrast first for the form, ink and shapes, then the table's colour, then a default.
 * The other background functions fall back on FormBack, so a control with no colour of its own
 * blends into the form. No function keeps state.
 */
#include "platform/Colours.h"

namespace hm::platform {

Paint FormBack(const FormSpec& form, bool highContrast) {
  // Ink and this line test the same backColor, which keeps text and background a matching system
  // pair.
  if (highContrast) return form.backColor ? SystemColour::Window : SystemColour::Dialog;
  if (form.backColor) return *form.backColor;
  return SystemColour::Dialog;
}

Paint Ink(const FormSpec& form, const ControlSpec& control, bool highContrast, Paint undesigned) {
  if (highContrast && control.acts == Acts::Link) return SystemColour::Link;
  if (highContrast) return form.backColor ? SystemColour::WindowText : SystemColour::DialogText;
  if (control.foreColor) return *control.foreColor;
  return undesigned;
}

Paint ShapeFill(const FormSpec& form, const ControlSpec& control, bool highContrast) {
  if (highContrast || !control.backColor) return FormBack(form, highContrast);
  return *control.backColor;
}

Paint PictureBack(const FormSpec& form, const ControlSpec& control, bool highContrast) {
  // Tested before high contrast, so a picture's own colour holds there too.
  if (control.backColor) return *control.backColor;
  if (control.windowColor) return SystemColour::Window;
  return FormBack(form, highContrast);
}

std::optional<Paint> ChildText(const ControlSpec* control, bool edit, bool highContrast) {
  if (highContrast) return edit ? SystemColour::WindowText : SystemColour::DialogText;
  if (control && control->foreColor) return *control->foreColor;
  return std::nullopt;
}

Paint ChildBack(const FormSpec& form, const ControlSpec* control, bool edit, bool highContrast) {
  if (edit) return SystemColour::Window;
  // The control may be null; a field reaching this line is not editable.
  if (control && control->kind == ControlKind::TextField) return SystemColour::Dialog;
  return FormBack(form, highContrast);
}

}  // namespace hm::platform
