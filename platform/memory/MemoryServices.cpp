/*
 * Logs each tone and warm-up before calling the test's hook, which thus finds it recorded.
 */
#include "platform/memory/MemoryServices.h"

namespace hm::memory {

void MemorySound::Beep(int frequencyHz, int durationMs) {
  tones.push_back({frequencyHz, durationMs});
  if (onTone) onTone(tones.back());
}

void MemorySound::WarmUp() {
  ++warmUps;
  if (onWarmUp) onWarmUp();
}

}  // namespace hm::memory
