/*
 * Builds the real window of a form, keeps it on the screen at a scale that fits, and turns its
 * messages into form events. Create makes the frame at a scale found by FittingDpi, and
 * FitToScreen later repeats that choice when the screen changes. Messages enter through Receive,
 * which holds back the acting ones during a tone, then pass to HandleMessage, which tries the
 * children's and the screen's handling before its own. Control events leave through Report, which
 * ready_, events_ and quiet_ can each silence. Event handlers may destroy the form, so code that
 * goes on after one holds a shared reference and tests hwnd_ or events_ again.
 */
#include "platform/win32/Win32Window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/Rounding.h"
#include "platform/win32/FormPlacement.h"
#include "platform/win32/ToneWait.h"
#include "platform/win32/Trace.h"
#include "platform/win32/WindowText.h"

namespace hm::win32 {

using platform::BorderStyle;
using platform::Event;

namespace {

constexpr int kFirstControlId = 1000;

// The return after the switch answers for a value outside the three enumerators.
DWORD FrameStyle(BorderStyle border) {
  switch (border) {
    case BorderStyle::Sizable:
      return WS_OVERLAPPEDWINDOW;
    case BorderStyle::FixedSingle:
      // A minimise box without a maximise box shows the maximise box disabled.
      return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    case BorderStyle::FixedDialog:
      return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  }
  return WS_OVERLAPPEDWINDOW;
}

// Messages whose handling acts rather than answers: mouse and keys (the
// notification icon's callback among them), commands, closing and the end of
// the session. Sent by another program while a tone plays, they wait for its
// end, so that nothing opens a menu, runs a command or unloads a window under
// the tone.
bool Acts(UINT message) {
  // Both ranges include their ends. WM_QUERYENDSESSION is left out, so it is answered at once even
  // while a tone plays; only the WM_ENDSESSION that follows waits.
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_COMMAND ||
         message == WM_SYSCOMMAND || message == WM_CLOSE || message == WM_ENDSESSION;
}

}  // namespace

// Makes no window yet; Create does. Members are initialised in the order the class declares them,
// so spec_ is in place before menu_ reads it.
Win32Window::Win32Window(WindowHost& toolkit, std::shared_ptr<const platform::FormSpec> spec,
                         platform::WindowEvents& events)
    : toolkit_(toolkit),
      spec_(std::move(spec)),
      events_(&events),
      layoutDpi_(toolkit.dpi()),
      nextChildId_(kFirstControlId),
      menu_(spec_->menu),
      resources_(toolkit.instance(), toolkit.dpi()) {}

Win32Window::~Win32Window() { Destroy(); }

// Replacing resources_ gives up the fonts and icons it held. A caller whose window still uses them
// must move them out first, as Rescale does.
void Win32Window::LayOutAt(int dpi) {
  layoutDpi_ = dpi;
  resources_ = FormResources(toolkit_.instance(), dpi);
}

// Has to run once a shared_ptr owns the object: CreateWindowExW already sends messages to Receive,
// and shared_from_this throws without an owner.
void Win32Window::Create() {
  highContrast_ = toolkit_.HighContrast();
  const DWORD style = FrameStyle(spec_->border) | WS_CLIPCHILDREN;
  DWORD exStyle = spec_->border == BorderStyle::FixedDialog ? WS_EX_DLGMODALFRAME : 0;
  if (spec_->showInTaskbar) exStyle |= WS_EX_APPWINDOW;

  // The designed place is on the screen, at the screen's scale; the contents
  // are laid out at the largest scale up to the screen's at which the whole
  // window fits the work area of the monitor it goes on.
  const RECT frame = FrameFor(style, exStyle, menu_.bar() != nullptr);
  // With 15 twips to the pixel, a left of 1500 gives client x 100. The frame's left and top are
  // offsets from the client corner, so a frame left of -8 puts the outer edge at 92.
  const int clientLeft = platform::TwipsToPixels(spec_->left, toolkit_.TwipsPerPixelX());
  const int clientTop = platform::TwipsToPixels(spec_->top, toolkit_.TwipsPerPixelY());
  const RECT designed = {clientLeft + frame.left, clientTop + frame.top,
                         clientLeft + ToPixelsX(spec_->clientWidth) + frame.right,
                         clientTop + ToPixelsY(spec_->clientHeight) + frame.bottom};
  // The designed rectangle above is measured at the toolkit's scale. Width and height are worked
  // out afresh below because the layout scale may now be lower.
  LayOutAt(FittingDpi(*spec_, toolkit_.dpi(), designed, frame));
  const int width = ToPixelsX(spec_->clientWidth) + frame.right - frame.left;
  const int height = ToPixelsY(spec_->clientHeight) + frame.bottom - frame.top;
  int x = designed.left, y = designed.top;
  // Centring uses the work area of the primary monitor: 1920 pixels wide from 0 and a window of
  // 800 give x = 560.
  if (spec_->position == platform::StartPosition::CenterScreen) {
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    x = work.left + (work.right - work.left - width) / 2;
    y = work.top + (work.bottom - work.top - height) / 2;
  }
  // Wholly on the screen, whatever its size and scale.
  const RECT placed = PlacedOnScreen({x, y, x + width, y + height});
  x = placed.left;
  y = placed.top;
  // Forms that stay out of the taskbar are owned by the toolkit's hidden window.
  HWND owner = spec_->showInTaskbar ? nullptr : toolkit_.host();
  // Bound to this object in WM_NCCREATE, so that the messages of the
  // creation itself reach it.
  hwnd_ = TraceIfFailed(
      CreateWindowExW(exStyle, toolkit_.formClass().c_str(), spec_->caption.c_str(), style, x, y,
                      width, height, owner, menu_.bar(), instance(), this),
      L"CreateWindowExW");
  // On failure ready_ stays false and hwnd_ null, so Show, Hide and DialogMessage do nothing and
  // no control event is reported.
  if (!hwnd_) return;
  toolkit_.Register(hwnd_, this);

  if (spec_->backColor)
    background_.reset(
        TraceIfFailed(CreateSolidBrush(ToColorRef(*spec_->backColor)), L"CreateSolidBrush"));
  SetIcons();
  // Until here Report drops whatever the creation itself sets off.
  ready_ = true;
}

// Needs hwnd_, and must run again whenever resources_ is replaced, since the handles belong to it.
// The small icon also serves the notification area. An icon number of 0 leaves both handles null.
void Win32Window::SetIcons() {
  if (spec_->icon == 0) return;
  smallIcon_ =
      resources_.Icon(spec_->icon, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  bigIcon_ = resources_.Icon(spec_->icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
}

void Win32Window::FitToScreen() {
  // A minimised window's rectangle is not its real place, so it says nothing about what fits.
  if (IsIconic(hwnd_)) return;
  RECT outer = {};
  GetWindowRect(hwnd_, &outer);
  const RECT frame =
      FrameFor(static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)),
               static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)), menu_.bar() != nullptr);
  const int dpi = FittingDpi(*spec_, toolkit_.dpi(), outer, frame);
  // The layout is redone only for a new scale, but the position is checked either way: a window
  // may fit in size and still hang over an edge.
  if (dpi != layoutDpi_) Rescale(dpi, frame);
  KeepOnScreen(hwnd_);
}

void Win32Window::Rescale(int dpi, const RECT& frame) {
  // The window and its controls keep the fonts and icons of the scale before
  // until they have taken the new ones.
  const FormResources before = std::move(resources_);
  LayOutAt(dpi);
  SetIcons();
  ::SetWindowPos(hwnd_, nullptr, 0, 0, ToPixelsX(spec_->clientWidth) + frame.right - frame.left,
                 ToPixelsY(spec_->clientHeight) + frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Without contents there are no controls or tooltips to lay out again; the frame and icons were
  // enough.
  if (!contentsMade_) return;
  // Moving and refitting controls can make them send notifications. While quiet_ is above zero
  // Report drops them, so the form does not take a rescale for the user's doing.
  QuietScope quiet(*this);
  // The form font comes before the controls, which choose and measure their fonts as they are laid
  // out.
  resources_.MakeFormFont(spec_->font);
  for (const auto& slot : controls_) slot.control->LayOut();
  tooltips_.SetFont(resources_.FormFont());
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

std::uintptr_t Win32Window::Handle() {
  MakeContents();
  return reinterpret_cast<std::uintptr_t>(hwnd_);
}

bool Win32Window::DialogMessage(MSG& msg) {
  if (!hwnd_) return false;
  // IsDialogMessageW runs handlers that may close the form and drop the last outside reference.
  // This one keeps the members readable afterwards, and hwnd_ then tells whether the window is
  // still there.
  auto keepAlive = shared_from_this();
  HWND before = GetFocus();
  if (!IsDialogMessageW(hwnd_, &msg)) return false;
  if (!hwnd_ || GetFocus() == before) return true;
  focus_.Follow(hwnd_);
  // Moving the focus onto an option with the keyboard counts as choosing it, so it raises the same
  // Click as the mouse.
  if (const WindowedControl* option = focus_.OptionReached(msg))
    Report(option->spec().name, Event::Click);
  return true;
}

// May be called again: a second call ends at the hwnd_ test. The events are cut off first, so
// nothing that the teardown sends reaches the form. The user data is cleared before DestroyWindow,
// whose last messages would otherwise ask for shared_from_this on an object that may already be in
// its destructor.
void Win32Window::Destroy() {
  events_ = nullptr;
  ready_ = false;
  if (!hwnd_) return;
  HWND hwnd = hwnd_;
  toolkit_.Unregister(hwnd);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  // The window's menu bar goes with the window.
  if (menu_.bar()) SetMenu(hwnd, nullptr);
  // The icon, tooltips, accessibility and keyboard parts all go while the window they hang on
  // still exists.
  tray_.Remove();
  tooltips_.Destroy();
  accessibility_.reset();
  parts_.clear();
  DestroyWindow(hwnd);
  hwnd_ = nullptr;
}

void Win32Window::Show() {
  if (!hwnd_) return;
  MakeContents();
  // Read before ShowWindow changes the answer. A minimised window counts as visible, so restoring
  // it skips both the refit and the move of the focus to the first control.
  const bool wasVisible = Visible();
  // The screen may have changed while the window was hidden.
  if (!wasVisible) FitToScreen();
  ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(hwnd_);
  if (!wasVisible) {
    // The first control in the tab order takes the focus.
    HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (first) SetFocus(first);
    focus_.Follow(hwnd_);
  }
}

void Win32Window::ShowTrayIcon(const std::wstring& tip) {
  if (hwnd_) tray_.Show(hwnd_, smallIcon_, tip);
}

void Win32Window::RemoveTrayIcon() { tray_.Remove(); }

void Win32Window::Hide() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void Win32Window::Minimize() {
  // Minimising a hidden window would show it.
  if (Visible()) ShowWindow(hwnd_, SW_MINIMIZE);
}

// True for a minimised window too, since minimising leaves its visible style set.
bool Win32Window::Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }

std::wstring Win32Window::Caption() const { return WindowText(hwnd_); }

void Win32Window::SetCaption(const std::wstring& caption) {
  SetWindowTextW(hwnd_, caption.c_str());
}

// An unknown name throws std::out_of_range from at().
platform::NativeControl& Win32Window::Control(const std::string& name) {
  MakeContents();
  return *byName_.at(name)->control;
}

bool Win32Window::MenuChecked(const std::string& item) const { return menu_.Checked(item); }

void Win32Window::SetMenuChecked(const std::string& item, bool checked) {
  menu_.SetChecked(item, checked);
}

void Win32Window::PopupMenu(const std::string& item) {
  // Null means that nothing was chosen. events_ is read only after the menu has closed, because
  // Destroy clears it.
  const std::string* chosen = menu_.Track(item, hwnd_);
  if (chosen && events_) events_->OnMenuCommand(*chosen);
}

// Uses the screen's twips per pixel, not the layout's, which may be coarser. At 15 twips, a window
// 400 pixels wide reads as 6000.
platform::TwipsRect Win32Window::OuterRect() const {
  RECT r = {};
  GetWindowRect(hwnd_, &r);
  const double tx = toolkit_.TwipsPerPixelX(), ty = toolkit_.TwipsPerPixelY();
  return {r.left * tx, r.top * ty, (r.right - r.left) * tx, (r.bottom - r.top) * ty};
}

// Takes pixels, whereas OuterRect answers in twips. With no flags set, the call moves, sizes,
// restacks and activates the window in one go.
void Win32Window::SetWindowPos(platform::ZOrder order, int left, int top, int width, int height) {
  ::SetWindowPos(hwnd_, order == platform::ZOrder::Topmost ? HWND_TOPMOST : HWND_NOTOPMOST, left,
                 top, width, height, 0);
}

void Win32Window::Report(const std::string& control, Event event, const platform::MouseArgs& args) {
  // quiet_ is a count, so holds may nest; reports resume when the last one is lifted.
  if (!ready_ || !events_ || quiet_ > 0) return;
  auto keepAlive = shared_from_this();
  events_->OnControlEvent(control, event, args);
}

WindowedControl* Win32Window::ControlOf(HWND handle) const {
  auto it = byHandle_.find(handle);
  return it == byHandle_.end() ? nullptr : it->second;
}

// Null stands for the form's own surface, which is reported under an empty name.
std::string Win32Window::Name(const WindowlessControl* control) const {
  return control ? control->spec().name : std::string();
}

void Win32Window::OnMouseButton(UINT message, LPARAM lParam) {
  UpdateNow();
  // The coordinates are signed: while the mouse is captured the pointer can be left of or above
  // the client area, giving negative values.
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int button = (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) ? 1 : 2;
  platform::MouseArgs args;
  args.button = button;
  args.x = point.x * TwipsPerPixelX();
  args.y = point.y * TwipsPerPixelY();
  auto keepAlive = shared_from_this();
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    WindowlessControl* target = drawn_.HitTest(point);
    clicks_.Press(target);
    // Capture brings the release here even when the pointer has left the window, so that a press
    // gets its MouseUp.
    SetCapture(hwnd_);
    Report(Name(target), Event::MouseDown, args);
    return;
  }
  if (GetCapture() == hwnd_) ReleaseCapture();
  // MouseUp goes to the control that was pressed, wherever the pointer is now: press label A,
  // release over B, and A gets it. An empty result means no press was pending; a null inside it is
  // the surface.
  const auto target = clicks_.Release();
  if (!target) return;
  Report(Name(*target), Event::MouseUp, args);
  // The MouseUp handler may have destroyed the window, hence the test of hwnd_ before the click is
  // judged.
  if (hwnd_ && clicks_.IsClick(*target, drawn_.HitTest(point), button)) {
    UpdateNow();
    Report(Name(*target), Event::Click, args);
  }
}

void Win32Window::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A wParam of 0x030003E9 splits into id 1001 and code 0x0300. Menus and accelerators use only
  // the id, controls only the code, as they are found by their window.
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (lParam == 0) {  // a menu or accelerator
    const std::string* item = menu_.ItemOf(static_cast<UINT>(id));
    if (item && events_) {
      auto keepAlive = shared_from_this();
      events_->OnMenuCommand(*item);
    }
    return;
  }
  const WindowedControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
  if (!control) return;
  if (const auto event = control->Command(code)) Report(control->spec().name, *event);
}

// The brush returned is what the system fills the child's background with. A child missing from
// the table gets the colours for no particular control.
LRESULT Win32Window::OnControlColor(HDC dc, HWND child, bool edit) {
  const WindowedControl* control = ControlOf(child);
  return reinterpret_cast<LRESULT>(control ? control->Colours(dc, edit)
                                           : ChildColours(dc, nullptr, edit));
}

// Everything is drawn again in the colours now in force, the controls too.
void Win32Window::ColoursChanged() {
  highContrast_ = toolkit_.HighContrast();
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Win32Window::Paint() {
  PaintScope paint(hwnd_);
  RECT client = {};
  GetClientRect(hwnd_, &client);
  drawn_.Paint(paint.dc(), client, paint.dirty(), BackColor());
}

LRESULT Win32Window::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  // A deferred message is answered with 0 now and has not been handled yet.
  if (Acts(message) && DeferredUntilToneEnds(hwnd_, message, wParam, lParam)) return 0;
  auto keepAlive = shared_from_this();
  return HandleMessage(message, wParam, lParam);
}

// An empty result lets HandleMessage go on; a value, even 0, is the final answer.
std::optional<LRESULT> Win32Window::ChildMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLOREDIT:
      return OnControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), true);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), false);
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // A field's arrows are known by the field they write into.
      if (header->code != UDN_DELTAPOS) return std::nullopt;
      WindowedControl* control =
          ControlOf(reinterpret_cast<HWND>(SendMessageW(header->hwndFrom, UDM_GETBUDDY, 0, 0)));
      // TRUE keeps the arrows from changing their own position, as the control has dealt with the
      // step.
      if (control && control->Notify(*header)) return TRUE;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<LRESULT> Win32Window::ScreenMessage(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_DISPLAYCHANGE:
      // A hidden window is left alone here because Show fits it before it appears. A visible one
      // is fitted now and again when the settling timer fires.
      if (Visible()) {
        FitToScreen();
        settling_.Start(hwnd_);
      }
      return std::nullopt;
    case WM_TIMER:
      // Other timers go on to the default handling.
      if (!settling_.OnTimer(hwnd_, wParam)) return std::nullopt;
      if (Visible()) FitToScreen();
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA && Visible()) FitToScreen();
      if (wParam == SPI_SETHIGHCONTRAST) ColoursChanged();
      return std::nullopt;
    case WM_SYSCOLORCHANGE:
      ColoursChanged();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

LRESULT Win32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Copied because a handler below may clear hwnd_, and DefWindowProcW still needs the handle the
  // message came for.
  HWND hwnd = hwnd_;
  // Registering a message gives 0 on failure, which is also WM_NULL; without the second test every
  // WM_NULL would look like a new taskbar.
  if (message == toolkit_.taskbarCreatedMessage() && message != 0) {
    tray_.ShellRecreated();
    return 0;
  }
  if (const auto answer = ChildMessage(message, wParam, lParam)) return *answer;
  if (const auto answer = ScreenMessage(message, wParam)) return *answer;
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the erasing as done: Paint covers the whole dirty area from a buffer, and erasing
      // first would flicker.
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      OnMouseButton(message, lParam);
      return 0;
    case WM_MOUSEMOVE:
      // Also the callback of the notification icon. A hidden window has no
      // pointer over it: what reaches it then is the icon's.
      if (tray_.shown() && !Visible()) {
        if (events_) events_->OnTrayMouse(Win32TrayIcon::Decode(lParam));
        return 0;
      }
      break;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_NEXTDLGCTL:
    case DM_GETDEFID:
    case DM_SETDEFID:
      if (const auto answer = focus_.Receive(hwnd_, contentsMade_, message, wParam, lParam))
        return *answer;
      break;
    case WM_GETOBJECT:
      if (accessibility_) {
        if (LRESULT answer = accessibility_->Answer(wParam, lParam)) return answer;
      }
      break;
    case WM_CLOSE:
      // Closing is only requested. Returning 0 keeps DefWindowProcW from destroying the window, so
      // the form decides.
      if (events_) events_->OnCloseRequested();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // A wParam of zero means that the session is not ending after all.
      if (wParam && events_) events_->OnCloseRequested();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace hm::win32
