// The boundary between our code and the system's frames below it (a window
// procedure, an accessible object's method): an exception must never unwind
// through them. One that reaches the boundary is traced and the call answers
// as if we had not handled it; the program goes on.
#pragma once

#include <windows.h>

#include "platform/win32/Trace.h"

namespace hm::win32 {

// What act returns; after an exception, traced as `what`, what instead returns.
template <class Act, class Instead>
auto Guarded(const wchar_t* what, Act&& act, Instead&& instead) noexcept -> decltype(act()) {
  try {
    return act();
  } catch (...) {
    TraceCurrentException(what);
    return instead();
  }
}

// A window procedure's handling; after an exception, the default procedure's.
template <class Handle>
LRESULT GuardMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                     Handle&& handle) noexcept {
  return Guarded(L"the window procedure", handle,
                 [&] { return DefWindowProcW(hwnd, message, wParam, lParam); });
}

}  // namespace hm::win32
