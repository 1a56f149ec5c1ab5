// The version dialog.
#pragma once

#include "platform/Form.h"

namespace hm {

class Program;

class Form3 final : public platform::Form {
 public:
  explicit Form3(Program& program);

 private:
  Program& program_;
};

}  // namespace hm
