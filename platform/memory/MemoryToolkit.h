// The toolkit without windows: the same objects held in memory, so that the
// behaviour of every window runs in a native unit test. A test acts as the
// user through the methods marked "as the user".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clicks.h"
#include "platform/Toolkit.h"

namespace hm::memory {

using platform::ControlSpec;
using platform::FormSpec;

class MemoryControl final : public platform::NativeControl {
 public:
  MemoryControl(const ControlSpec& spec, std::function<void(platform::Event)> raise);
  std::wstring Text() const override { return text_; }
  void SetText(const std::wstring& text) override;
  void SetTextInPlace(const std::wstring& text) override { SetText(text); }
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override { checked_ = checked; }
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void SetLineWidth(int pixels) override { lineWidth_ = pixels; }
  void SetDigitsOnly() override { digitsOnly_ = true; }
  void AttachUpDown(int lowest, int highest, int start, platform::ArrowStep step) override;
  // Writes what the step of the arrows last attached gives.
  void StepArrows(int delta);

  int lineWidth() const { return lineWidth_; }
  bool digitsOnly() const { return digitsOnly_; }
  struct UpDown {
    int lowest, highest, start;
    platform::ArrowStep step;
  };
  const std::vector<UpDown>& upDowns() const { return upDowns_; }
  const ControlSpec& spec() const { return spec_; }

 private:
  const ControlSpec& spec_;
  std::function<void(platform::Event)> raise_;
  std::wstring text_;
  bool checked_, enabled_, visible_;
  int lineWidth_;
  bool digitsOnly_ = false;
  std::vector<UpDown> upDowns_;
};

class MemoryToolkit;

class MemoryWindow final : public platform::NativeWindow,
                           public std::enable_shared_from_this<MemoryWindow> {
 public:
  MemoryWindow(MemoryToolkit& toolkit, std::shared_ptr<const FormSpec> spec,
               platform::WindowEvents& events);
  void Destroy() override;
  void Show() override;
  void Hide() override { visible_ = false; }
  void Minimize() override { minimized_ = true; }
  bool Visible() const override { return visible_; }
  std::wstring Caption() const override { return caption_; }
  void SetCaption(const std::wstring& caption) override { caption_ = caption; }
  MemoryControl& Control(const std::string& name) override;
  bool MenuChecked(const std::string& item) const override;
  void SetMenuChecked(const std::string& item, bool checked) override;
  void PopupMenu(const std::string& item) override;
  platform::TwipsRect OuterRect() const override { return outer_; }
  void SetWindowPos(platform::ZOrder order, int left, int top, int width, int height) override;
  std::uintptr_t Handle() override { return handle_; }
  void ShowTrayIcon(const std::wstring& tip) override;
  void RemoveTrayIcon() override;

  // As the user.
  void Type(const std::string& field, const std::wstring& text);  // replaces the text
  void Click(const std::string& control);                // buttons, option buttons, check boxes
  void ClickArrow(const std::string& field, int delta);  // 1: the upper arrow, -1: the lower
  // A press and a release over a drawn control or the window surface ("");
  // a control that takes no mouse (hidden, or not a label or picture) leaves
  // it to the surface. The release goes to what took the press, and a left
  // press and release over the same thing is a click.
  void Press(const std::string& control, int button = 1);
  void Release(const std::string& over, int button = 1);
  void CloseBox();
  void ChooseMenu(const std::string& item);
  // As the user over the window's notification-area icon: like the shell's
  // callback, it reaches the form only while the icon is there and the
  // window hidden.
  void TrayMouse(platform::TrayMouse what);

  const FormSpec& spec() const { return *spec_; }
  bool destroyed() const { return destroyed_; }
  bool minimized() const { return minimized_; }
  struct Placement {
    platform::ZOrder order;
    int left, top, width, height;
  };
  const std::vector<Placement>& placements() const { return placements_; }
  int popupCount() const { return popupCount_; }
  // The controls whose text changes were reported to the form, in order.
  std::vector<std::string> changes;

 private:
  void Report(const std::string& control, platform::Event event,
              const platform::MouseArgs& args = {});
  bool TakesInput() const;
  std::string UnderMouse(const std::string& control);
  platform::MenuSpec* FindMenu(const std::string& item);
  const platform::MenuSpec* FindMenu(const std::string& item) const;

  MemoryToolkit& toolkit_;
  const std::shared_ptr<const FormSpec> spec_;
  platform::WindowEvents* events_;
  std::map<std::string, std::unique_ptr<MemoryControl>> controls_;
  std::vector<platform::MenuSpec> menu_;
  std::wstring caption_;
  bool visible_ = false, minimized_ = false, destroyed_ = false;
  int popupCount_ = 0;
  platform::TwipsRect outer_;
  std::uintptr_t handle_;
  std::vector<Placement> placements_;
  platform::Clicks<std::string> clicks_;  // a drawn control's name, or "" for the surface
};

class MemoryToolkit;

class MemoryTimer final : public platform::Timer {
 public:
  MemoryTimer(MemoryToolkit& toolkit, int intervalMs, bool enabled, std::function<void()> onTick);
  ~MemoryTimer() override;
  MemoryTimer(const MemoryTimer&) = delete;
  MemoryTimer& operator=(const MemoryTimer&) = delete;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  int Interval() const override { return interval_; }
  void SetInterval(int milliseconds) override;
  // As the clock: runs one tick when the timer is enabled.
  void Fire();
  // As the clock: time passes; a tick each time the count reaches the interval.
  void Advance(int milliseconds);
  // How often the count was (re)started: enabling, or setting a new interval while enabled.
  int starts() const { return starts_; }

 private:
  MemoryToolkit& toolkit_;
  int interval_;
  bool enabled_;
  std::function<void()> onTick_;
  int starts_ = 0;
  int elapsed_ = 0;  // since the count last started
};

struct ShownMessage {
  std::wstring text, title;
};

class MemoryToolkit final : public platform::Toolkit {
 public:
  std::shared_ptr<platform::NativeWindow> NewWindow(std::shared_ptr<const FormSpec> spec,
                                                    platform::WindowEvents& events) override;
  std::unique_ptr<platform::Timer> CreateTimer(int intervalMs, bool enabled,
                                               std::function<void()> onTick) override;
  void ShowMessage(const std::wstring& text, const std::wstring& title) override;
  bool MessageShowing() const override { return messagesUp_ > 0; }
  double TwipsPerPixelX() const override { return twipsPerPixelX; }
  double TwipsPerPixelY() const override { return twipsPerPixelY; }

  // The live window of a form, or null when the form is not loaded.
  MemoryWindow* Window(const std::string& form);
  MemoryTimer& timer(std::size_t index = 0) { return *timers_.at(index); }
  int windowsCreated(const std::string& form) const;
  // As the clock: time passes for every timer.
  void Advance(int milliseconds);

  double twipsPerPixelX = 15, twipsPerPixelY = 15;
  std::vector<ShownMessage> messages;
  // Runs while a message box is up, before the user dismisses it.
  std::function<void(const ShownMessage&)> onMessageBox;
  // The item the user chooses from the next popup menus ("" = dismissed).
  std::vector<std::string> popupChoices;
  // The notification-area icons by the name of their form, with their
  // tooltips; and how often one was put there.
  std::map<std::string, std::wstring> trayIcons;
  int trayIconsShown = 0;

 private:
  friend class MemoryWindow;
  friend class MemoryTimer;
  std::map<std::string, std::weak_ptr<MemoryWindow>> windows_;
  std::map<std::string, int> created_;
  std::vector<MemoryTimer*> timers_;
  std::uintptr_t nextHandle_ = 0x1000;
  int messagesUp_ = 0;
};

}  // namespace hm::memory
