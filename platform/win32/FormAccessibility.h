// What a screen reader finds in a form: the objects that the form's table and
// its controls' present state give (platform/AccessibleFacts.h), each with a
// name, a role, a state and, where it has them, a description, a value and a
// default action. The controls the form draws itself are elements of the
// form's own object; the child windows (the system controls, a field's
// arrows, the drawn controls the keyboard reaches) answer for themselves with
// the same facts.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/AccessibleFacts.h"
#include "platform/Layout.h"
#include "platform/win32/Accessible.h"
#include "platform/win32/ChildAccessibility.h"

namespace hm::win32 {

class WindowedControl;
class WindowlessControl;
class KeyboardPart;

class FormAccessibility final : private AccessibleModel {
 public:
  FormAccessibility(HWND form, const platform::FormSpec& spec);
  ~FormAccessibility();
  FormAccessibility(const FormAccessibility&) = delete;
  FormAccessibility& operator=(const FormAccessibility&) = delete;

  // Each control of the table, in its order.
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
    HWND part = nullptr;  // a drawn control's keyboard part
  };
  ObjectFacts Self() override;
  int ChildCount() override;
  ObjectFacts Child(int index) override;
  bool DoDefaultAction(int) override { return false; }

  // The objects as the controls stand now, worked out again only when
  // something the form shows has changed since the last question. Arrows
  // given to a field since then get an object of their own.
  const std::vector<platform::AccessibleObject>& Objects();
  std::vector<platform::LiveControl> Live() const;
  ObjectFacts FactsOf(const platform::AccessibleObject& object) const;
  // The facts of the object of one row of the table (its arrows, or itself).
  ObjectFacts FactsOfRow(std::size_t row, bool arrows);
  void Own(HWND window, std::size_t row, bool arrows);

  HWND form_;
  const platform::FormSpec& spec_;
  std::vector<Entry> entries_;                               // one per row of the table
  std::map<HWND, std::unique_ptr<ChildAccessibility>> own_;  // the child windows' objects
  std::vector<platform::LiveControl> live_;                  // as the objects were worked out
  std::vector<platform::AccessibleObject> objects_;
  AccessibleWindow object_;
};

}  // namespace hm::win32
