#include "platform/win32/ChildAccessibility.h"

#include <commctrl.h>

#include "platform/win32/MessageGuard.h"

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

// An exception (from the answer to WM_GETOBJECT) leaves the question to the
// system, as the default procedure answers it.
LRESULT CALLBACK ChildAccessibility::SubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
  return GuardMessage(hwnd, message, wParam, lParam, [&]() -> LRESULT {
    auto* object = reinterpret_cast<ChildAccessibility*>(self);
    if (message == WM_GETOBJECT) {
      if (LRESULT answer = object->Answer(wParam, lParam)) return answer;
    } else if (message == WM_NCDESTROY) {
      object->subclassed_ = false;
      RemoveWindowSubclass(hwnd, SubclassProc, id);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
  });
}

}  // namespace hm::win32
