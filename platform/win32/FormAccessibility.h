// What a screen reader finds in a form: every control a user reads or acts
// on, in the order of the form's table, with a name, a role, a state and,
// where it has one, a value. The controls the form draws itself are elements
// of the form's own object; the child windows answer for themselves with the
// same facts. A number field is named by the texts before it on its row, its
// arrows by their field.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Layout.h"
#include "platform/win32/Accessible.h"
#include "platform/win32/ChildAccessibility.h"

namespace hm::win32 {

class WindowedControl;
class WindowlessControl;
class KeyboardPart;

class FormAccessibility final : private AccessibleModel {
 public:
  FormAccessibility(HWND form, const std::vector<platform::ControlSpec>& table);
  ~FormAccessibility();
  FormAccessibility(const FormAccessibility&) = delete;
  FormAccessibility& operator=(const FormAccessibility&) = delete;

  // In the order of the table.
  void AddWindowed(const WindowedControl& control);
  void AddDrawn(const WindowlessControl& control, KeyboardPart* part);

  // The answer to the form's WM_GETOBJECT (0: the system's).
  LRESULT Answer(WPARAM wParam, LPARAM lParam);
  // A drawn control shows another text: its new name is announced.
  void TextChanged(const platform::ControlSpec& spec);

 private:
  struct Entry {
    const platform::ControlSpec* spec;
    const WindowedControl* windowed = nullptr;
    const WindowlessControl* drawn = nullptr;
    HWND window = nullptr;  // the control's own window, or its keyboard part's
  };
  struct Listed {
    const Entry* entry;
    HWND arrows;  // set for the arrows of a field
  };
  AccessibleFacts Self() override { return {}; }
  int ChildCount() override;
  AccessibleFacts Child(int index) override;
  bool DoDefaultAction(int index) override;

  std::vector<Listed> Children();
  AccessibleFacts WindowedFacts(const Entry& entry) const;
  AccessibleFacts DrawnFacts(const Entry& entry) const;
  std::wstring FieldName(const platform::ControlSpec& field) const;
  void Own(HWND window, ChildAccessibility::Facts facts);

  HWND form_;
  const std::vector<platform::ControlSpec>& table_;
  std::vector<Entry> entries_;
  std::map<HWND, std::unique_ptr<ChildAccessibility>> own_;  // the system controls' objects
  AccessibleWindow object_;
};

}  // namespace hm::win32
