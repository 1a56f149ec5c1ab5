/*
 * Does the tone step for ToneLinks: the frequency is published once Beep has returned, not before
 * it.
 */
#include "sound/ToneLinks.h"

namespace hm::sound {

std::int16_t Milliseconds(int seconds) { return static_cast<std::int16_t>(seconds * 1000); }

void PlayTone(platform::Sound& sound, ToneLinks& links, std::int16_t frequency,
              std::int16_t lengthMs) {
  sound.Beep(frequency, lengthMs);
  links.PublishFrequency(frequency);
}

}  // namespace hm::sound
