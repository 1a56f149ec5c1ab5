// The room a label's text may take: a label drawn in a wider face than
// designed is fitted to it, so a room that ran over the next control would
// let the text run under that control, and one that stopped short would
// shrink the text for nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LabelRoom.h"

namespace hm::testing {
namespace {

using platform::ControlSpec;

struct Case {
  std::string what;
  std::vector<ControlSpec> others;  // beside the label
  int room;                         // twips from the label's left edge
};

// A label 1000 twips wide at (600, 300), 240 high, on a form 6000 wide.
constexpr int kLeft = 600, kTop = 300, kWidth = 1000, kHeight = 240, kClient = 6000;

const ControlSpec kField = platform::TextField("field", L"", 2400, 300, 900, 240);

const Case kCases[] = {
    {"alone on its row it may run to the form's edge", {}, kClient - kLeft},
    {"the control to its right stops it", {kField}, 2400 - kLeft},
    {"the nearest of two controls to its right stops it",
     {kField, platform::Button("far", L"", 4000, 300, 900, 240)},
     2400 - kLeft},
    {"a control on the row above, touching its top, does not stop it",
     {platform::TextField("above", L"", 2400, 60, 900, 240)},
     kClient - kLeft},
    {"a control that overlaps its row by one twip stops it",
     {platform::TextField("low", L"", 2400, 539, 900, 240)},
     2400 - kLeft},
    {"a horizontal line across its row does not stop it, a vertical one does",
     {platform::Line("rule", 2000, 400, kClient, 400), platform::Line("bar", 3000, 0, 3000, 900)},
     3000 - kLeft},
    {"a control that begins at its left edge lies under it by design",
     {platform::Picture("icon", platform::PictureSource::Icon, 1, kLeft, 300, 480, 480)},
     kClient - kLeft},
    {"on a panel it may run to the panel's right edge",
     {platform::Shape("panel", 300, 200, 4000, 600)},
     4300 - kLeft},
    {"a control drawn in a panel does not stop a label on the form",
     {platform::TextField("inside", L"", 2400, 300, 900, 240).In("panel")},
     kClient - kLeft},
    {"a control that begins inside its box leaves it its designed width",
     {platform::TextField("close", L"", 1200, 300, 900, 240)},
     kWidth},
};

TEST(LabelRoomTest, RoomIsUpToWhatBeginsToItsRightOnItsRows) {
  for (const Case& c : kCases) {
    platform::FormSpec form{.name = "form", .clientWidth = kClient, .clientHeight = 3000};
    form.controls.push_back(platform::Label("label", L"ラベル", kLeft, kTop, kWidth, kHeight));
    form.controls.insert(form.controls.end(), c.others.begin(), c.others.end());
    EXPECT_EQ(platform::LabelRoomTwips(form, form.controls.front()), c.room) << c.what;
  }
}

}  // namespace
}  // namespace hm::testing
