// The room a label's text may take, over every window's layout: a label
// drawn in a wider face than designed is fitted to it, so a room that ran
// over the next control would let the text run under that control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "info/Form3.h"
#include "info/Form4.h"
#include "platform/LabelRoom.h"
#include "settings/Form5.h"
#include "sound/Form2.h"
#include "tests/unit/ProgramFixture.h"

namespace hm::testing {
namespace {

using platform::ControlKind;
using platform::ControlSpec;

struct Box {
  int left, top, right, bottom;
};

Box BoxOf(const ControlSpec& c) {
  if (c.kind == ControlKind::Line)
    return {std::min(c.left, c.x2), std::min(c.top, c.y2), std::max(c.left, c.x2),
            std::max(c.top, c.y2)};
  return {c.left, c.top, c.left + c.width, c.top + c.height};
}

// Whether the two boxes have an area in common.
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(LabelRoomTest, ALabelsRoomNeverRunsOverTheControlsBesideIt) {
  TestProgram p;
  const platform::Form* windows[] = {&p.program.form1(), &p.program.form2(), &p.program.form3(),
                                     &p.program.form4(), &p.program.form5()};
  int widened = 0;
  for (const platform::Form* window : windows) {
    const auto& form = window->spec();
    for (const ControlSpec& label : form.controls) {
      if (label.kind != ControlKind::Label) continue;
      const std::string what = form.name + "." + label.name;
      const int room = platform::LabelRoomTwips(form, label);
      EXPECT_GE(room, label.width) << what;
      if (room == label.width) continue;
      ++widened;
      // What the room adds to the designed box.
      const Box own = BoxOf(label);
      const Box added{own.right, own.top, label.left + room, own.bottom};
      EXPECT_LE(added.right, form.clientWidth) << what << " runs off the window";
      for (const ControlSpec& other : form.controls) {
        if (&other == &label || other.container != label.container) continue;
        const Box box = BoxOf(other);
        if (box.bottom <= own.top || own.bottom <= box.top) continue;  // on other rows
        // A horizontal line is covered by the label's background; a control
        // that begins at or left of the label lies under it by design.
        if (other.kind == ControlKind::Line && box.top == box.bottom) continue;
        if (box.left <= own.left && other.kind != ControlKind::Shape) continue;
        if (other.kind == ControlKind::Shape && box.left <= own.left && own.right <= box.right) {
          EXPECT_LE(added.right, box.right) << what << " runs off " << other.name;
          continue;
        }
        EXPECT_FALSE(Overlap(added, box)) << what << " runs over " << other.name;
      }
    }
  }
  // The table is not empty: some labels do have room beyond their width.
  EXPECT_GT(widened, 5);
}

}  // namespace
}  // namespace hm::testing
