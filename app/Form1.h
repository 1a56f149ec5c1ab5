// The hidden main window: start-up, the command menu with its power and mode
// interlocks, the coil timer Timer1, the tray icon and the exit.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Form.h"
#include "settings/LiveSettings.h"
#include "sound/PlayTone.h"

namespace hm {

// The controls and menu items that code addresses.
namespace form1 {
inline constexpr char kCommand1[] = "Command1";  // adds the tray icon and hides the window
inline constexpr char kCommand2[] = "Command2";  // removes the tray icon
// The menu bar's one item, whose submenu is the command menu.
inline constexpr char kMenu[] = "menu";
inline constexpr char kPowerOn[] = "power_ON";
inline constexpr char kPowerOff[] = "power_OFF";
inline constexpr char kOshirase[] = "oshirase";
inline constexpr char kOptionHaminagi[] = "option_HAMINAGI";
inline constexpr char kOptionSpray[] = "option_SPRAY";
inline constexpr char kOptionSettei[] = "option_SETTEI";
inline constexpr char kMenuVersion[] = "menu_version";
inline constexpr char kMenuExit[] = "menu_exit";
}  // namespace form1

// What the command menu opens and closes among the other windows.
class Form1Links {
 public:
  virtual void ShowSprayWindow() = 0;
  virtual void UnloadSprayWindow() = 0;
  virtual void ShowFrequencyWindow() = 0;
  virtual void UnloadFrequencyWindow() = 0;
  virtual void ShowSettingsDialog() = 0;
  virtual void ShowVersionDialog() = 0;

 protected:
  ~Form1Links() = default;
};

class Form1 final : public platform::Form {
 public:
  // The coil tone cycle plays with the live settings and tells the listener.
  Form1(platform::Platform& platform, Form1Links& links, settings::LiveSettings& live,
        sound::FrequencyListener& listener);

  platform::Timer& Timer1() { return *timer1_; }

  // The commands of the command menu.
  void power_ON_Click();
  void power_OFF_Click();
  void oshirase_Click();
  void option_HAMINAGI_Click();
  void option_SPRAY_Click();
  void option_SETTEI_Click();
  void menu_version_Click();
  void menu_exit_Click();

  // The tray icon: add it and hide the window; remove it.
  void Command1_Click();
  void Command2_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload() override;
  void Form_Unload() override;
  bool ClosesUnderMessageBox() const override { return true; }
  void Form_TrayMouse(platform::TrayMouse what) override;

 private:
  void Timer1_Timer();
  // Sets the menu as stored; false when the file is there but unreadable,
  // and the menu is then as designed but with the power off.
  bool LoadMenuChecks();
  std::vector<platform::ProfileKey> MenuCheckKeys();
  void SaveMenuChecks();

  Form1Links& links_;
  settings::LiveSettings& live_;
  sound::FrequencyListener& listener_;
  std::unique_ptr<platform::Timer> timer1_;
  bool started_ = false;  // Form_Load has shown the tray icon
  // The menu's keys as the start set them, when the file could not be read.
  std::optional<std::vector<platform::ProfileKey>> shownUnread_;
};

}  // namespace hm
