#include "sound/CoilToneCycle.h"

#include "sound/RandomFrequency.h"

namespace hm::sound {

void Timer1_Timer(bool powerOn, platform::Timer& timer1, platform::Sound& sound, ToneLinks& links) {
  if (!powerOn) {
    timer1.SetEnabled(false);
    return;
  }
  // The first read creates the settings dialog from the file when it is
  // absent; the reads keep this order.
  settings::LiveSettings& live = links.LiveSettings();
  const std::int16_t lengthMs = Milliseconds(live.FieldNumber(form5::kText6));
  const std::int16_t periodMs = Milliseconds(live.FieldNumber(form5::kText1));
  const auto start = static_cast<std::int16_t>(live.FieldNumber(form5::kText2));
  const auto end = static_cast<std::int16_t>(live.FieldNumber(form5::kText3));

  timer1.SetInterval(periodMs);
  PlayTone(sound, links, RandomFrequency(start, end), lengthMs);
}

}  // namespace hm::sound
