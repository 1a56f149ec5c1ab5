// A form as a real top-level window: its frame, menu, child controls and the
// light-weight controls it draws itself. The frame and the menu are made with
// the window; the controls, their fonts and tooltips when something first
// reaches for them (a control, the window's handle) or the window is first
// shown, so that a window that stays hidden and unread costs no more than its
// frame.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Toolkit.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Win32Controls.h"

namespace hm::win32 {

class Win32Toolkit;

class Win32Window final : public platform::NativeWindow,
                          public std::enable_shared_from_this<Win32Window> {
 public:
  Win32Window(Win32Toolkit& toolkit, const platform::FormSpec& spec,
              platform::WindowEvents& events);
  ~Win32Window() override;
  void Create();

  // platform::NativeWindow
  void Destroy() override;
  void Show() override;
  void Hide() override;
  void Minimize() override;
  bool Visible() const override;
  std::wstring Caption() const override;
  void SetCaption(const std::wstring& caption) override;
  platform::NativeControl& Control(const std::string& name) override;
  bool MenuChecked(const std::string& item) const override;
  void SetMenuChecked(const std::string& item, bool checked) override;
  void PopupMenu(const std::string& item) override;
  platform::TwipsRect OuterRect() const override;
  void SetWindowPos(platform::ZOrder order, int left, int top, int width, int height) override;
  std::uintptr_t Handle() override;
  std::uintptr_t MessageTarget() const override { return reinterpret_cast<std::uintptr_t>(hwnd_); }
  std::uintptr_t IconHandle() const override {
    return reinterpret_cast<std::uintptr_t>(smallIcon_.get());
  }

  // For the controls.
  HWND hwnd() const { return hwnd_; }
  HINSTANCE instance() const;
  int dpi() const;
  int ToPixelsX(double twips) const;
  int ToPixelsY(double twips) const;
  HFONT FontFor(const platform::ControlSpec& spec);
  HBITMAP Bitmap(int resourceId);
  HICON Icon(int resourceId, int size);
  COLORREF BackColor() const;
  const WindowlessControl* Container(const std::string& name) const;
  void UpdateTooltip(const WindowlessControl& control);
  // Raises a control's event, unless the window is being built or destroyed.
  void Report(const std::string& control, platform::Event event,
              const platform::MouseArgs& args = {});

  // Holds back the reports of the controls' events while it lives.
  class QuietScope {
   public:
    explicit QuietScope(Win32Window& window) : window_(window) { ++window_.quiet_; }
    ~QuietScope() { --window_.quiet_; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

   private:
    Win32Window& window_;
  };

  HACCEL accelerators() const { return accelerators_.get(); }
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void MakeContents();
  HICON LoadIconSized(int resourceId, int width, int height) const;
  void CreateControls();
  void BuildMenu();
  void CreateTooltips();
  void Paint();
  void OnMouseButton(UINT message, LPARAM lParam);
  void OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnControlColor(HDC dc, HWND child, bool edit);
  WindowlessControl* HitTest(POINT point);
  std::string Name(const WindowlessControl* control) const;
  platform::MouseArgs Args(WPARAM wParam, LPARAM lParam) const;

  Win32Toolkit& toolkit_;
  const platform::FormSpec& spec_;
  platform::WindowEvents* events_;
  HWND hwnd_ = nullptr;
  HWND tooltip_ = nullptr;
  bool ready_ = false;
  bool contentsMade_ = false;
  int quiet_ = 0;
  bool minimized_ = false;
  HWND focus_ = nullptr;

  std::vector<std::unique_ptr<Win32Control>> controls_;  // in the order of the table
  std::map<std::string, Win32Control*> byName_;
  std::map<int, WindowedControl*> byId_;

  UniqueFont font_;
  std::map<std::wstring, UniqueFont> fonts_;
  UniqueBrush background_;
  std::map<int, UniqueBitmap> bitmaps_;
  std::map<std::pair<int, int>, UniqueIcon> icons_;
  UniqueIcon smallIcon_, bigIcon_;

  UniqueMenu menuBar_;
  std::map<std::string, UINT> menuIds_;
  std::map<UINT, std::string> menuNames_;
  std::map<std::string, HMENU> submenus_;
  std::map<std::string, HMENU> menuOwner_;  // the menu that holds each item
  UniqueAccelerators accelerators_;

  WindowlessControl* pressed_ = nullptr;  // the control that took the last press
  bool pressedSurface_ = false;
};

}  // namespace hm::win32
