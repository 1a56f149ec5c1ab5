// The accessible object of one child window of a form (a system control or a
// drawn control the keyboard reaches): what the form says of it, answered from
// the child's own WM_GETOBJECT, so that a screen reader that follows the focus
// hears the same as one that walks the form.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "platform/win32/Accessible.h"

namespace hm::win32 {

class ChildAccessibility final : private AccessibleModel {
 public:
  using Facts = std::function<ObjectFacts()>;
  using Action = std::function<bool()>;
  ChildAccessibility(HWND child, Facts facts, Action action = {});
  ~ChildAccessibility();
  ChildAccessibility(const ChildAccessibility&) = delete;
  ChildAccessibility& operator=(const ChildAccessibility&) = delete;

  // Answers for a system control, whose messages it sees through a subclass.
  void Subclass();
  // The answer to the child's WM_GETOBJECT (0: the system's).
  LRESULT Answer(WPARAM wParam, LPARAM lParam) { return object_.Answer(wParam, lParam); }

 private:
  ObjectFacts Self() override { return facts_(); }
  int ChildCount() override { return -1; }
  ObjectFacts Child(int) override { return {}; }
  bool DoDefaultAction(int index) override { return index < 0 && action_ && action_(); }
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);

  HWND child_;
  Facts facts_;
  Action action_;
  AccessibleWindow object_;
  bool subclassed_ = false;
};

}  // namespace hm::win32
