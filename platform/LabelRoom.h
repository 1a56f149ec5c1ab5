// How far a label's text may run to the right before it meets something:
// the room in which a label drawn in a wider face than designed is fitted.
#pragma once

#include "platform/Layout.h"

namespace hm::platform {

// In twips from the label's left edge: up to the nearest control that begins
// to its right on its rows (a vertical line too, but not a horizontal one,
// which a label's background covers), the right edge of a panel it lies on,
// or the form's edge; never less than its designed width.
int LabelRoomTwips(const FormSpec& form, const ControlSpec& label);

}  // namespace hm::platform
