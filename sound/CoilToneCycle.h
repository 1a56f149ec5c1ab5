// The coil-mode tone cycle: each tick of Timer1 plays one tone at a random
// frequency while the power is on.
#pragma once

namespace hm {
class Program;
}

namespace hm::sound {

// Checks the power, reads the coil settings from the settings dialog's
// fields, sets Timer1's period to the interval, plays one tone and then shows
// its frequency in the frequency window. Keeps nothing between ticks.
void Timer1_Timer(Program& program);

}  // namespace hm::sound
