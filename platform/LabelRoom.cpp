/*
 * Starts from the form's client width and lowers that right limit for each control of the label's
 * container that stands in its rows. Taking the minimum makes the order of the controls
 * irrelevant.
 */
#include "platform/LabelRoom.h"

#include <algorithm>

namespace hm::platform {

namespace {

struct Box {
  int left, top, right, bottom;
};

Box BoxOf(const ControlSpec& c) {
  if (c.kind == ControlKind::Line)
    return {std::min(c.left, c.x2), std::min(c.top, c.y2), std::max(c.left, c.x2),
            std::max(c.top, c.y2)};
  return {c.left, c.top, c.left + c.width, c.top + c.height};
}

// Strict comparisons, so boxes that merely touch, one ending at 300 where the other begins, share
// no row.
bool SharesRows(const Box& a, const Box& b) { return a.top < b.bottom && b.top < a.bottom; }

}  // namespace

int LabelRoomTwips(const FormSpec& form, const ControlSpec& label) {
  const Box own = BoxOf(label);
  int right = form.clientWidth;
  for (const ControlSpec& c : form.controls) {
    if (&c == &label || c.container != label.container) continue;
    const Box other = BoxOf(c);
    if (c.kind == ControlKind::Line && other.top == other.bottom) continue;
    if (!SharesRows(own, other)) continue;
    if (c.kind == ControlKind::Shape && other.left <= own.left && own.right <= other.right) {
      right = std::min(right, other.right);
    } else if (other.left > own.left) {
      right = std::min(right, other.left);
    }
  }
  // With left 100, width 500 and a neighbour at 400, the room is 500, not 300.
  return std::max(right - own.left, label.width);
}

}  // namespace hm::platform
