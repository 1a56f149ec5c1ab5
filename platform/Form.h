// The base of every window of the program. A form exists at most once: it is
// created hidden on first reference of one of its controls (or by Load or
// Show), and Unload destroys it with its control values.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/Services.h"

namespace hm::platform {

class Form;

// A control of a loaded form. Setting an option button on, from code or by
// the user's click, clears the other option buttons of its container; from
// code it also runs its Click handler.
class Control {
 public:
  Control(Form& form, const ControlSpec& spec, NativeControl& native)
      : form_(form), spec_(spec), native_(native) {}
  std::wstring Text() const { return native_.Text(); }
  void SetText(const std::wstring& text) { native_.SetText(text); }
  bool Checked() const { return native_.Checked(); }
  void SetChecked(bool checked);
  bool Enabled() const { return native_.Enabled(); }
  void SetEnabled(bool enabled) { native_.SetEnabled(enabled); }
  bool Visible() const { return native_.Visible(); }
  void SetVisible(bool visible) { native_.SetVisible(visible); }
  void SetLineWidth(int pixels) { native_.SetLineWidth(pixels); }
  void SetDigitsOnly() { native_.SetDigitsOnly(); }
  void AttachUpDown(int lowest, int highest, int start, ArrowStep step) {
    native_.AttachUpDown(lowest, highest, start, std::move(step));
  }
  const ControlSpec& spec() const { return spec_; }

 private:
  friend class Form;
  Form& form_;
  const ControlSpec& spec_;
  NativeControl& native_;
};

class Form : private WindowEvents {
 public:
  Form(Platform& platform, FormSpec spec);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  void Load();    // creates the window hidden and runs Form_Load; nothing if loaded
  void Show();    // loads if needed, then shows modeless or brings to the front
  void Unload();  // Form_QueryUnload, Form_Unload, then destroys; nothing if absent
  bool Loaded() const { return window_ != nullptr; }
  bool Visible() const { return window_ && window_->Visible(); }

  // References load the form hidden when it is absent. A control's
  // reference lasts until the form is unloaded.
  Control& control(const std::string& name);
  std::wstring Caption();
  void SetCaption(const std::wstring& caption);
  bool MenuChecked(const std::string& item);
  void SetMenuChecked(const std::string& item, bool checked);
  void PopupMenu(const std::string& item);
  void Minimize();
  void Hide();
  void ShowTrayIcon(const std::wstring& tip);
  void RemoveTrayIcon();  // nothing when the form is not loaded
  NativeWindow& native();
  // Twips to screen pixels, rounded to the nearest pixel, halves to even.
  int ToPixelsX(double twips) const;
  int ToPixelsY(double twips) const;

  const FormSpec& spec() const { return *spec_; }
  Platform& platform() { return platform_; }

 protected:
  virtual void Form_Load() {}
  virtual void Form_QueryUnload() {}
  virtual void Form_Unload() {}
  virtual void Form_TrayMouse(TrayMouse) {}
  // Whether a close request from the user or the system is carried out while
  // a message box is up; other windows stay as they are until it is dismissed.
  virtual bool ClosesUnderMessageBox() const { return false; }

  using Handler = std::function<void(const MouseArgs&)>;
  // Binds a handler to an event of a control ("" = the window surface) or
  // to a menu item's command (Event::Click).
  void On(const std::string& control, Event event, Handler handler);
  void On(const std::string& control, Event event, std::function<void()> handler);

  Platform& platform_;

 private:
  friend class Control;
  void Raise(const std::string& control, Event event, const MouseArgs& args);
  // Sets the option button on and the others of its container off.
  void SelectOption(const ControlSpec& option);
  const ControlSpec* Find(const std::string& control) const;
  void OnControlEvent(const std::string& control, Event event, const MouseArgs& args) override;
  void OnMenuCommand(const std::string& item) override;
  void OnCloseRequested() override;
  void OnTrayMouse(TrayMouse what) override;

  std::shared_ptr<const FormSpec> spec_;  // shared with the native window
  std::shared_ptr<NativeWindow> window_;
  std::map<std::string, std::unique_ptr<Control>> controls_;
  std::map<std::pair<std::string, Event>, Handler> handlers_;
};

}  // namespace hm::platform
