// The settings dialog "詳細設定". Its fields are the one live store of the
// coil and spray settings: the tone producers read them when they play, and
// a read while the dialog does not exist creates it hidden from the file.
#pragma once

#include <string>

#include "platform/Form.h"

namespace hm {

class Program;

class Form5 final : public platform::Form {
 public:
  explicit Form5(Program& program);

  // The live settings. Each read loads the dialog hidden when it is absent.
  std::wstring FieldText(const std::string& field);  // "Text1" to "Text6"
  bool Option1Selected();
  bool Check1Checked();
  // A number field's value as the tone producers take it: read with the
  // user's number format, rounded halves to even, narrowed to the reader's
  // width and held within the range the field accepts; text that is not a
  // number counts as the field's default. The field checks refuse such
  // values, but a producer can read a field while a check's warning is up.
  int FieldNumber(const std::string& field);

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

  Program& program_;
};

}  // namespace hm
