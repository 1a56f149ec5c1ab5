// While a tone plays the thread is blocked for the tone's length, yet it still
// answers the messages other programs send it (the shell's icon callback, a
// caption read, the question whether the session may end), so that they are
// not kept waiting for seconds. Only those that merely read or answer are
// handled at once: one that would act (open a menu, close a window, run a
// command) is posted back to the window and handled after the tone, in order
// with the input made meanwhile.
#pragma once

#include <windows.h>

namespace hm::win32 {

// Waits for the event (or, without one, for the deadline) until the deadline
// (GetTickCount64), answering the messages sent to the thread meanwhile. True
// when the event was set.
bool WaitAnsweringSentMessages(HANDLE event, ULONGLONG deadline);

// Posts a message that acts back to its window when it arrives inside a
// tone's wait; true when it did, and the window must not handle it now.
bool DeferredUntilToneEnds(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace hm::win32
