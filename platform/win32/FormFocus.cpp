#include "platform/win32/FormFocus.h"

namespace hm::win32 {

using platform::ControlKind;

// The option buttons of a container are a group of their own, as in any
// dialog: the arrow keys move between them and not out of them, and the
// control after them starts the next group.
void FormFocus::GroupOptions(const std::vector<WindowedControl*>& windowed) {
  const platform::ControlSpec* previous = nullptr;
  for (WindowedControl* control : windowed) {
    const auto& spec = control->spec();
    const bool option = spec.kind == ControlKind::OptionButton;
    const bool previousOption = previous && previous->kind == ControlKind::OptionButton;
    const bool sameGroup = option && previousOption && previous->container == spec.container;
    if ((option || previousOption) && !sameGroup) {
      HWND hwnd = control->hwnd();
      SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) | WS_GROUP);
    }
    previous = &spec;
  }
}

WindowedControl* FormFocus::ControlOf(HWND handle) const {
  auto it = controls_.find(handle);
  return it == controls_.end() ? nullptr : it->second;
}

// An arrow that brings the focus to an option button selects it and runs its
// click once; the system's dialog keys do that only for option buttons that
// check themselves, and where the platform clicks it itself the option is
// already selected here.
const WindowedControl* FormFocus::OptionReached(const MSG& msg) const {
  const bool arrow = msg.message == WM_KEYDOWN && (msg.wParam == VK_UP || msg.wParam == VK_DOWN ||
                                                   msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT);
  if (!arrow) return nullptr;
  const WindowedControl* control = ControlOf(GetFocus());
  if (control && control->spec().kind == ControlKind::OptionButton && !control->Checked())
    return control;
  return nullptr;
}

// As in a dialog box, the push button with the focus is the default one,
// however the focus came to it: Enter presses it (the dialog keys ask the
// form for its default with DM_GETDEFID) and it wears the default frame.
// With the focus on any other control the form has no default, and Enter
// does what it does there. A focus outside the form changes nothing.
void FormFocus::Follow(HWND form) {
  HWND focus = GetFocus();
  if (!focus || !IsChild(form, focus)) return;
  const WindowedControl* control = ControlOf(focus);
  const bool button = control && control->spec().kind == ControlKind::Button;
  const int id = button ? GetDlgCtrlID(focus) : 0;
  if (id != defaultButton_) SendMessageW(form, DM_SETDEFID, static_cast<WPARAM>(id), 0);
}

// Only the default push button wears the default frame.
void FormFocus::SetDefaultButton(int id) {
  defaultButton_ = id;
  for (const auto& [handle, control] : controls_) {
    if (control->spec().kind != ControlKind::Button) continue;
    const bool isDefault = GetDlgCtrlID(handle) == id;
    const bool wasDefault =
        (GetWindowLongPtrW(control->hwnd(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (isDefault != wasDefault)
      SendMessageW(control->hwnd(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                   TRUE);
  }
}

std::optional<LRESULT> FormFocus::Receive(HWND form, bool contentsMade, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) last_ = GetFocus();
      return std::nullopt;
    case WM_SETFOCUS:
      // The control that had the focus gets it back; the default button
      // stays the one that went with it.
      if (last_ && IsChild(form, last_)) {
        SetFocus(last_);
        return 0;
      }
      // A window that had no focused control gives the focus to its first.
      if (HWND first = contentsMade ? GetNextDlgTabItem(form, nullptr, FALSE) : nullptr) {
        SetFocus(first);
        Follow(form);
        return 0;
      }
      return std::nullopt;
    case WM_NEXTDLGCTL: {
      // The dialog keys move the focus so (the arrows among others): to the
      // control given, or to the next or previous tab stop.
      HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(form, GetFocus(), wParam != 0);
      if (next) SetFocus(next);
      Follow(form);
      return 0;
    }
    case DM_GETDEFID:
      return defaultButton_ ? MAKELRESULT(defaultButton_, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      SetDefaultButton(static_cast<int>(wParam));
      return TRUE;
    default:
      return std::nullopt;
  }
}

}  // namespace hm::win32
