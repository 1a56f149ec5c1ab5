// What a press and a release of a mouse button make, in both toolkits: the
// release goes to what took the press, wherever the pointer is by then, and
// is a click when the left button goes up over that same thing. A release
// with no press before it goes nowhere.
#pragma once

#include <optional>

namespace hm::platform {

// Target: what a press can land on (a control, or the form's own surface).
template <class Target>
class Clicks {
 public:
  void Press(Target target) { pressed_ = std::move(target); }

  // What took the press, now released, or nothing; the press is forgotten.
  std::optional<Target> Release() {
    auto target = std::move(pressed_);
    pressed_.reset();
    return target;
  }

  // Whether the release of `button` (1: left) over `over` after a press on
  // `pressed` is a click.
  static bool IsClick(const Target& pressed, const Target& over, int button) {
    return button == 1 && pressed == over;
  }

 private:
  std::optional<Target> pressed_;
};

}  // namespace hm::platform
