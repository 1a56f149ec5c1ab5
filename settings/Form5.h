// The settings dialog.
#pragma once

#include "platform/Form.h"

namespace hm {

class Program;

class Form5 final : public platform::Form {
 public:
  explicit Form5(Program& program);

 private:
  Program& program_;
};

}  // namespace hm
