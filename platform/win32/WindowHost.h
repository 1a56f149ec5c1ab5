// What a Win32 form needs from the toolkit that made it: the module and the
// screen's scale, its window class, the hidden host window, and a place in
// the toolkit's list of forms (for the message loop and the message boxes).
#pragma once

#include <windows.h>

#include <string>

namespace hm::win32 {

class Win32Window;

class WindowHost {
 public:
  virtual HINSTANCE instance() const = 0;
  virtual int dpi() const = 0;
  virtual double TwipsPerPixelX() const = 0;
  virtual double TwipsPerPixelY() const = 0;
  virtual const std::wstring& formClass() const = 0;
  // The owner of the forms that stay out of the taskbar, and of tooltips.
  virtual HWND host() const = 0;
  virtual UINT taskbarCreatedMessage() const = 0;
  virtual void UseCommonControls() = 0;
  // Whether the user has asked for high contrast, read when asked.
  virtual bool HighContrast() const = 0;
  virtual void Register(HWND form, Win32Window* window) = 0;
  virtual void Unregister(HWND form) = 0;

 protected:
  ~WindowHost() = default;
};

}  // namespace hm::win32
