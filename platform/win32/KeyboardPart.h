// A drawn control that the keyboard reaches (a link, a picture that acts as a
// button): a child window over the control's place. Tab stops on it and it
// shows the focus once the keyboard is used; Space or Enter press and release it as the mouse does,
// one press per key stroke, never one per key repeat; a press whose key is still down when the
// focus goes is given up. It draws the form's own surface under it, so that it looks exactly like
// the drawn control, and lets the mouse through to the form, which hit-tests the drawn controls as
// before.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/Layout.h"
#include "platform/win32/ChildAccessibility.h"

namespace hm::win32 {

class KeyboardPart {
 public:
  class Events {
   public:
    // Draws the form's surface inside area (form client pixels) into dc,
    // whose origin has been moved so that form coordinates can be used.
    virtual void PaintSurface(HDC dc, const RECT& area) = 0;
    // A press, and the release and click that end it. A press whose focus is
    // lost before the key comes up has neither.
    virtual void PartPressed(const platform::ControlSpec& spec) = 0;
    virtual void PartReleased(const platform::ControlSpec& spec) = 0;

   protected:
    ~Events() = default;
  };

  KeyboardPart(HWND form, HINSTANCE instance, const std::wstring& className,
               const platform::ControlSpec& spec, const RECT& bounds, Events& events);
  ~KeyboardPart();
  KeyboardPart(const KeyboardPart&) = delete;
  KeyboardPart& operator=(const KeyboardPart&) = delete;

  HWND hwnd() const { return hwnd_; }
  void Move(const RECT& bounds);
  // A press and release, as a screen reader's default action asks.
  void Activate();
  void SetFacts(ChildAccessibility::Facts facts);

 private:
  template <class Bound>
  friend LRESULT CALLBACK BoundWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Bind(HWND hwnd) { hwnd_ = hwnd; }
  LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
  // Space and Enter, which press and release the part; nothing for other messages.
  std::optional<LRESULT> KeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  const platform::ControlSpec& spec_;
  Events& events_;
  HWND hwnd_ = nullptr;
  RECT bounds_;
  WPARAM pressedKey_ = 0;  // the key that holds the part down, or 0
  // The focus rectangle shows once the keyboard has been used on the part, so
  // that a window opened and used with the mouse looks as it always did.
  bool keyboardUsed_ = false;
  std::unique_ptr<ChildAccessibility> accessible_;
};

}  // namespace hm::win32
