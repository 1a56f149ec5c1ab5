/*
 * Turns seconds into 16-bit milliseconds, exact up to 32 (32000), and reports a frequency after
 * its beep.
 */
#include "sound/PlayTone.h"

namespace hm::sound {

std::int16_t Milliseconds(int seconds) { return static_cast<std::int16_t>(seconds * 1000); }

void PlayTone(platform::Sound& sound, FrequencyListener& listener, std::int16_t frequency,
              std::int16_t lengthMs) {
  sound.Beep(frequency, lengthMs);
  listener.TonePlayed(frequency);
}

}  // namespace hm::sound
