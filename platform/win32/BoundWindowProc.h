// The window procedure of a window class whose windows are each bound to a
// C++ object: the object passed as the creation parameter of CreateWindowExW
// is kept in the window's user data from WM_NCCREATE on, so that the messages
// of the creation itself reach it, and each message goes to its Receive behind
// the boundary of MessageGuard.h. An object unbinds itself by clearing the
// user data before it destroys its window; what comes after goes to the
// default procedure.
#pragma once

#include <windows.h>

#include "platform/win32/MessageGuard.h"

namespace hm::win32 {

template <class Bound>
LRESULT CALLBACK BoundWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created =
        static_cast<Bound*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    created->Bind(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* bound = reinterpret_cast<Bound*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!bound) return DefWindowProcW(hwnd, message, wParam, lParam);
  return GuardMessage(hwnd, message, wParam, lParam,
                      [&] { return bound->Receive(message, wParam, lParam); });
}

}  // namespace hm::win32
