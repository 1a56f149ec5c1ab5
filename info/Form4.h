// The frequency window.
#pragma once

#include "platform/Form.h"

namespace hm {

class Program;

class Form4 final : public platform::Form {
 public:
  explicit Form4(Program& program);

 private:
  Program& program_;
};

}  // namespace hm
