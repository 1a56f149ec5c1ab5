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

 private:
  Program& program_;
};

}  // namespace hm
