// A form as a real top-level window: its frame, and the routing of its
// messages to the menu, the controls and the form's events. The frame and
// the menu are made with the window; the controls, their fonts and tooltips
// when something first reaches for them (a control, the window's handle) or
// the window is first shown, so that a window that stays hidden and unread
// costs no more than its frame.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clicks.h"
#include "platform/Toolkit.h"
#include "platform/win32/ControlHost.h"
#include "platform/win32/FormAccessibility.h"
#include "platform/win32/FormFocus.h"
#include "platform/win32/FormMenu.h"
#include "platform/win32/FormPlacement.h"
#include "platform/win32/FormResources.h"
#include "platform/win32/FormTooltips.h"
#include "platform/win32/Handles.h"
#include "platform/win32/KeyboardPart.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32TrayIcon.h"
#include "platform/win32/WindowHost.h"
#include "platform/win32/WindowlessControls.h"

namespace hm::win32 {

class Win32Window final : public platform::NativeWindow,
                          public ControlHost,
                          private KeyboardPart::Events,
                          public std::enable_shared_from_this<Win32Window> {
 public:
  Win32Window(WindowHost& toolkit, std::shared_ptr<const platform::FormSpec> spec,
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
  void ShowTrayIcon(const std::wstring& tip) override;
  void RemoveTrayIcon() override;

  // ControlHost
  HWND hwnd() const override { return hwnd_; }
  HINSTANCE instance() const override;
  int dpi() const override;
  int ToPixelsX(double twips) const override;
  int ToPixelsY(double twips) const override;
  HFONT FontFor(const platform::ControlSpec& spec) override;
  HFONT FittedFont(const platform::ControlSpec& spec, const std::wstring& text, int width) override;
  int LabelRoom(const platform::ControlSpec& label) const override;
  HBITMAP Bitmap(int resourceId) override;
  HICON Icon(int resourceId, int size) override;
  COLORREF BackColor() const override;
  COLORREF InkColor(const platform::ControlSpec& spec, platform::Paint undesigned) const override;
  COLORREF FillColor(const platform::ControlSpec& spec) const override;
  COLORREF PictureBackColor(const platform::ControlSpec& spec) const override;
  std::optional<RECT> ContainerBounds(const std::string& name) const override;
  int NewChildId() override { return nextChildId_++; }
  void ControlMoved(const platform::ControlSpec& spec, const RECT& bounds) override;
  void TextChanged(const platform::ControlSpec& spec) override;

  HACCEL accelerators() const { return menu_.accelerators(); }
  // The keys that move between the controls (Tab, the arrows, Enter); true
  // when the message was such a key and has been handled.
  bool DialogMessage(MSG& msg);

 private:
  template <class Bound>
  friend LRESULT CALLBACK BoundWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Bind(HWND hwnd) { hwnd_ = hwnd; }
  LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
  void HoldReports(bool hold) override { quiet_ += hold ? 1 : -1; }
  // KeyboardPart::Events
  void PaintSurface(HDC dc, const RECT& area) override;
  void PartPressed(const platform::ControlSpec& spec) override;
  void PartReleased(const platform::ControlSpec& spec) override;
  platform::MouseArgs CentreOf(const platform::ControlSpec& spec) const;
  void UpdateNow();
  // Raises a control's event, unless the window is being built or destroyed.
  void Report(const std::string& control, platform::Event event,
              const platform::MouseArgs& args = {});
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The children's messages (colours, commands, notifications), each
  // answered by the control it came from; nothing where the system's
  // handling goes on.
  std::optional<LRESULT> ChildMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // A change of the screen, its work area or the system's colours.
  std::optional<LRESULT> ScreenMessage(UINT message, WPARAM wParam);
  // The resolution the contents are laid out at, and their twips per pixel.
  void LayOutAt(int dpi);
  // Laid out again where the window no longer fits at its scale, or fits at a
  // larger one, then moved wholly into the work area.
  void FitToScreen();
  void Rescale(int dpi, const RECT& frame);
  void SetIcons();
  double TwipsPerPixelX() const;
  double TwipsPerPixelY() const;
  void MakeContents();
  void CreateControls();
  void CreateTooltips();
  void Paint();
  void ColoursChanged();
  void OnMouseButton(UINT message, LPARAM lParam);
  void OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnControlColor(HDC dc, HWND child, bool edit);
  HBRUSH ChildColours(HDC dc, const platform::ControlSpec* spec, bool edit) const override;
  std::string Name(const WindowlessControl* control) const;
  // The windowed control with this window, or null.
  WindowedControl* ControlOf(HWND handle) const;

  WindowHost& toolkit_;
  const std::shared_ptr<const platform::FormSpec> spec_;
  platform::WindowEvents* events_;
  HWND hwnd_ = nullptr;
  int layoutDpi_;  // the screen's, or lower where the window would not fit at it
  bool ready_ = false;
  bool contentsMade_ = false;
  int quiet_ = 0;
  int nextChildId_;
  bool highContrast_ = false;  // read at creation and when the system's colours change

  FormMenu menu_;
  FormResources resources_;
  FormTooltips tooltips_;
  Win32TrayIcon tray_;
  ScreenSettling settling_;
  UniqueBrush background_;
  HICON smallIcon_ = nullptr, bigIcon_ = nullptr;  // kept by resources_

  // A control of the table as the one kind it is.
  struct Slot {
    std::unique_ptr<Win32Control> control;
    WindowedControl* windowed = nullptr;
    WindowlessControl* drawn = nullptr;
  };
  std::vector<Slot> controls_;  // in the order of the table
  std::map<std::string, const Slot*> byName_;
  std::map<HWND, WindowedControl*> byHandle_;  // each windowed control by its window
  FormFocus focus_{byHandle_};
  WindowlessLayer drawn_;
  std::map<std::string, std::unique_ptr<KeyboardPart>> parts_;  // by the drawn control's name
  std::unique_ptr<FormAccessibility> accessibility_;

  platform::Clicks<WindowlessControl*> clicks_;  // a drawn control, or nullptr for the surface
};

}  // namespace hm::win32
