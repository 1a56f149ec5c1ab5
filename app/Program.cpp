#include "app/Program.h"

#include "app/Form1.h"
#include "info/Form3.h"
#include "sound/Form2.h"

namespace hm {

Program::Program(platform::Platform& platform)
    : platform_(platform),
      form5_(std::make_unique<Form5>(platform, static_cast<Form5Links&>(*this))),
      form4_(std::make_unique<Form4>(platform, static_cast<Form4Links&>(*this))),
      form3_(std::make_unique<Form3>(platform)),
      form2_(std::make_unique<Form2>(platform, toneLinks())),
      form1_(std::make_unique<Form1>(*this)) {}

Program::~Program() = default;

void Program::Start() { form1_->Load(); }

void Program::FrequencyWindowClosed() { form1_->SetMenuChecked(form1::kOshirase, false); }

void Program::SetTimer1ByPower() {
  form1_->Timer1().SetEnabled(form1_->MenuChecked(form1::kPowerOn));
}

settings::LiveSettings& Program::LiveSettings() { return *form5_; }

void Program::PublishFrequency(int hz) { form4_->ShowFrequency(hz); }

}  // namespace hm
