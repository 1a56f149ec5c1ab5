#include "platform/win32/Win32Controls.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <vector>

#include "platform/win32/Trace.h"

namespace hm::win32 {

using platform::ControlKind;

namespace {

constexpr int kUpDownWidth = 18;

}  // namespace

Win32Control::Win32Control(ControlHost& form, const platform::ControlSpec& spec)
    : form_(form), spec_(spec) {}

// Windowed controls

WindowedControl::WindowedControl(ControlHost& form, const platform::ControlSpec& spec, int id,
                                 HFONT font)
    : Win32Control(form, spec) {
  const wchar_t* windowClass = L"BUTTON";
  DWORD style = WS_CHILD | WS_TABSTOP;
  DWORD exStyle = 0;
  switch (spec.kind) {
    case ControlKind::TextField:
      windowClass = L"EDIT";
      style |= ES_LEFT | ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::Button:
      style |= BS_PUSHBUTTON;
      break;
    case ControlKind::OptionButton:
      // Not an automatic radio button: the form keeps one option of a
      // container selected, for the user's clicks and for code alike.
      style |= BS_RADIOBUTTON;
      break;
    case ControlKind::CheckBox:
      style |= BS_AUTOCHECKBOX;
      break;
    default:
      break;
  }
  if (spec.visible) style |= WS_VISIBLE;
  if (!spec.enabled) style |= WS_DISABLED;
  const int x = form.ToPixelsX(spec.left), y = form.ToPixelsY(spec.top);
  const int w = form.ToPixelsX(spec.width), h = form.ToPixelsY(spec.height);
  hwnd_ = TraceIfFailed(
      CreateWindowExW(exStyle, windowClass, spec.text.c_str(), style, x, y, w, h, form.hwnd(),
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), form.instance(), nullptr),
      L"CreateWindowExW");
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (spec.kind == ControlKind::TextField && spec.maxLength > 0)
    SendMessageW(hwnd_, EM_LIMITTEXT, spec.maxLength, 0);
  if ((spec.kind == ControlKind::OptionButton || spec.kind == ControlKind::CheckBox)) {
    if (spec.checked) SendMessageW(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
    // Themed buttons ignore the text colour the form gives them.
    if (spec.foreColor) SetWindowTheme(hwnd_, L"", L"");
  }
}

std::wstring WindowedControl::Text() const {
  const int length = GetWindowTextLengthW(hwnd_);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  GetWindowTextW(hwnd_, buffer.data(), length + 1);
  return buffer.data();
}

void WindowedControl::SetText(const std::wstring& text) { SetWindowTextW(hwnd_, text.c_str()); }

bool WindowedControl::Checked() const {
  return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void WindowedControl::SetChecked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void WindowedControl::SetDigitsOnly() {
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  SetWindowLongPtrW(hwnd_, GWL_STYLE, style | ES_NUMBER);
}

void WindowedControl::AttachUpDown(int lowest, int highest, int start, platform::ArrowStep step) {
  // Right-aligned against its buddy, as high as the buddy, which gives up the
  // arrows' width (18 pixels at 100 %, scaled). What a click writes comes
  // from the step (StepArrows), never from the arrows themselves. Creating
  // the arrows writes their start position into the field: the field keeps
  // its own text, and that passing write is not reported as a change.
  const std::wstring text = Text();
  {
    ControlHost::QuietScope quiet(form_);
    const int width = MulDiv(kUpDownWidth, form_.dpi(), 96);
    arrows_ =
        TraceIfFailed(CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT,
                                          0, 0, width, 0, form_.hwnd(), form_.NewChildId(),
                                          form_.instance(), hwnd_, highest, lowest, start),
                      L"CreateUpDownControl");
    SetWindowTextW(hwnd_, text.c_str());
    // Some platforms give right-aligned arrows a fixed width whatever the
    // scale (16 pixels under Wine), which leaves tiny arrows and a gap at the
    // right of the designed place at 200 %. The pair is placed here: the
    // arrows at the right of the field's place, overlapping the field's sunken
    // edge as a right-aligned pair does.
    const int x = form_.ToPixelsX(spec_.left), y = form_.ToPixelsY(spec_.top);
    const int right = x + form_.ToPixelsX(spec_.width), height = form_.ToPixelsY(spec_.height);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(arrows_, nullptr, right - width, y, width, height, flags);
    ::SetWindowPos(hwnd_, nullptr, x, y, right - width + GetSystemMetrics(SM_CXEDGE) - x, height,
                   flags);
  }
  step_ = std::move(step);
}

bool WindowedControl::StepArrows(HWND arrows, int delta) {
  if (!arrows_ || arrows != arrows_) return false;
  // The field's own step writes the number, not the system's arrows: those
  // use a comma in every locale under some platforms.
  if (auto text = step_(Text(), delta)) SetText(*text);
  return true;
}

}  // namespace hm::win32
