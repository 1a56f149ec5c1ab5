// How far a label's text may run to the right before it meets something.
#pragma once

#include "platform/Layout.h"

namespace hm::win32 {

// In twips from the label's left edge: up to the nearest control that begins
// to its right on its rows (a vertical line too, but not a horizontal one,
// which a label's background covers), the right edge of a panel it lies on,
// or the form's edge; never less than its designed width.
int LabelRoomTwips(const platform::FormSpec& form, const platform::ControlSpec& label);

}  // namespace hm::win32
