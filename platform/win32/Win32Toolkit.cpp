#include "platform/win32/Win32Toolkit.h"

#include <commctrl.h>

#include <vector>

#include "platform/win32/BoundWindowProc.h"
#include "platform/win32/Handles.h"
#include "platform/win32/MessageGuard.h"
#include "platform/win32/Trace.h"
#include "platform/win32/Win32Window.h"

namespace hm::win32 {

// A repeating timer on the toolkit's host window. WM_TIMER is generated only
// when the queue is otherwise empty, so ticks that fall due while the thread
// is blocked merge into one.
class Win32Timer final : public platform::Timer {
 public:
  Win32Timer(Win32Toolkit& toolkit, int intervalMs, bool enabled, std::function<void()> onTick)
      : toolkit_(toolkit),
        id_(toolkit.AddTimer(this)),
        interval_(intervalMs),
        onTick_(std::move(onTick)) {
    if (enabled) SetEnabled(true);
  }
  ~Win32Timer() override {
    SetEnabled(false);
    toolkit_.RemoveTimer(id_);
  }
  Win32Timer(const Win32Timer&) = delete;
  Win32Timer& operator=(const Win32Timer&) = delete;

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override {
    if (enabled && !enabled_) {
      Start();
    } else if (!enabled && enabled_) {
      KillTimer(toolkit_.host(), id_);
    }
    enabled_ = enabled;
  }
  int Interval() const override { return interval_; }
  void SetInterval(int milliseconds) override {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    // Setting the timer again restarts its count from now.
    if (enabled_) Start();
  }
  void Tick() {
    if (enabled_) onTick_();
  }

 private:
  void Start() {
    TraceIfFailed(SetTimer(toolkit_.host(), id_, static_cast<UINT>(interval_), nullptr),
                  L"SetTimer");
  }

  Win32Toolkit& toolkit_;
  const UINT_PTR id_;
  int interval_;
  bool enabled_ = false;
  std::function<void()> onTick_;
};

namespace {

// A class that is there already, from another toolkit of this program, is
// taken as it is.
void RegisterWindowClass(HINSTANCE instance, const std::wstring& name, WNDPROC procedure,
                         HCURSOR cursor) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = cursor;
  wc.lpszClassName = name.c_str();
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    TraceLastError(L"RegisterClassExW");
}

}  // namespace

Win32Toolkit::Win32Toolkit(HINSTANCE instance, const std::wstring& classPrefix,
                           std::function<bool()> highContrast)
    : instance_(instance),
      formClass_(classPrefix + L"Form"),
      highContrast_(std::move(highContrast)) {
  const std::wstring hostClass = classPrefix + L"Host";
  {
    WindowDC screen(nullptr);
    dpiX_ = GetDeviceCaps(screen.get(), LOGPIXELSX);
    dpiY_ = GetDeviceCaps(screen.get(), LOGPIXELSY);
  }
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");

  RegisterWindowClass(instance, hostClass, HostProc, nullptr);
  RegisterWindowClass(instance, formClass_, BoundWindowProc<Win32Window>,
                      LoadCursorW(nullptr, IDC_ARROW));
  // Bound to this toolkit in WM_NCCREATE, for its timers.
  host_ = TraceIfFailed(CreateWindowExW(0, hostClass.c_str(), L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                        nullptr, instance, this),
                        L"CreateWindowExW");
}

Win32Toolkit::~Win32Toolkit() {
  if (host_) DestroyWindow(host_);
}

LRESULT CALLBACK Win32Toolkit::HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* toolkit = reinterpret_cast<Win32Toolkit*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_TIMER && toolkit) {
    return GuardMessage(hwnd, message, wParam, lParam, [&]() -> LRESULT {
      auto timer = toolkit->timers_.find(static_cast<UINT_PTR>(wParam));
      if (timer != toolkit->timers_.end()) timer->second->Tick();
      return 0;
    });
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

UINT_PTR Win32Toolkit::AddTimer(Win32Timer* timer) {
  const UINT_PTR id = nextTimerId_++;
  timers_[id] = timer;
  return id;
}

void Win32Toolkit::RemoveTimer(UINT_PTR id) { timers_.erase(id); }

std::shared_ptr<platform::NativeWindow> Win32Toolkit::NewWindow(
    std::shared_ptr<const platform::FormSpec> spec, platform::WindowEvents& events) {
  auto window = std::make_shared<Win32Window>(*this, std::move(spec), events);
  window->Create();
  return window;
}

std::unique_ptr<platform::Timer> Win32Toolkit::CreateTimer(int intervalMs, bool enabled,
                                                           std::function<void()> onTick) {
  return std::make_unique<Win32Timer>(*this, intervalMs, enabled, std::move(onTick));
}

void Win32Toolkit::ShowMessage(const std::wstring& text, const std::wstring& title) {
  HWND active = GetActiveWindow();
  HWND owner = forms_.count(active) ? active : nullptr;
  // The box disables its owner itself, and gives it back the activation when
  // it closes; every other window of the program is disabled here, so that
  // none takes input while the box is up, whichever window the box belongs to.
  std::vector<HWND> disabled;
  for (const auto& [form, window] : forms_) {
    if (form != owner && IsWindowEnabled(form)) disabled.push_back(form);
  }
  for (HWND form : disabled) EnableWindow(form, FALSE);
  ++messagesUp_;
  TraceIfFailed(MessageBoxW(owner, text.c_str(), title.c_str(),
                            MB_OK | MB_ICONEXCLAMATION | (owner ? 0 : MB_SETFOREGROUND)),
                L"MessageBoxW");
  --messagesUp_;
  // A window destroyed under the box is no longer ours to enable.
  for (HWND form : disabled) {
    if (forms_.count(form)) EnableWindow(form, TRUE);
  }
  if (messagesUp_ > 0) return;
  for (HWND form : madeUnderBox_) {
    if (forms_.count(form)) EnableWindow(form, TRUE);
  }
  madeUnderBox_.clear();
}

void Win32Toolkit::UseCommonControls() {
  if (commonControls_) return;
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS |
                                                        ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  TraceIfFailed(InitCommonControlsEx(&controls), L"InitCommonControlsEx");
  commonControls_ = true;
}

void Win32Toolkit::Register(HWND form, Win32Window* window) {
  forms_[form] = window;
  // A window made while a box is up takes no input either, until the last
  // box is gone.
  if (messagesUp_ > 0) {
    EnableWindow(form, FALSE);
    madeUnderBox_.push_back(form);
  }
}
void Win32Toolkit::Unregister(HWND form) { forms_.erase(form); }

int Win32Toolkit::Run(const std::function<bool()>& done) {
  MSG msg;
  while (!done() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    auto form = forms_.find(root);
    if (form != forms_.end()) {
      HACCEL accelerators = form->second->accelerators();
      if (accelerators && TranslateAcceleratorW(root, accelerators, &msg)) continue;
      if (form->second->DialogMessage(msg)) continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace hm::win32
