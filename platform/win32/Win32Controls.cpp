#include "platform/win32/Win32Controls.h"

#include <commctrl.h>
#include <imm.h>
#include <uxtheme.h>

#include <algorithm>
#include <vector>

#include "platform/DecimalText.h"
#include "platform/DigitLimit.h"
#include "platform/FullWidth.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Trace.h"
#include "platform/win32/WindowText.h"

namespace hm::win32 {

using platform::ControlKind;
using platform::WithoutAccessMark;

namespace {

constexpr int kUpDownWidth = 18;
// The pixels between a number field's sunken edge and its text, at every
// scale: the field is narrow, and the room is for the digits.
constexpr int kNumberMargin = 1;
// Smaller than this at 100 %, a number cannot be read.
constexpr int kSmallestNumberPixels = 8;
constexpr UINT_PTR kDigitsOnlySubclass = 1;

// The field's text without its selection: what stays of it when the
// selection is replaced.
std::wstring TextOutsideSelection(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  GetWindowTextW(hwnd, buffer.data(), length + 1);
  std::wstring text = buffer.data();
  DWORD start = 0, end = 0;
  SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start < end && end <= text.size()) text.erase(start, end - start);
  return text;
}

std::wstring ClipboardText(HWND hwnd) {
  std::wstring text;
  if (!OpenClipboard(hwnd)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The edit control's own limit counts characters. For this one insertion it
// is set to what keeps the field's digits within their limit, so that the
// control cuts a paste or refuses a key as it does at any limit.
LRESULT InsertWithinDigits(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                           std::wstring_view inserted, std::size_t digits) {
  const std::wstring kept = TextOutsideSelection(hwnd);
  const std::size_t room = kept.size() + platform::InsertedLength(kept, inserted, digits);
  SendMessageW(hwnd, EM_LIMITTEXT, std::max<std::size_t>(room, 1), 0);
  const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
  SendMessageW(hwnd, EM_LIMITTEXT, 0, 0);
  return result;
}

// Sees a digits-only field's messages before the edit control does: a typed
// full-width digit goes on as its digit, which the digits-only style (a
// filter of the typed characters) then takes; every other character goes on
// as it came, for that style to take or refuse. With a limit (`digits`), a
// typed character or a paste goes in as far as the field's digits stay
// within it.
LRESULT CALLBACK DigitsOnlyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR digits) {
  if (message == WM_CHAR) wParam = platform::HalfWidthDigit(static_cast<wchar_t>(wParam));
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, DigitsOnlyProc, id);
  if (digits > 0 && message == WM_CHAR && wParam >= L' ') {
    const auto typed = static_cast<wchar_t>(wParam);
    return InsertWithinDigits(hwnd, message, wParam, lParam, {&typed, 1}, digits);
  }
  if (digits > 0 && message == WM_PASTE)
    return InsertWithinDigits(hwnd, message, wParam, lParam, ClipboardText(hwnd), digits);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The text with each of its digits as the digit that is widest in the font:
// no number of as many digits, grouped alike, is wider.
std::wstring WidestDigits(HFONT font, std::wstring text) {
  wchar_t widest = L'0';
  int most = 0;
  for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
    if (const int width = TextWidth(font, std::wstring(1, digit)); width > most) {
      most = width;
      widest = digit;
    }
  }
  for (wchar_t& c : text)
    if (c >= L'0' && c <= L'9') c = widest;
  return text;
}

// How many pixels of a button's width its caption may take: a push button
// keeps its edges and the focus rectangle clear of it, an option button or
// check box its mark and the gap after it.
int CaptionRoom(ControlKind kind, int width) {
  const int edge = GetSystemMetrics(SM_CXEDGE);
  if (kind == ControlKind::Button) return width - 4 * edge;
  return width - GetSystemMetrics(SM_CXMENUCHECK) - 3 * edge;
}

}  // namespace

Win32Control::Win32Control(ControlHost& form, const platform::ControlSpec& spec)
    : form_(form), spec_(spec) {}

// Windowed controls

WindowedControl::WindowedControl(ControlHost& form, const platform::ControlSpec& spec, int id)
    : Win32Control(form, spec) {
  const wchar_t* windowClass = L"BUTTON";
  // Tab reaches an option group at its selected option (SetChecked keeps
  // that so), as in any dialog; the arrows move within the group.
  DWORD style = WS_CHILD;
  if (spec.kind != ControlKind::OptionButton || spec.checked) style |= WS_TABSTOP;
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
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font(w)), FALSE);
  if (spec.kind == ControlKind::TextField && spec.maxLength > 0)
    SendMessageW(hwnd_, EM_LIMITTEXT, spec.maxLength, 0);
  if ((spec.kind == ControlKind::OptionButton || spec.kind == ControlKind::CheckBox)) {
    if (spec.checked) SendMessageW(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
    // Themed buttons ignore the text colour the form gives them.
    if (spec.foreColor) SetWindowTheme(hwnd_, L"", L"");
  }
}

HFONT WindowedControl::Font(int width) const {
  if (spec_.kind == ControlKind::TextField) return form_.FontFor(spec_);
  return form_.FittedFont(spec_, WithoutAccessMark(spec_.text), CaptionRoom(spec_.kind, width));
}

void WindowedControl::LayOut() {
  const int w = form_.ToPixelsX(spec_.width);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font(w)), FALSE);
  if (arrows_) {
    PlaceWithArrows();
    FitNumbers();
    return;
  }
  ::SetWindowPos(hwnd_, nullptr, form_.ToPixelsX(spec_.left), form_.ToPixelsY(spec_.top), w,
                 form_.ToPixelsY(spec_.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring WindowedControl::Text() const { return WindowText(hwnd_); }

void WindowedControl::SetText(const std::wstring& text) { SetWindowTextW(hwnd_, text.c_str()); }

// Setting the text puts the caret at its start; it is put back where it was.
// The change that the new text reports may have replaced the text again
// (a refused value by its default): the edit control keeps the places
// within the text it then holds.
void WindowedControl::SetTextInPlace(const std::wstring& text) {
  DWORD start = 0, end = 0;
  SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  SetText(text);
  SendMessageW(hwnd_, EM_SETSEL, start, end);
}

bool WindowedControl::Checked() const {
  return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void WindowedControl::SetChecked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (spec_.kind == ControlKind::OptionButton) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    SetWindowLongPtrW(hwnd_, GWL_STYLE, checked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

void WindowedControl::SetEnabled(bool enabled) {
  EnableWindow(hwnd_, enabled);
  if (arrows_) EnableWindow(arrows_, enabled);
}

void WindowedControl::SetDigitsOnly() {
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  SetWindowLongPtrW(hwnd_, GWL_STYLE, style | ES_NUMBER);
  // The field's limit counts digits from now on, not characters.
  if (spec_.maxLength > 0) SendMessageW(hwnd_, EM_LIMITTEXT, 0, 0);
  TraceIfFailed(SetWindowSubclass(hwnd_, DigitsOnlyProc, kDigitsOnlySubclass,
                                  static_cast<DWORD_PTR>(std::max(spec_.maxLength, 0))),
                L"SetWindowSubclass");
  // No input context for the field: with a Japanese input method on, a
  // typed 5 would be composed as "５" and wait for confirmation. The method
  // stays as the user left it in every other control, which keeps the
  // thread's default context.
  TraceIfFailed(ImmAssociateContextEx(hwnd_, nullptr, 0), L"ImmAssociateContextEx");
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
    arrows_ = TraceIfFailed(
        CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0, 0,
                            MulDiv(kUpDownWidth, form_.dpi(), 96), 0, form_.hwnd(),
                            form_.NewChildId(), form_.instance(), hwnd_, highest, lowest, start),
        L"CreateUpDownControl");
    SetWindowTextW(hwnd_, text.c_str());
    PlaceWithArrows();
    if (!IsWindowEnabled(hwnd_)) EnableWindow(arrows_, FALSE);
  }
  step_ = std::move(step);
  longestNumber_ = step_(platform::DecimalText(highest - 1), 1).value_or(L"");
  FitNumbers();
}

// The margins an edit control takes by itself for a Japanese font leave too
// little room for "27,000" in a field of the designed width; a face wider
// than the designed one needs a smaller size as well.
void WindowedControl::FitNumbers() {
  auto useFont = [this](HFONT font) {
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(hwnd_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(kNumberMargin, kNumberMargin));
  };
  HFONT font = form_.FontFor(spec_);
  useFont(font);
  RECT room = {};
  SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  numberFont_ = SmallerFontToFit(font, WidestDigits(font, longestNumber_), room.right - room.left,
                                 MulDiv(kSmallestNumberPixels, form_.dpi(), 96));
  if (numberFont_) useFont(numberFont_.get());
}

// Some platforms give right-aligned arrows a fixed width whatever the scale
// (16 pixels under Wine), which leaves tiny arrows and a gap at the right of
// the designed place at 200 %. The pair is placed here: the arrows at the
// right of the field's place, overlapping the field's sunken edge as a
// right-aligned pair does.
void WindowedControl::PlaceWithArrows() {
  const int width = MulDiv(kUpDownWidth, form_.dpi(), 96);
  const int x = form_.ToPixelsX(spec_.left), y = form_.ToPixelsY(spec_.top);
  const int right = x + form_.ToPixelsX(spec_.width), height = form_.ToPixelsY(spec_.height);
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  ::SetWindowPos(arrows_, nullptr, right - width, y, width, height, flags);
  ::SetWindowPos(hwnd_, nullptr, x, y, right - width + GetSystemMetrics(SM_CXEDGE) - x, height,
                 flags);
}

std::optional<platform::Event> WindowedControl::Command(int code) const {
  if (spec_.kind == ControlKind::TextField) {
    if (code == EN_CHANGE) return platform::Event::Change;
    return std::nullopt;
  }
  // An option button is not automatic: the form selects it on the click.
  if (code == BN_CLICKED) return platform::Event::Click;
  return std::nullopt;
}

bool WindowedControl::Notify(const NMHDR& header) {
  if (header.code != UDN_DELTAPOS) return false;
  return StepArrows(header.hwndFrom, reinterpret_cast<const NMUPDOWN&>(header).iDelta);
}

bool WindowedControl::StepArrows(HWND arrows, int delta) {
  if (!arrows_ || arrows != arrows_) return false;
  // The field's own step writes the number, not the system's arrows: those
  // use a comma in every locale under some platforms.
  if (auto text = step_(Text(), delta)) SetText(*text);
  return true;
}

}  // namespace hm::win32
