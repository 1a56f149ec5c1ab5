// The window toolkit seam. Two implementations: real Win32 windows
// (platform/win32) and in-memory objects for tests (platform/memory).
// Windows are written against Form (platform/Form.h), never against these
// interfaces directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Layout.h"

namespace hm::platform {

enum class Event { Change, Click, MouseDown, MouseUp };

// What the mouse did over a window's notification-area icon.
enum class TrayMouse {
  Move,
  LeftDown,
  LeftUp,
  LeftDoubleClick,
  RightDown,
  RightUp,
  RightDoubleClick,
  MiddleDown,
  MiddleUp,
  MiddleDoubleClick,
  Other,
};

// Mouse event arguments as the handlers receive them; positions in twips.
struct MouseArgs {
  int button = 0;  // 1 left, 2 right, 4 middle
  int shift = 0;
  double x = 0, y = 0;
};

struct TwipsRect {
  double left = 0, top = 0, width = 0, height = 0;
};

enum class ZOrder { Topmost, NotTopmost };

// What a native window reports back to its form.
class WindowEvents {
 public:
  // A control (or, with an empty name, the window surface) raised an event.
  virtual void OnControlEvent(const std::string& control, Event event, const MouseArgs& args) = 0;
  virtual void OnMenuCommand(const std::string& item) = 0;
  // The user or the system asked the window to close (close box, Alt+F4, log-off).
  virtual void OnCloseRequested() = 0;
  // The mouse over the window's notification-area icon.
  virtual void OnTrayMouse(TrayMouse what) = 0;

 protected:
  ~WindowEvents() = default;
};

// What a field's arrows write when one of them is clicked: the field's new
// text after a step of delta (1 up, -1 down) from the text it shows, or
// nothing to leave the field as it is.
using ArrowStep = std::function<std::optional<std::wstring>(const std::wstring& text, int delta)>;

// One control of a native window: raw properties, no event semantics beyond
// what the platform itself does (a text field reports Change when its text
// changes, whoever changes it).
class NativeControl {
 public:
  virtual ~NativeControl() = default;
  virtual std::wstring Text() const = 0;
  virtual void SetText(const std::wstring& text) = 0;
  // Sets a text field's text to one of the same length, leaving the caret and
  // the selection at the same places, so that the user's typing goes on
  // where it was; like SetText, it reports a change.
  virtual void SetTextInPlace(const std::wstring& text) = 0;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetLineWidth(int pixels) = 0;
  // Only digits can be typed from now on, a full-width digit as its digit,
  // and the field takes no input method (typing gives plain digits at once;
  // the other controls keep theirs); text set from code is not restricted.
  virtual void SetDigitsOnly() = 0;
  // Gives the field a pair of arrows with these bounds and start position; a
  // click on them writes what the step gives.
  virtual void AttachUpDown(int lowest, int highest, int start, ArrowStep step) = 0;
};

// A created window, hidden until shown.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  // Destroys the window and its controls; no event is reported afterwards.
  virtual void Destroy() = 0;
  virtual void Show() = 0;  // modeless; an open window comes to the front
  virtual void Hide() = 0;
  virtual void Minimize() = 0;
  virtual bool Visible() const = 0;
  virtual std::wstring Caption() const = 0;
  virtual void SetCaption(const std::wstring& caption) = 0;
  virtual NativeControl& Control(const std::string& name) = 0;
  virtual bool MenuChecked(const std::string& item) const = 0;
  virtual void SetMenuChecked(const std::string& item, bool checked) = 0;
  // Opens the submenu of a menu-bar item at the mouse pointer and waits for
  // the user; a chosen item is reported through OnMenuCommand.
  virtual void PopupMenu(const std::string& item) = 0;
  // Outer window rectangle in twips, screen coordinates.
  virtual TwipsRect OuterRect() const = 0;
  // SetWindowPos with flags 0: place, size (pixels) and z-order.
  virtual void SetWindowPos(ZOrder order, int left, int top, int width, int height) = 0;
  // The window for code that works on it directly: its controls exist.
  virtual std::uintptr_t Handle() = 0;
  // Puts the window's icon into the notification area with this tooltip,
  // and again whenever the shell makes the area anew, until RemoveTrayIcon
  // or the window goes. While the window is hidden, the mouse over the icon
  // is reported through OnTrayMouse.
  virtual void ShowTrayIcon(const std::wstring& tip) = 0;
  // Takes the icon out of the notification area; nothing when there is none.
  virtual void RemoveTrayIcon() = 0;
};

// A repeating timer on the user-interface thread. The first tick comes one
// interval after enabling. Setting a new interval on a running timer restarts
// its count; setting the interval it already has leaves the count alone, so a
// tick that sets it keeps the ticks one interval apart. The interval stays
// set while the timer is disabled.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual int Interval() const = 0;
  virtual void SetInterval(int milliseconds) = 0;
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;
  // Creates the window hidden; its controls have their designed values when
  // first referenced. The window shares the form's layout for as long as it
  // lives.
  // It reports to `events` until its Destroy, which the owner of `events`
  // calls before it goes; the window itself may outlive that call while it
  // finishes the report in hand.
  virtual std::shared_ptr<NativeWindow> NewWindow(std::shared_ptr<const FormSpec> spec,
                                                  WindowEvents& events) = 0;
  virtual std::unique_ptr<Timer> CreateTimer(int intervalMs, bool enabled,
                                             std::function<void()> onTick) = 0;
  // Modal box with the exclamation icon and one OK button; returns when the
  // user has dismissed it.
  // While it is up the box is modal to the whole program: no window of the
  // program takes input (MessageShowing tells the forms so).
  virtual void ShowMessage(const std::wstring& text, const std::wstring& title) = 0;
  virtual bool MessageShowing() const = 0;
  virtual double TwipsPerPixelX() const = 0;
  virtual double TwipsPerPixelY() const = 0;
};

}  // namespace hm::platform
