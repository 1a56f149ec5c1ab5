#include "platform/memory/MemoryServices.h"

namespace hm::memory {

void MemorySound::Beep(int frequencyHz, int durationMs) {
  tones.push_back({frequencyHz, durationMs});
  if (onTone) onTone(tones.back());
}

void MemoryShell::AddNotifyIcon(const platform::NotifyIconData& data) {
  added.push_back(data);
  iconShown = true;
}

void MemoryShell::DeleteNotifyIcon(const platform::NotifyIconData& data) {
  deleted.push_back(data);
  iconShown = false;
}

}  // namespace hm::memory
