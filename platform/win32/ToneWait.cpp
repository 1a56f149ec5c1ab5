#include "platform/win32/ToneWait.h"

namespace hm::win32 {

namespace {

// The program is single-threaded: one flag for its one thread.
bool waiting = false;

class WaitingScope {
 public:
  WaitingScope() { waiting = true; }
  ~WaitingScope() { waiting = false; }
  WaitingScope(const WaitingScope&) = delete;
  WaitingScope& operator=(const WaitingScope&) = delete;
};

}  // namespace

bool WaitAnsweringSentMessages(HANDLE event, ULONGLONG deadline) {
  const WaitingScope scope;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    const DWORD count = event ? 1 : 0;
    const DWORD woke = MsgWaitForMultipleObjectsEx(
        count, &event, static_cast<DWORD>(deadline - now), QS_SENDMESSAGE, 0);
    if (event && woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + count) return false;
    // Handles the sent messages only; posted ones stay queued for later.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

bool DeferredUntilToneEnds(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!waiting) return false;
  return PostMessageW(window, message, wParam, lParam) != FALSE;
}

}  // namespace hm::win32
