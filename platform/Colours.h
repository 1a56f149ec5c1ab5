// Which colour each surface of a form is painted in: the designer's where
// the screen shows the designed colours, and the system's where the user
// has chosen high contrast. A form designed on a colour of its own then
// takes the window colour, the others the dialog colour, each with its text
// colour; a link takes the system's link colour.
#pragma once

#include <optional>
#include <variant>

#include "platform/Layout.h"

namespace hm::platform {

// The system's colours the forms are painted in.
enum class SystemColour { Window, WindowText, Dialog, DialogText, Link };

// A colour as the designer chose it, or one the system keeps.
using Paint = std::variant<Color, SystemColour>;

// The form's background, behind the drawn controls and the windowed ones
// that show the form through them (labels, check boxes, option buttons).
Paint FormBack(const FormSpec& form, bool highContrast);

// A drawn control's ink (its text, a line, a shape's border); `undesigned`
// where the control has no colour of its own.
Paint Ink(const FormSpec& form, const ControlSpec& control, bool highContrast, Paint undesigned);

// The inside of a drawn shape.
Paint ShapeFill(const FormSpec& form, const ControlSpec& control, bool highContrast);

// The background of a picture box.
Paint PictureBack(const FormSpec& form, const ControlSpec& control, bool highContrast);

// A windowed control's text and background: an editable field (`edit`), a
// disabled or read-only field, or another child. No text colour: the
// control draws its own.
std::optional<Paint> ChildText(const ControlSpec* control, bool edit, bool highContrast);
Paint ChildBack(const FormSpec& form, const ControlSpec* control, bool edit, bool highContrast);

}  // namespace hm::platform
