// What a screen reader gets from a form, worked out from the form's table and
// what its controls show at the moment: which controls are objects, and each
// object's role, name, description, value and default action. A form's
// objects are its controls in the order of the table, less those that only
// decorate or say nothing; a field with arrows is followed by its arrows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Layout.h"

namespace hm::platform {

// What a control shows when the question is asked.
struct LiveControl {
  std::wstring text{};
  bool enabled = true, visible = true, checked = false;
  struct Range {
    int lowest = 0, highest = 0;
    friend bool operator==(const Range&, const Range&) = default;
  };
  std::optional<Range> arrows{};  // a field's arrows and the numbers they run through
  friend bool operator==(const LiveControl&, const LiveControl&) = default;
};

enum class AccessibleRole {
  StaticText,
  Text,
  PushButton,
  CheckBox,
  OptionButton,
  Link,
  Graphic,
  SpinButton
};

struct AccessibleObject {
  // The rows of the table the object stands for: one, or a text with the
  // texts that continue it on its line.
  std::vector<std::size_t> controls{};
  bool arrows = false;  // the arrows of the field controls[0]
  AccessibleRole role = AccessibleRole::StaticText;
  std::wstring name{}, description{};
  std::optional<std::wstring> value{};
  std::wstring action{};  // the default action's name; empty: none
};

// The form's objects; live holds one entry per row of the table.
std::vector<AccessibleObject> AccessibleObjects(const FormSpec& form,
                                                const std::vector<LiveControl>& live);

// What a screen reader calls the form: its caption, or where that is empty
// the name its table gives it.
std::wstring AccessibleFormName(const FormSpec& form, const std::wstring& caption);

}  // namespace hm::platform
