#include "platform/win32/KeyboardPart.h"

#include "platform/win32/BoundWindowProc.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

// The flag is shared by all parts, so the class is registered once however many are made. A class
// that already exists counts as success.
void RegisterPartClass(HINSTANCE instance, const std::wstring& name, WNDPROC proc) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name.c_str();
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    TraceLastError(L"RegisterClassExW");
  registered = true;
}

bool PressKey(WPARAM key) { return key == VK_SPACE || key == VK_RETURN; }

// The high bit of GetKeyState means the key is down; the low bit is only the toggle state.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

KeyboardPart::KeyboardPart(HWND form, HINSTANCE instance, const std::wstring& className,
                           const platform::ControlSpec& spec, const RECT& bounds, Events& events)
    : spec_(spec), events_(events), bounds_(bounds) {
  RegisterPartClass(instance, className, BoundWindowProc<KeyboardPart>);
  DWORD style = WS_CHILD | WS_TABSTOP;
  if (spec.visible) style |= WS_VISIBLE;
  if (!spec.enabled) style |= WS_DISABLED;
  hwnd_ = TraceIfFailed(CreateWindowExW(0, className.c_str(), spec.text.c_str(), style, bounds.left,
                                        bounds.top, bounds.right - bounds.left,
                                        bounds.bottom - bounds.top, form, nullptr, instance, this),
                        L"CreateWindowExW");
}

KeyboardPart::~KeyboardPart() {
  if (!hwnd_) return;
  // Cut the tie first: DestroyWindow sends messages, and with no pointer stored they go to
  // DefWindowProcW instead of an object being destroyed. A focus lost here therefore raises no
  // PartReleased.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void KeyboardPart::SetFacts(ChildAccessibility::Facts facts) {
  accessible_ = std::make_unique<ChildAccessibility>(hwnd_, std::move(facts), [this] {
    Activate();
    return true;
  });
}

void KeyboardPart::Move(const RECT& bounds) {
  // Paint takes its offset from bounds_, so the new place is stored before the move can cause a
  // repaint.
  bounds_ = bounds;
  SetWindowPos(hwnd_, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void KeyboardPart::Activate() {
  if (pressedKey_) return;
  events_.PartPressed(spec_);
  events_.PartReleased(spec_);
}

std::optional<LRESULT> KeyboardPart::KeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Space and Enter are this control's; Tab and the arrows stay the form's.
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      // A key's character has the key's code: VK_SPACE is ' ', VK_RETURN '\r'.
      if (msg &&
          (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR) &&
          PressKey(msg->wParam))
        return DLGC_WANTMESSAGE;
      return 0;
    }
    case WM_KEYDOWN:
      // A key held down repeats its WM_KEYDOWN with bit 30 set: one press only.
      if (PressKey(wParam) && !pressedKey_ && !(lParam & (1 << 30))) {
        keyboardUsed_ = true;
        pressedKey_ = wParam;
        events_.PartPressed(spec_);
      }
      return 0;
    case WM_KEYUP:
      if (pressedKey_ && wParam == pressedKey_) {
        pressedKey_ = 0;
        events_.PartReleased(spec_);
      }
      return 0;
    case WM_CHAR:
      return 0;
    default:
      return std::nullopt;
  }
}

LRESULT KeyboardPart::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto answer = KeyMessage(message, wParam, lParam)) return *answer;
  switch (message) {
    case WM_NCHITTEST:
      // The mouse goes to the form, which knows the drawn controls.
      return HTTRANSPARENT;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFOCUS:
      // The focus brought by Tab or an arrow is the keyboard's.
      if (KeyDown(VK_TAB) || KeyDown(VK_LEFT) || KeyDown(VK_RIGHT) || KeyDown(VK_UP) ||
          KeyDown(VK_DOWN))
        keyboardUsed_ = true;
      InvalidateRect(hwnd_, nullptr, FALSE);
      break;
    case WM_UPDATEUISTATE:
      if (LOWORD(wParam) == UIS_CLEAR && (HIWORD(wParam) & UISF_HIDEFOCUS)) keyboardUsed_ = true;
      InvalidateRect(hwnd_, nullptr, FALSE);
      break;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd_, nullptr, FALSE);
      // The key that held the part down now goes elsewhere: the press is
      // given up, with no release and no click (no burst, no link opened).
      pressedKey_ = 0;
      break;
    case WM_GETOBJECT:
      if (accessible_) {
        if (LRESULT answer = accessible_->Answer(wParam, lParam)) return answer;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void KeyboardPart::Paint() {
  PaintScope paint(hwnd_);
  HDC dc = paint.dc();
  // Form coordinates on this window's surface.
  SetWindowOrgEx(dc, bounds_.left, bounds_.top, nullptr);
  RECT dirty = paint.dirty();
  OffsetRect(&dirty, bounds_.left, bounds_.top);
  events_.PaintSurface(dc, dirty);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  const bool hideFocus = (SendMessageW(hwnd_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
  if (GetFocus() == hwnd_ && keyboardUsed_ && !hideFocus) {
    RECT r = {};
    GetClientRect(hwnd_, &r);
    DrawFocusRect(dc, &r);
  }
}

}  // namespace hm::win32
