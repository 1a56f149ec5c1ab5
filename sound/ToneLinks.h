// What the tone producers need of the rest of the program: the settings in
// force, and the frequency window that shows what was played.
#pragma once

#include <cstdint>

#include "platform/Services.h"
#include "settings/LiveSettings.h"

namespace hm::sound {

class ToneLinks {
 public:
  // Loads the settings dialog hidden when it does not exist.
  virtual settings::LiveSettings& LiveSettings() = 0;
  // Writes the frequency into the frequency window, created hidden if needed.
  virtual void PublishFrequency(int hz) = 0;

 protected:
  ~ToneLinks() = default;
};

// Seconds as a tone's length in milliseconds, in 16-bit arithmetic.
std::int16_t Milliseconds(int seconds);

// Plays the tone, which blocks until it has ended, then publishes its frequency.
void PlayTone(platform::Sound& sound, ToneLinks& links, std::int16_t frequency,
              std::int16_t lengthMs);

}  // namespace hm::sound
