// What a look at the settings file before it is read means: only a file that
// is not there stands for settings never saved. A file that is there but
// cannot be read now (another program holds it, as a scanner or a sync tool
// may for a moment) is looked at again for a short while, and if it stays so
// its values are unknown, which is not the same as designed.
#pragma once

namespace hm::platform {

enum class FileCheck {
  kReadable,
  kNoFile,      // no file of that name
  kUnreadable,  // there, but held, refused or failing
};

// How long a file that cannot be read is looked at again, and how often.
inline constexpr int kUnreadablePatienceMs = 1500;
inline constexpr int kUnreadableRetryMs = 50;

// Whether to look again after `elapsedMs` of looking found `found`.
bool LookAgain(FileCheck found, int elapsedMs);

}  // namespace hm::platform
