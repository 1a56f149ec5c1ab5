/*
 * Plays windows, controls, timers and message boxes in memory, with calls such as Click, Press and
 * Type in place of the user. Events raised by controls and the mouse go through
 * MemoryWindow::Report to the form's WindowEvents; menu choices, close requests and the tray mouse
 * call it directly. Destroy clears that link, after which nothing more is reported. Timers have no
 * clock of their own: Advance feeds them milliseconds and runs their ticks on the caller's thread.
 * The toolkit refers to its windows weakly, so their owners decide how long they live.
 */
#include "platform/memory/MemoryToolkit.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace hm::memory {

using platform::ControlKind;
using platform::Event;

// The designed values go straight into the fields, so creating a text field raises no Change.
MemoryControl::MemoryControl(const ControlSpec& spec, std::function<void(Event)> raise)
    : spec_(spec),
      raise_(std::move(raise)),
      text_(spec.text),
      checked_(spec.checked),
      enabled_(spec.enabled),
      visible_(spec.visible),
      lineWidth_(spec.lineWidth) {}

void MemoryControl::SetText(const std::wstring& text) {
  // Stored before the event is raised, so a handler reads the new text. Setting the text it
  // already has raises Change too.
  text_ = text;
  // Like an edit control, a text field reports every change of its text.
  if (spec_.kind == ControlKind::TextField) raise_(Event::Change);
}

void MemoryControl::AttachUpDown(int lowest, int highest, int start, platform::ArrowStep step) {
  upDowns_.push_back({lowest, highest, start, std::move(step)});
}

void MemoryControl::StepArrows(int delta) {
  if (upDowns_.empty()) {
    std::fprintf(stderr, "%s has no arrows\n", spec_.name.c_str());
    std::abort();
  }
  // The pair attached last decides. The bounds are not applied here: the step alone picks the
  // text, and when it gives nothing the field stays as it is and raises no Change.
  if (auto text = upDowns_.back().step(text_, delta)) SetText(*text);
}

// The menu is copied out of the shared spec because check marks belong to one window. Adding 0x10
// each time gives the toolkit's windows different handles.
MemoryWindow::MemoryWindow(MemoryToolkit& toolkit, std::shared_ptr<const FormSpec> spec,
                           platform::WindowEvents& events)
    : toolkit_(toolkit),
      spec_(std::move(spec)),
      events_(&events),
      menu_(spec_->menu),
      caption_(spec_->caption),
      handle_(toolkit.nextHandle_ += 0x10) {
  for (const auto& c : spec_->controls) {
    controls_[c.name] =
        std::make_unique<MemoryControl>(c, [this, name = c.name](Event e) { Report(name, e); });
  }
  // No frame is added: the outer size is the designed client size.
  outer_ = {static_cast<double>(spec_->left), static_cast<double>(spec_->top),
            static_cast<double>(spec_->clientWidth), static_cast<double>(spec_->clientHeight)};
}

void MemoryWindow::Destroy() {
  RemoveTrayIcon();
  destroyed_ = true;
  visible_ = false;
  // The reporting methods test this pointer first, so a call on a destroyed window that is still
  // held does nothing instead of reaching a form that may be gone.
  events_ = nullptr;
}

void MemoryWindow::Show() { visible_ = true; }

MemoryControl& MemoryWindow::Control(const std::string& name) {
  auto it = controls_.find(name);
  // A wrong name ends the run at once, so a misspelt control cannot pass for one that did nothing.
  if (it == controls_.end()) {
    std::fprintf(stderr, "%s has no control %s\n", spec_->name.c_str(), name.c_str());
    std::abort();
  }
  return *it->second;
}

// Searches depth first, each item before its children, so the first of two equal names wins. An
// unknown name aborts.
platform::MenuSpec* MemoryWindow::FindMenu(const std::string& item) {
  std::function<platform::MenuSpec*(std::vector<platform::MenuSpec>&)> find =
      [&](std::vector<platform::MenuSpec>& items) -> platform::MenuSpec* {
    for (auto& m : items) {
      if (m.name == item) return &m;
      if (auto* found = find(m.children)) return found;
    }
    return nullptr;
  };
  auto* found = find(menu_);
  if (!found) {
    std::fprintf(stderr, "%s has no menu item %s\n", spec_->name.c_str(), item.c_str());
    std::abort();
  }
  return found;
}

const platform::MenuSpec* MemoryWindow::FindMenu(const std::string& item) const {
  // The search changes nothing, and its result goes back as const, so sharing the other overload
  // keeps this window unchanged.
  return const_cast<MemoryWindow*>(this)->FindMenu(item);
}

bool MemoryWindow::MenuChecked(const std::string& item) const { return FindMenu(item)->checked; }

void MemoryWindow::SetMenuChecked(const std::string& item, bool checked) {
  FindMenu(item)->checked = checked;
}

void MemoryWindow::PopupMenu(const std::string& item) {
  // Called only for its check that the item exists.
  FindMenu(item);
  ++popupCount_;
  if (toolkit_.popupChoices.empty()) return;
  std::string choice = toolkit_.popupChoices.front();
  // Taken off before the choice is made, so a handler that opens another menu gets the next
  // answer. An empty answer is used up as well and means the user chose nothing.
  toolkit_.popupChoices.erase(toolkit_.popupChoices.begin());
  if (!choice.empty()) ChooseMenu(choice);
}

void MemoryWindow::SetWindowPos(platform::ZOrder order, int left, int top, int width, int height) {
  // Only records the request; outer_ stays as it was.
  placements_.push_back({order, left, top, width, height});
}

void MemoryWindow::Report(const std::string& control, Event event,
                          const platform::MouseArgs& args) {
  if (!events_) return;
  if (event == Event::Change) changes.push_back(control);
  // The handler may drop the last owner's pointer to this window; this one holds it until the call
  // returns. It needs a window held by a shared_ptr, as NewWindow makes it.
  auto keepAlive = shared_from_this();
  events_->OnControlEvent(control, event, args);
}

// While a message box is up every window of the program is disabled: the
// user's clicks, presses, typing and menu choices do not reach it. Close
// requests and the notification icon's mouse still arrive.
bool MemoryWindow::TakesInput() const { return !toolkit_.MessageShowing(); }

void MemoryWindow::Type(const std::string& field, const std::wstring& text) {
  if (!TakesInput()) return;
  Control(field).SetText(text);
}

void MemoryWindow::Click(const std::string& name) {
  auto& c = Control(name);
  // The control is looked up before this test, so a wrong name aborts even while input is blocked.
  if (!c.Enabled() || !TakesInput()) return;
  // A check box turns itself over; an option button leaves its selection to
  // the form.
  if (c.spec().kind == ControlKind::CheckBox) c.SetChecked(!c.Checked());
  Report(name, Event::Click);
}

void MemoryWindow::ClickArrow(const std::string& field, int delta) {
  auto& c = Control(field);
  if (c.Enabled() && TakesInput()) c.StepArrows(delta);
}

// Gives the name the mouse events go by: a visible label or picture gets its own, while a hidden
// one, or a control of another kind, counts as the window surface, the empty name.
std::string MemoryWindow::UnderMouse(const std::string& control) {
  if (control.empty()) return control;
  const auto& c = Control(control);
  const bool drawn = c.spec().kind == ControlKind::Label || c.spec().kind == ControlKind::Picture;
  return drawn && c.Visible() ? control : std::string();
}

void MemoryWindow::Press(const std::string& control, int button) {
  if (!TakesInput()) return;
  const std::string target = UnderMouse(control);
  clicks_.Press(target);
  Report(target, Event::MouseDown, {.button = button});
}

void MemoryWindow::Release(const std::string& over, int button) {
  if (!TakesInput()) return;
  const auto target = clicks_.Release();
  if (!target) return;
  // Goes to the target that clicks_ returns, wherever the button came up; `over` matters only for
  // the click.
  Report(*target, Event::MouseUp, {.button = button});
  // Tested after the MouseUp handler has run: if it destroyed the window no click follows, and if
  // it hid the label under the mouse, that label no longer counts as being there.
  if (!destroyed_ && clicks_.IsClick(*target, UnderMouse(over), button))
    Report(*target, Event::Click);
}

void MemoryWindow::CloseBox() {
  if (!events_) return;
  auto keepAlive = shared_from_this();
  events_->OnCloseRequested();
}

void MemoryWindow::ChooseMenu(const std::string& item) {
  FindMenu(item);
  if (!events_ || !TakesInput()) return;
  auto keepAlive = shared_from_this();
  events_->OnMenuCommand(item);
}

void MemoryWindow::ShowTrayIcon(const std::wstring& tip) {
  // One entry per form name: showing the icon again replaces the tooltip, while the counter goes
  // up with each call.
  toolkit_.trayIcons[spec_->name] = tip;
  ++toolkit_.trayIconsShown;
}

void MemoryWindow::RemoveTrayIcon() { toolkit_.trayIcons.erase(spec_->name); }

void MemoryWindow::TrayMouse(platform::TrayMouse what) {
  if (!events_ || visible_ || !toolkit_.trayIcons.count(spec_->name)) return;
  auto keepAlive = shared_from_this();
  events_->OnTrayMouse(what);
}

MemoryTimer::MemoryTimer(MemoryToolkit& toolkit, int intervalMs, bool enabled,
                         std::function<void()> onTick)
    : toolkit_(toolkit), interval_(intervalMs), enabled_(enabled), onTick_(std::move(onTick)) {
  toolkit_.timers_.push_back(this);
}

// The toolkit lists its timers by plain pointer, so a timer must take itself out, and the toolkit
// must outlive it.
MemoryTimer::~MemoryTimer() { std::erase(toolkit_.timers_, this); }

void MemoryTimer::SetEnabled(bool enabled) {
  // Only a change from off to on starts a new count; enabling a running timer leaves elapsed_
  // alone.
  if (enabled && !enabled_) {
    ++starts_;
    elapsed_ = 0;
  }
  enabled_ = enabled;
}

void MemoryTimer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  if (enabled_) {
    ++starts_;
    elapsed_ = 0;
  }
}

// Runs each tick that falls within the span. With an interval of 100 and 30 elapsed, 250 ms gives
// a tick after 70 and another after 100, and leaves 80 elapsed.
void MemoryTimer::Advance(int milliseconds) {
  // A tick may change the interval or stop the timer.
  while (enabled_ && interval_ > 0 && elapsed_ + milliseconds >= interval_) {
    milliseconds -= interval_ - elapsed_;
    // Cleared before the tick, so an interval set by the tick counts from zero and applies to the
    // milliseconds that remain.
    elapsed_ = 0;
    onTick_();
  }
  // A timer that its own tick stopped drops the rest of the span.
  if (enabled_) elapsed_ += milliseconds;
}

// Ticks without touching elapsed_, so the count towards the next regular tick goes on.
void MemoryTimer::Fire() {
  if (enabled_) onTick_();
}

std::shared_ptr<platform::NativeWindow> MemoryToolkit::NewWindow(
    std::shared_ptr<const FormSpec> spec, platform::WindowEvents& events) {
  // Copied first, because spec is moved from on the next line.
  const std::string name = spec->name;
  auto window = std::make_shared<MemoryWindow>(*this, std::move(spec), events);
  // A newer window of the same form takes over the name; Window then no longer finds the older
  // one, even if it is still alive.
  windows_[name] = window;
  ++created_[name];
  return window;
}

std::unique_ptr<platform::Timer> MemoryToolkit::CreateTimer(int intervalMs, bool enabled,
                                                            std::function<void()> onTick) {
  return std::make_unique<MemoryTimer>(*this, intervalMs, enabled, std::move(onTick));
}

void MemoryToolkit::ShowMessage(const std::wstring& text, const std::wstring& title) {
  messages.push_back({text, title});
  // A count rather than a flag, so that a box opened from within the hook does not end the outer
  // one when it closes.
  ++messagesUp_;
  if (onMessageBox) onMessageBox(messages.back());
  --messagesUp_;
}

MemoryWindow* MemoryToolkit::Window(const std::string& form) {
  auto it = windows_.find(form);
  if (it == windows_.end()) return nullptr;
  auto window = it->second.lock();
  if (!window || window->destroyed()) return nullptr;
  // The plain pointer does not keep the window alive once the lock here is released.
  return window.get();
}

void MemoryToolkit::Advance(int milliseconds) {
  // Walks a copy because a tick may create a timer and so change timers_; the new one takes no
  // part in this call. Each timer runs through the whole span before the next begins, so ticks of
  // different timers are not interleaved by time.
  const auto timers = timers_;
  for (MemoryTimer* timer : timers) timer->Advance(milliseconds);
}

int MemoryToolkit::windowsCreated(const std::string& form) const {
  auto it = created_.find(form);
  return it == created_.end() ? 0 : it->second;
}

}  // namespace hm::memory
