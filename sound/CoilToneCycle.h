// The coil-mode tone cycle: each tick of Timer1 plays one tone at a random
// frequency while the power is on.
#pragma once

#include <cstdint>

#include "platform/Services.h"
#include "settings/LiveSettings.h"
#include "sound/PlayTone.h"

namespace hm::sound {

// Reads the coil-mode range, start then end, and draws a frequency from it:
// the step the spray burst shares when it takes the coil range.
std::int16_t CoilRangeFrequency(settings::LiveSettings& live);

// With the power off, stops Timer1. Otherwise reads the coil settings, sets
// Timer1's period to the interval (an unchanged one keeps the count, so that
// tones start one interval apart), plays one tone and then tells its
// frequency. Keeps nothing between ticks.
void Timer1_Timer(bool powerOn, platform::Timer& timer1, platform::Sound& sound,
                  settings::LiveSettings& live, FrequencyListener& listener);

}  // namespace hm::sound
