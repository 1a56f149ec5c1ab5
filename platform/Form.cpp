#include "platform/Form.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Rounding.h"

namespace hm::platform {

void Control::SetChecked(bool checked) {
  if (spec_.kind == ControlKind::OptionButton && checked) {
    form_.SelectOption(spec_);
    form_.Raise(spec_.name, Event::Click, {});
    return;
  }
  native_.SetChecked(checked);
}

Form::Form(Platform& platform, FormSpec spec)
    : platform_(platform), spec_(std::make_shared<const FormSpec>(std::move(spec))) {}

Form::~Form() {
  if (window_) window_->Destroy();
}

void Form::Load() {
  if (window_) return;
  window_ = platform_.toolkit.NewWindow(spec_, *this);
  Form_Load();
}

void Form::Show() {
  Load();
  window_->Show();
}

void Form::Unload() {
  if (!window_) return;
  Form_QueryUnload();
  Form_Unload();
  // The native window may be in the middle of reporting the event that led
  // here; it keeps itself alive until that report returns.
  auto window = std::move(window_);
  controls_.clear();
  window->Destroy();
}

Control& Form::control(const std::string& name) {
  Load();
  auto it = controls_.find(name);
  if (it != controls_.end()) return *it->second;
  // Bound on first reference, so that a window whose controls nobody reads
  // need not make them.
  const ControlSpec* spec = Find(name);
  if (!spec) {
    std::fprintf(stderr, "%s has no control %s\n", spec_->name.c_str(), name.c_str());
    std::abort();
  }
  auto bound = std::make_unique<Control>(*this, *spec, window_->Control(name));
  return *controls_.emplace(name, std::move(bound)).first->second;
}

const ControlSpec* Form::Find(const std::string& control) const {
  for (const auto& c : spec_->controls)
    if (c.name == control) return &c;
  return nullptr;
}

void Form::SelectOption(const ControlSpec& option) {
  for (const auto& other : spec_->controls) {
    if (other.kind == ControlKind::OptionButton && other.name != option.name &&
        other.container == option.container) {
      control(other.name).native_.SetChecked(false);
    }
  }
  control(option.name).native_.SetChecked(true);
}

NativeWindow& Form::native() {
  Load();
  return *window_;
}

std::wstring Form::Caption() { return native().Caption(); }
void Form::SetCaption(const std::wstring& caption) { native().SetCaption(caption); }
bool Form::MenuChecked(const std::string& item) { return native().MenuChecked(item); }
void Form::SetMenuChecked(const std::string& item, bool checked) {
  native().SetMenuChecked(item, checked);
}
void Form::PopupMenu(const std::string& item) { native().PopupMenu(item); }
void Form::Minimize() { native().Minimize(); }
void Form::Hide() { native().Hide(); }
void Form::ShowTrayIcon(const std::wstring& tip) { native().ShowTrayIcon(tip); }
void Form::RemoveTrayIcon() {
  if (window_) window_->RemoveTrayIcon();
}

int Form::ToPixelsX(double twips) const {
  return TwipsToPixels(twips, platform_.toolkit.TwipsPerPixelX());
}
int Form::ToPixelsY(double twips) const {
  return TwipsToPixels(twips, platform_.toolkit.TwipsPerPixelY());
}

void Form::On(const std::string& control, Event event, Handler handler) {
  handlers_[{control, event}] = std::move(handler);
}

void Form::On(const std::string& control, Event event, std::function<void()> handler) {
  handlers_[{control, event}] = [h = std::move(handler)](const MouseArgs&) { h(); };
}

void Form::Raise(const std::string& control, Event event, const MouseArgs& args) {
  auto it = handlers_.find({control, event});
  if (it == handlers_.end()) return;
  auto handler = it->second;  // the handler may rebind or unload the form
  handler(args);
}

// While a message box is up no window takes input: what the box's message
// loop still delivers (a menu shortcut, and the notification icon's mouse in
// OnTrayMouse) is dropped, and no window is unloaded under the box.
void Form::OnControlEvent(const std::string& control, Event event, const MouseArgs& args) {
  if (platform_.toolkit.MessageShowing()) return;
  // The platform reports the user's click on an option button; keeping one
  // option of a container selected is the form's rule.
  const ControlSpec* spec = event == Event::Click ? Find(control) : nullptr;
  if (spec && spec->kind == ControlKind::OptionButton) SelectOption(*spec);
  Raise(control, event, args);
}

void Form::OnMenuCommand(const std::string& item) {
  if (platform_.toolkit.MessageShowing()) return;
  Raise(item, Event::Click, {});
}

void Form::OnCloseRequested() {
  if (platform_.toolkit.MessageShowing() && !ClosesUnderMessageBox()) return;
  Unload();
}

void Form::OnTrayMouse(TrayMouse what) {
  if (platform_.toolkit.MessageShowing()) return;
  Form_TrayMouse(what);
}

}  // namespace hm::platform
