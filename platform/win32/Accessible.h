// What a screen reader learns about a window: an accessible object that a
// window hands out from WM_GETOBJECT. It answers from a model that the window
// keeps (names, roles, values, the controls a form draws itself) and leaves
// everything the model does not say to the system's standard object for the
// window.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <optional>
#include <string>

namespace hm::win32 {

// What one object says of itself; an unset fact is the standard object's.
struct ObjectFacts {
  std::optional<std::wstring> name{}, description{}, value{}, action{};
  std::optional<long> role{}, state{};
  std::optional<RECT> screenRect{};
  // A child that is a window of its own: its own object stands for it.
  HWND window = nullptr;
};

class AccessibleModel {
 public:
  virtual ObjectFacts Self() = 0;
  // The children in reading order, or -1 for the standard object's children.
  virtual int ChildCount() = 0;
  virtual ObjectFacts Child(int index) = 0;  // 0-based
  // The default action of the object itself (-1) or of a child; false when it
  // has none.
  virtual bool DoDefaultAction(int index) = 0;

 protected:
  ~AccessibleModel() = default;
};

// The object of one window, made on the first WM_GETOBJECT and kept with the
// window; a client may hold it longer, so the window detaches it when it goes
// and from then on every question is answered "gone".
class AccessibleWindow {
 public:
  AccessibleWindow(HWND hwnd, AccessibleModel& model) : hwnd_(hwnd), model_(model) {}
  ~AccessibleWindow();
  AccessibleWindow(const AccessibleWindow&) = delete;
  AccessibleWindow& operator=(const AccessibleWindow&) = delete;

  // The answer to WM_GETOBJECT; 0 leaves the message to the system.
  LRESULT Answer(WPARAM wParam, LPARAM lParam);
  // Tells listeners that a child's name changed (1-based as they count).
  void NameChanged(int index);

 private:
  HWND hwnd_;
  AccessibleModel& model_;
  class Object;
  Object* object_ = nullptr;
};

// The identifier of the accessible object interface, given here: the one in
// MinGW's static oleacc library is wrong.
inline constexpr IID kAccessibleId = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

}  // namespace hm::win32
