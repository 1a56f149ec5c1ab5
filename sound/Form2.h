// The spray window: a picture of a spray can. A press shows the mist and the
// hissing caption, the release plays one burst, and the click that ends the
// press hides the mist again after a short pause.
#pragma once

#include "platform/Form.h"
#include "settings/LiveSettings.h"
#include "sound/PlayTone.h"

namespace hm {

// The controls that code addresses.
namespace form2 {
inline constexpr char kPicture1[] = "Picture1";  // the spray can
// The mist: three rays, each drawn as one line in the picture and one on the
// window.
inline constexpr char kLine1[] = "Line1";
inline constexpr char kLine2[] = "Line2";
inline constexpr char kLine3[] = "Line3";
inline constexpr char kLine4[] = "Line4";
inline constexpr char kLine5[] = "Line5";
inline constexpr char kLine6[] = "Line6";
}  // namespace form2

class Form2 final : public platform::Form {
 public:
  Form2(platform::Platform& platform, settings::LiveSettings& live,
        sound::FrequencyListener& listener);

  void ShowSprayMist();
  // Plays one burst with the spray settings in force and tells its
  // frequency.
  void SprayBurst();
  void HideSprayMist();

 protected:
  // Keeps the window in front of the others, or not, as the settings say.
  void Form_Load() override;

 private:
  settings::LiveSettings& live_;
  sound::FrequencyListener& listener_;
};

}  // namespace hm
