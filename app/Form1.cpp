#include "app/Form1.h"

#include "resources/ResourceIds.h"
#include "resources/Version.h"
#include "settings/NumberText.h"
#include "settings/SaveWarning.h"
#include "settings/SettingsFile.h"
#include "sound/CoilToneCycle.h"

namespace hm {

using namespace platform;
using namespace form1;

namespace {

constexpr int kTimer1DesignedInterval = 1000;

// The menu states' keys in the settings file, read at start and written at
// exit: "1" when the item (option_HAMINAGI, power_ON, oshirase) is checked,
// "2" when not.
constexpr wchar_t kModeSelectKey[] = L"ModeSelect";
constexpr wchar_t kPowerKey[] = L"Power";
constexpr wchar_t kFrequencyWindowKey[] = L"FrequencyWindow";

FormSpec Form1Spec() {
  return {
      .name = "Form1",
      .caption = kProductName,
      .left = 4245,
      .top = 3870,
      .clientWidth = 6210,
      .clientHeight = 2985,
      .border = BorderStyle::Sizable,
      .showInTaskbar = true,
      .icon = IDI_COIL,
      .controls =
          {
              Button(kCommand1, L"Command1", 360, 360, 2175, 855),
              Button(kCommand2, L"Command2", 2640, 360, 2295, 855),
              Label("Label1", L"デバックウィンドウ", 240, 2280, 1440, 225)
                  .ForeColor(kDarkGrey)
                  .WithFont({L"MS UI Gothic", 11.25})
                  .AutoSize(),
              Label("Label2", L"この画面が表示された場合は、開発元へご連絡ください。", 240, 2640,
                    4305, 180)
                  .ForeColor({192, 0, 0})
                  .AutoSize(),
          },
      .menu = {{
          .name = kMenu,
          .caption = L"メニュー",
          .children =
              {
                  {.name = "power",
                   .caption = L"電源 (&D)",
                   .children = {{.name = kPowerOn,
                                 .caption = L"ON",
                                 .checked = true,
                                 .shortcut = L"Ctrl+F1"},
                                {.name = kPowerOff, .caption = L"OFF", .shortcut = L"Ctrl+F2"}}},
                  {.name = kOshirase, .caption = L"周波数を表示する (&V)"},
                  {.name = "option", .caption = L"-"},
                  {.name = kOptionHaminagi, .caption = L"蚊取り線香モード (&K)", .checked = true},
                  {.name = kOptionSpray, .caption = L"殺虫スプレーモード (&S)"},
                  {.name = "option_sp", .caption = L"-"},
                  {.name = kOptionSettei, .caption = L"詳細設定 (&P)"},
                  {.name = kMenuVersion, .caption = L"バージョン情報 (&A)"},
                  {.name = "sp", .caption = L"-"},
                  {.name = kMenuExit, .caption = L"ハミナギを終了する (&X)"},
              },
      }},
  };
}

}  // namespace

Form1::Form1(Platform& platform, Form1Links& links, settings::LiveSettings& live,
             sound::FrequencyListener& listener)
    : Form(platform, Form1Spec()),
      links_(links),
      live_(live),
      listener_(listener),
      timer1_(platform_.toolkit.CreateTimer(kTimer1DesignedInterval, true,
                                            [this] { Timer1_Timer(); })) {
  On(kPowerOn, Event::Click, [this] { power_ON_Click(); });
  On(kPowerOff, Event::Click, [this] { power_OFF_Click(); });
  On(kOshirase, Event::Click, [this] { oshirase_Click(); });
  On(kOptionHaminagi, Event::Click, [this] { option_HAMINAGI_Click(); });
  On(kOptionSpray, Event::Click, [this] { option_SPRAY_Click(); });
  On(kOptionSettei, Event::Click, [this] { option_SETTEI_Click(); });
  On(kMenuVersion, Event::Click, [this] { menu_version_Click(); });
  On(kMenuExit, Event::Click, [this] { menu_exit_Click(); });
  On(kCommand1, Event::Click, [this] { Command1_Click(); });
  On(kCommand2, Event::Click, [this] { Command2_Click(); });
}

void Form1::Form_Load() {
  if (platform_.system.AnotherInstanceRunning()) {
    // Timer1's ticks that the box's message loop delivers are skipped like
    // those under any box: a refused start plays nothing and reads nothing.
    platform_.toolkit.ShowMessage(L"ハミナギは既に起動されています。", kProductName);
    platform_.system.EndNow();
    return;
  }
  const bool read = LoadMenuChecks();
  Command1_Click();
  started_ = true;
  if (!read)
    settings::WarnNotRead(platform_,
                          L"保存されている設定を使わずに起動しました。電源はオフにしてあります。");
  if (MenuChecked(kPowerOn)) platform_.sound.WarmUp();
}

bool Form1::LoadMenuChecks() {
  if (settings::CheckSettings(platform_) == platform::FileCheck::kUnreadable) {
    // Nothing sounds that the user may have switched off.
    option_HAMINAGI_Click();
    power_OFF_Click();
    shownUnread_ = MenuCheckKeys();
    return false;
  }
  // A key that is missing or not a number takes its designed initial value.
  const auto format = settings::UserNumberFormat(platform_);
  auto stored = [&](const wchar_t* key, bool designed) {
    return settings::ParseFlag(settings::ReadSetting(platform_, settings::kMenuCheck, key), format)
        .value_or(designed);
  };
  if (stored(kPowerKey, true)) {
    power_ON_Click();
  } else {
    power_OFF_Click();
  }
  if (stored(kModeSelectKey, true)) {
    option_HAMINAGI_Click();
  } else {
    option_SPRAY_Click();
  }
  if (stored(kFrequencyWindowKey, false)) oshirase_Click();
  return true;
}

void Form1::power_ON_Click() {
  option_HAMINAGI_Click();
  timer1_->SetEnabled(true);
  SetMenuChecked(kPowerOn, true);
  SetMenuChecked(kPowerOff, false);
  // The first tone then starts on its tick, not after the device's first
  // opening; at start-up that waits until the icon is shown.
  if (started_) platform_.sound.WarmUp();
}

void Form1::power_OFF_Click() {
  timer1_->SetEnabled(false);
  SetMenuChecked(kPowerOff, true);
  SetMenuChecked(kPowerOn, false);
}

void Form1::option_HAMINAGI_Click() {
  links_.UnloadSprayWindow();
  timer1_->SetEnabled(true);
  SetMenuChecked(kOptionHaminagi, true);
  SetMenuChecked(kOptionSpray, false);
}

void Form1::option_SPRAY_Click() {
  timer1_->SetEnabled(false);
  power_OFF_Click();
  SetMenuChecked(kOptionSpray, true);
  SetMenuChecked(kOptionHaminagi, false);
  links_.ShowSprayWindow();
}

void Form1::oshirase_Click() {
  if (!MenuChecked(kOshirase)) {
    SetMenuChecked(kOshirase, true);
    links_.ShowFrequencyWindow();
  } else {
    SetMenuChecked(kOshirase, false);
    links_.UnloadFrequencyWindow();
  }
}

void Form1::option_SETTEI_Click() {
  timer1_->SetEnabled(false);
  links_.ShowSettingsDialog();
}

void Form1::menu_version_Click() { links_.ShowVersionDialog(); }

void Form1::menu_exit_Click() {
  SaveMenuChecks();
  Command2_Click();
  platform_.system.EndNow();
}

std::vector<platform::ProfileKey> Form1::MenuCheckKeys() {
  auto flag = [](bool set) { return set ? L"1" : L"2"; };
  return {{settings::kMenuCheck, kModeSelectKey, flag(MenuChecked(kOptionHaminagi))},
          {settings::kMenuCheck, kPowerKey, flag(MenuChecked(kPowerOn))},
          {settings::kMenuCheck, kFrequencyWindowKey, flag(MenuChecked(kOshirase))}};
}

void Form1::SaveMenuChecks() {
  std::vector<platform::ProfileKey> keys = MenuCheckKeys();
  if (shownUnread_) keys = settings::ChangedKeys(keys, *shownUnread_);
  if (keys.empty()) return;
  if (!settings::WriteSettings(platform_, keys))
    settings::WarnNotSaved(platform_, L"メニューの状態");
}

void Form1::Form_QueryUnload() { Command2_Click(); }

// Closed by the system (log-off, End task): the program ends here, before any
// other window's closing could reach back for the main window and start the
// program up again.
void Form1::Form_Unload() { platform_.system.EndNow(); }

void Form1::Command1_Click() {
  ShowTrayIcon(kProductName);
  Minimize();
  Hide();
}

void Form1::Command2_Click() { RemoveTrayIcon(); }

// Only the release of the right button over the icon does something.
void Form1::Form_TrayMouse(TrayMouse what) {
  if (what == TrayMouse::RightUp) PopupMenu(kMenu);
}

// A tick that falls due while a message box is up waits for the next one: the
// box may be a field's warning with the refused text still in the field.
void Form1::Timer1_Timer() {
  if (platform_.toolkit.MessageShowing()) return;
  sound::Timer1_Timer(MenuChecked(kPowerOn), *timer1_, platform_.sound, live_, listener_);
}

}  // namespace hm
