// The coil-mode tone cycle: each tick of Timer1 plays one tone at a random
// frequency while the power is on.
#pragma once

namespace hm {
class Program;
}

namespace hm::sound {

void Timer1_Timer(Program& program);

}  // namespace hm::sound
