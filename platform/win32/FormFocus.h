// The focus of a form, as in a dialog box: the option buttons of a container
// are a group of their own, the push button with the focus is the default
// one, and a form that becomes active again gives the focus back to the
// control that had it.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/win32/Win32Controls.h"

namespace hm::win32 {

class FormFocus {
 public:
  // The form's windowed controls by their windows, kept by the form.
  explicit FormFocus(const std::map<HWND, WindowedControl*>& controls) : controls_(controls) {}

  // Marks where each option group starts, the windowed controls given in the
  // order of the table.
  static void GroupOptions(const std::vector<WindowedControl*>& windowed);
  // The default button follows the focus, wherever it went.
  void Follow(HWND form);
  // The option button an arrow key (msg) has just brought the focus to, while
  // it is not selected yet; or null.
  const WindowedControl* OptionReached(const MSG& msg) const;
  // The answer to the form's messages about its focus and default button
  // (WM_ACTIVATE, WM_SETFOCUS, WM_NEXTDLGCTL, DM_GETDEFID, DM_SETDEFID), or
  // nothing where the system's handling goes on. `contentsMade`: whether the
  // form has its controls yet.
  std::optional<LRESULT> Receive(HWND form, bool contentsMade, UINT message, WPARAM wParam,
                                 LPARAM lParam);

 private:
  WindowedControl* ControlOf(HWND handle) const;
  void SetDefaultButton(int id);

  const std::map<HWND, WindowedControl*>& controls_;
  HWND last_ = nullptr;    // the control that had the focus when the form was last active
  int defaultButton_ = 0;  // the identifier of the default push button, or 0
};

}  // namespace hm::win32
