/*
 * Builds the five windows' objects and forwards each link call from one window to the window it
 * concerns; the native windows come later, on Load or Show.
 */
#include "app/Program.h"

#include "info/Form3.h"
#include "sound/Form2.h"

namespace hm {

// form5_ must come before form2_ and form1_, which receive it as the live settings; initialisation
// follows the member order in the header, not this list.
Program::Program(platform::Platform& platform)
    : platform_(platform),
      form5_(std::make_unique<Form5>(platform, static_cast<Form5Links&>(*this))),
      form4_(std::make_unique<Form4>(platform, static_cast<Form4Links&>(*this))),
      form3_(std::make_unique<Form3>(platform)),
      form2_(std::make_unique<Form2>(platform, *form5_,
                                     static_cast<sound::FrequencyListener&>(*this))),
      form1_(std::make_unique<Form1>(platform, static_cast<Form1Links&>(*this), *form5_,
                                     static_cast<sound::FrequencyListener&>(*this))) {}

Program::~Program() = default;

void Program::Start() { form1_->Load(); }

void Program::ShowSprayWindow() { form2_->Show(); }
void Program::UnloadSprayWindow() { form2_->Unload(); }
void Program::ShowFrequencyWindow() { form4_->Show(); }
void Program::UnloadFrequencyWindow() { form4_->Unload(); }
void Program::ShowSettingsDialog() { form5_->Show(); }
void Program::ShowVersionDialog() { form3_->Show(); }

void Program::FrequencyWindowClosed() { form1_->SetMenuChecked(form1::kOshirase, false); }

// option_SETTEI_Click stops Timer1 before the settings dialog opens; this starts it again only if
// power_ON is checked.
void Program::SetTimer1ByPower() {
  form1_->Timer1().SetEnabled(form1_->MenuChecked(form1::kPowerOn));
}

void Program::TonePlayed(int hz) { form4_->ShowFrequency(hz); }

}  // namespace hm
