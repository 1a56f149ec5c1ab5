/*
 * Gives one child window an accessible object of its own, by watching its messages through a
 * subclass when Subclass has been called. The subclass holds a bare pointer to this object, so
 * whichever ends first, window or object, must remove it.
 */
#include "platform/win32/ChildAccessibility.h"

#include <commctrl.h>

#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {
constexpr UINT_PTR kSubclassId = 0x4143;
}  // namespace

ChildAccessibility::ChildAccessibility(HWND child, Facts facts, Action action)
    : child_(child), facts_(std::move(facts)), action_(std::move(action)), object_(child, *this) {}

ChildAccessibility::~ChildAccessibility() {
  // Without this, a window that outlives the object would call back into freed memory.
  if (subclassed_ && IsWindow(child_)) RemoveWindowSubclass(child_, SubclassProc, kSubclassId);
}

void ChildAccessibility::Subclass() {
  subclassed_ = SetWindowSubclass(child_, SubclassProc, kSubclassId,
                                  reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

LRESULT CALLBACK ChildAccessibility::SubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
  if (message == WM_GETOBJECT) {
    // No exception unwinds through the system control's frames: the question
    // is left to the system instead.
    try {
      if (LRESULT answer = reinterpret_cast<ChildAccessibility*>(self)->Answer(wParam, lParam))
        return answer;
    } catch (...) {
      TraceCurrentException(L"WM_GETOBJECT");
    }
  } else if (message == WM_NCDESTROY) {
    // The window is going first: clearing the flag keeps the destructor from touching a handle
    // that may by then belong to another window.
    reinterpret_cast<ChildAccessibility*>(self)->subclassed_ = false;
    RemoveWindowSubclass(hwnd, SubclassProc, id);
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace hm::win32
