#include "app/Program.h"

#include "app/Form1.h"
#include "info/Form3.h"
#include "info/Form4.h"
#include "settings/Form5.h"
#include "sound/Form2.h"

namespace hm {

Program::Program(platform::Platform& platform)
    : platform_(platform),
      form5_(std::make_unique<Form5>(*this)),
      form4_(std::make_unique<Form4>(*this)),
      form3_(std::make_unique<Form3>(*this)),
      form2_(std::make_unique<Form2>(*this)),
      form1_(std::make_unique<Form1>(*this)) {}

Program::~Program() = default;

void Program::Start() { form1_->Load(); }

}  // namespace hm
