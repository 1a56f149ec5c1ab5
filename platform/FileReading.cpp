/*
 * Allows another look only at an unreadable file, within the patience time.
 */
#include "platform/FileReading.h"

namespace hm::platform {

bool LookAgain(FileCheck found, int elapsedMs) {
  return found == FileCheck::kUnreadable && elapsedMs < kUnreadablePatienceMs;
}

}  // namespace hm::platform
