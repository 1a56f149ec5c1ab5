// The toolkit on real Win32 windows.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Toolkit.h"
#include "platform/win32/HighContrast.h"
#include "platform/win32/WindowHost.h"

namespace hm::win32 {

class Win32Window;
class Win32Timer;

class Win32Toolkit final : public platform::Toolkit, public WindowHost {
 public:
  // The window classes are named by the program: `classPrefix` + "Form" for
  // its windows, + "Host" for the hidden host.
  // Whether high contrast is on is the system's setting unless the maker
  // gives its own reading (a test, on a platform that keeps no such setting).
  Win32Toolkit(HINSTANCE instance, const std::wstring& classPrefix,
               std::function<bool()> highContrast = HighContrastOn);
  ~Win32Toolkit() override;
  Win32Toolkit(const Win32Toolkit&) = delete;
  Win32Toolkit& operator=(const Win32Toolkit&) = delete;

  std::shared_ptr<platform::NativeWindow> NewWindow(std::shared_ptr<const platform::FormSpec> spec,
                                                    platform::WindowEvents& events) override;
  std::unique_ptr<platform::Timer> CreateTimer(int intervalMs, bool enabled,
                                               std::function<void()> onTick) override;
  void ShowMessage(const std::wstring& text, const std::wstring& title) override;
  bool MessageShowing() const override { return messagesUp_ > 0; }
  double TwipsPerPixelX() const override { return 1440.0 / dpiX_; }
  double TwipsPerPixelY() const override { return 1440.0 / dpiY_; }

  // Runs the message loop until the condition holds after a message, or
  // until WM_QUIT. Tab keys move between a form's controls.
  int Run(const std::function<bool()>& done);

  // WindowHost
  HINSTANCE instance() const override { return instance_; }
  const std::wstring& formClass() const override { return formClass_; }
  int dpi() const override { return dpiX_; }
  // A hidden top-level window: the owner of the forms that stay out of the
  // taskbar, and the host of the timers.
  HWND host() const override { return host_; }
  UINT taskbarCreatedMessage() const override { return taskbarCreated_; }
  // Registers the common controls' classes, once: only a window that makes
  // controls needs the library, so it is not loaded at start.
  void UseCommonControls() override;
  bool HighContrast() const override { return highContrast_(); }
  void Register(HWND form, Win32Window* window) override;
  void Unregister(HWND form) override;

  // The timers by their identifiers, which are never used twice: a tick
  // still queued for a timer that has ended finds no timer.
  UINT_PTR AddTimer(Win32Timer* timer);
  void RemoveTimer(UINT_PTR id);

 private:
  static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HINSTANCE instance_;
  std::wstring formClass_;
  int dpiX_ = 96, dpiY_ = 96;
  HWND host_ = nullptr;
  UINT taskbarCreated_ = 0;
  std::function<bool()> highContrast_;
  bool commonControls_ = false;
  std::map<HWND, Win32Window*> forms_;
  std::map<UINT_PTR, Win32Timer*> timers_;
  UINT_PTR nextTimerId_ = 1;
  int messagesUp_ = 0;
  std::vector<HWND> madeUnderBox_;  // disabled when made, enabled after the last box
};

}  // namespace hm::win32
