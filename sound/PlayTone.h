// The one way both tone producers play: the tone, then its frequency shown
// in the frequency window.
#pragma once

#include <cstdint>

#include "platform/Services.h"

namespace hm::sound {

// Told the frequency of each tone once it has been played.
class FrequencyListener {
 public:
  virtual void TonePlayed(int hz) = 0;

 protected:
  ~FrequencyListener() = default;
};

// Seconds as a tone's length in milliseconds, in 16-bit arithmetic.
std::int16_t Milliseconds(int seconds);

// Plays the tone, which blocks until it has ended, then tells its frequency.
void PlayTone(platform::Sound& sound, FrequencyListener& listener, std::int16_t frequency,
              std::int16_t lengthMs);

}  // namespace hm::sound
