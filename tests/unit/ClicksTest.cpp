// What presses and releases of the mouse make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clicks.h"

namespace hm::platform {
namespace {

// A step: a press on a control, or a release of a button over one.
struct Step {
  bool press;
  std::string over;
  // Only a release reads this: a press is passed on without its button, so the button of the
  // release alone decides whether a click can follow. 1 is the left button and 2 the right.
  int button = 1;
};

// What the steps report, as "up:NAME" and "click:NAME".
std::vector<std::string> Reports(const std::vector<Step>& steps) {
  Clicks<std::string> clicks;
  std::vector<std::string> reports;
  for (const auto& step : steps) {
    if (step.press) {
      clicks.Press(step.over);
      continue;
    }
    const auto target = clicks.Release();
    // A release with no press before it has no target and reports nothing. The first release uses
    // the press up, so in press, release, release the last one ends here.
    if (!target) continue;
    // The up goes to the control that was pressed, not to the one under the pointer: pressed on
    // can and released over link gives up:can alone, since the two names differ.
    reports.push_back("up:" + *target);
    if (Clicks<std::string>::IsClick(*target, step.over, step.button))
      reports.push_back("click:" + *target);
  }
  return reports;
}

TEST(ClicksTest, AClickIsALeftPressAndReleaseOverTheSameThing) {
  using R = std::vector<std::string>;
  struct Case {
    const char* what;
    std::vector<Step> steps;
    R expected;
  } cases[] = {
      {"press and release over it", {{true, "can"}, {false, "can"}}, R{"up:can", "click:can"}},
      {"released elsewhere: up to the pressed one", {{true, "can"}, {false, "link"}}, R{"up:can"}},
      {"released over the surface", {{true, "can"}, {false, ""}}, R{"up:can"}},
      {"the surface itself", {{true, ""}, {false, ""}}, R{"up:", "click:"}},
      {"right button: no click", {{true, "can", 2}, {false, "can", 2}}, R{"up:can"}},
      {"a release with no press", {{false, "can"}}, R{}},
      {"a second release",
       {{true, "can"}, {false, "can"}, {false, "can"}},
       R{"up:can", "click:can"}},
      {"the later press counts",
       {{true, "can"}, {true, "link"}, {false, "link"}},
       R{"up:link", "click:link"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Reports(c.steps), c.expected) << c.what;
}

}  // namespace
}  // namespace hm::platform
