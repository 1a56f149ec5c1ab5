// The settings dialog "詳細設定". Its fields are the one live store of the
// coil and spray settings: the tone producers read them when they play, and
// a read while the dialog does not exist creates it hidden from the file.
#pragma once

#include <string>

#include "platform/Form.h"
#include "settings/LiveSettings.h"

namespace hm {

// What the settings dialog tells the rest of the program.
class Form5Links {
 public:
  // The dialog has closed: Timer1 runs again exactly when the power is on.
  virtual void SetTimer1ByPower() = 0;

 protected:
  ~Form5Links() = default;
};

class Form5 final : public platform::Form, public settings::LiveSettings {
 public:
  Form5(platform::Platform& platform, Form5Links& links);

  // The live settings. Each read loads the dialog hidden when it is absent.
  std::wstring FieldText(const std::string& field);  // "Text1" to "Text6"
  bool Option1Selected() override;
  bool Check1Checked() override;
  // A number field's value as the tone producers take it: read with the
  // user's number format, rounded halves to even, narrowed to the reader's
  // width and held within the range the field accepts; text that is not a
  // number counts as the field's default. The field checks refuse such
  // values, but a producer can read a field while a check's warning is up.
  int FieldNumber(const std::string& field) override;

 protected:
  void Form_Load() override;
  void Form_Unload() override;

 private:
  void CheckField(const std::string& field);  // Text1_Change to Text6_Change
  void Option1_Click();
  void Option2_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void SaveSettings();
  void LoadField(const std::wstring& section, const std::wstring& key, const std::string& field);
  void SelectOption(bool option1);

  Form5Links& links_;
};

}  // namespace hm
