// The spray window.
#pragma once

#include "platform/Form.h"

namespace hm {

class Program;

class Form2 final : public platform::Form {
 public:
  explicit Form2(Program& program);

 private:
  Program& program_;
};

}  // namespace hm
