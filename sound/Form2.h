// The spray window: a picture of a spray can. A press shows the mist and the
// hissing caption, the release plays one burst, and the click that ends the
// press hides the mist again after a short pause.
#pragma once

#include "platform/Form.h"
#include "sound/ToneLinks.h"

namespace hm {

class Form2 final : public platform::Form {
 public:
  Form2(platform::Platform& platform, sound::ToneLinks& links);

  void ShowSprayMist();
  // Plays one burst with the spray settings in force and publishes its
  // frequency in the frequency window.
  void SprayBurst();
  void HideSprayMist();

 protected:
  // Keeps the window in front of the others, or not, as the settings say.
  void Form_Load() override;

 private:
  sound::ToneLinks& links_;
};

}  // namespace hm
