// The boundary between our handlers and the system's frames below a window
// procedure: an exception must never unwind through them. One that reaches
// the boundary is traced, and the message is handed to the default
// procedure as if we had not handled it; the program goes on.
#pragma once

#include <windows.h>

#include "platform/win32/Trace.h"

namespace hm::win32 {

template <class Handle>
LRESULT GuardMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                     Handle&& handle) noexcept {
  try {
    return handle();
  } catch (...) {
    TraceCurrentException(L"the window procedure");
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace hm::win32
