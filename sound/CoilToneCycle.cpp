#include "sound/CoilToneCycle.h"

#include "sound/RandomFrequency.h"

namespace hm::sound {

std::int16_t CoilRangeFrequency(settings::LiveSettings& live) {
  const auto start = static_cast<std::int16_t>(live.CoilLowestHz());
  const auto end = static_cast<std::int16_t>(live.CoilHighestHz());
  return RandomFrequency(start, end);
}

void Timer1_Timer(bool powerOn, platform::Timer& timer1, platform::Sound& sound,
                  settings::LiveSettings& live, FrequencyListener& listener) {
  if (!powerOn) {
    timer1.SetEnabled(false);
    return;
  }
  // The first read creates the settings dialog from the file when it is
  // absent; the reads keep this order.
  const std::int16_t lengthMs = Milliseconds(live.CoilToneSeconds());
  const std::int16_t periodMs = Milliseconds(live.CoilIntervalSeconds());
  const std::int16_t frequency = CoilRangeFrequency(live);

  timer1.SetInterval(periodMs);
  PlayTone(sound, listener, frequency, lengthMs);
}

}  // namespace hm::sound
