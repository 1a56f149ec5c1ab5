// The program as a whole: its platform and its five windows, each of which
// exists at most once. The windows meet only here: each tells the program
// what it needs of the others through its own small interface.
#pragma once

#include <memory>

#include "app/Form1.h"
#include "info/Form4.h"
#include "platform/Services.h"
#include "settings/Form5.h"
#include "sound/PlayTone.h"

namespace hm {

class Form2;
class Form3;

class Program final : private Form1Links,
                      private Form4Links,
                      private Form5Links,
                      private sound::FrequencyListener {
 public:
  explicit Program(platform::Platform& platform);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Creates the main window; its Form_Load is the start-up.
  void Start();

  Form1& form1() { return *form1_; }  // main window: menu, timer, tray icon
  Form2& form2() { return *form2_; }  // spray window
  Form3& form3() { return *form3_; }  // version dialog
  Form4& form4() { return *form4_; }  // frequency window
  Form5& form5() { return *form5_; }  // settings dialog
  platform::Platform& platform() { return platform_; }

 private:
  void ShowSprayWindow() override;
  void UnloadSprayWindow() override;
  void ShowFrequencyWindow() override;
  void UnloadFrequencyWindow() override;
  void ShowSettingsDialog() override;
  void ShowVersionDialog() override;
  void FrequencyWindowClosed() override;
  void SetTimer1ByPower() override;
  void TonePlayed(int hz) override;

  platform::Platform& platform_;
  std::unique_ptr<Form5> form5_;
  std::unique_ptr<Form4> form4_;
  std::unique_ptr<Form3> form3_;
  std::unique_ptr<Form2> form2_;
  std::unique_ptr<Form1> form1_;
};

}  // namespace hm
