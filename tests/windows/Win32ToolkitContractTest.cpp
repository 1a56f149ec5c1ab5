// The real windows against the contract the in-memory ones keep.
#include <windows.h>

#include "contract/ToolkitContract.h"
#include "platform/win32/Win32Toolkit.h"

namespace hm::contract {
namespace {

// The texts of a box's static controls (the icon's is empty).
std::wstring BoxText(HWND box) {
  std::wstring text;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    wchar_t cls[16] = {}, words[256] = {};
    GetClassNameW(c, cls, 16);
    GetWindowTextW(c, words, 256);
    // Button captions are left out by the class check; a text longer than 255 characters arrives
    // cut.
    if (std::wstring(cls) == L"Static") text += words;
  }
  return text;
}

class Win32ToolkitHarness {
 public:
  Win32ToolkitHarness() { current_ = this; }
  ~Win32ToolkitHarness() {
    if (watch_) KillTimer(nullptr, watch_);
    current_ = nullptr;
  }
  Win32ToolkitHarness(const Win32ToolkitHarness&) = delete;
  Win32ToolkitHarness& operator=(const Win32ToolkitHarness&) = delete;

  platform::Toolkit& Toolkit() { return toolkit_; }

  // Mouse messages at the middle of the control, in the window's client
  // pixels at the screen's resolution.
  void Press(platform::NativeWindow& window, const std::string& control, int button) {
    Mouse(window, control, button == 1 ? WM_LBUTTONDOWN : WM_RBUTTONDOWN,
          button == 1 ? MK_LBUTTON : MK_RBUTTON);
  }
  void Release(platform::NativeWindow& window, const std::string& over, int button) {
    Mouse(window, over, button == 1 ? WM_LBUTTONUP : WM_RBUTTONUP, 0);
  }

  void Wait(int milliseconds) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    // The signed difference survives the tick count's wrap to zero: with end at 5 and now at
    // 0xFFFFFFFB, 10 ms remain.
    for (DWORD now = GetTickCount(); static_cast<LONG>(end - now) > 0; now = GetTickCount()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
  }

  // Looks for a box from the box's own message loop, a few times a second.
  void AnswerBoxes(std::function<void()> whileUp) {
    whileUp_ = std::move(whileUp);
    // A thread timer with no window: whichever loop dispatches messages on this thread runs the
    // callback, including a box's modal loop while the code that opened it is blocked. The
    // callback captures nothing, so it finds the harness through current_.
    watch_ = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
      Win32ToolkitHarness* self = current_;
      HWND box = FindWindowW(L"#32770", nullptr);
      if (!self || !box || !IsWindowVisible(box) || box == self->answered_) return;
      // Marked before whileUp_ runs, so a tick arriving while the box is still up neither records
      // nor answers it twice.
      self->answered_ = box;
      wchar_t title[64] = {};
      GetWindowTextW(box, title, 64);
      self->boxes_.emplace_back(BoxText(box), title);
      self->whileUp_();
      // Posted, not sent, so the box takes its OK from its own loop after this callback has
      // returned.
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
  }
  std::vector<std::pair<std::wstring, std::wstring>> Boxes() const { return boxes_; }

 private:
  void Mouse(platform::NativeWindow& window, const std::string& control, UINT message,
             WPARAM keys) {
    const int dpi = toolkit_.dpi();
    // This point stays in use when no control has the given name, so the message lands on the
    // window's surface.
    int x = kSurfaceX, y = kSurfaceY;
    for (const auto& c : ContractForm().controls) {
      if (c.name != control) continue;
      x = c.left + c.width / 2;
      y = c.top + c.height / 2;
    }
    // Twips are 1440 to the inch: at 96 dpi, x = 1500 becomes pixel 100. Sending returns only
    // after the window procedure has handled the message.
    SendMessageW(reinterpret_cast<HWND>(window.Handle()), message, keys,
                 MAKELPARAM(x * dpi / 1440, y * dpi / 1440));
  }

  win32::Win32Toolkit toolkit_{GetModuleHandleW(nullptr), L"Haminagi"};
  std::function<void()> whileUp_;
  UINT_PTR watch_ = 0;
  HWND answered_ = nullptr;
  std::vector<std::pair<std::wstring, std::wstring>> boxes_;
  static inline Win32ToolkitHarness* current_ = nullptr;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ToolkitContract, Win32ToolkitHarness);

}  // namespace
}  // namespace hm::contract
