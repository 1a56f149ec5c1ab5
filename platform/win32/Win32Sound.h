// Speaker tones and pauses on Windows.
#pragma once

#include "platform/Services.h"

namespace hm::win32 {

// Sounds tones with the system's Beep; where Beep cannot sound (under Wine,
// or when it fails) plays the same tone, synthesised, through the sound
// device. Either way the call returns when the tone has ended.
class Win32Sound final : public platform::Sound {
 public:
  Win32Sound();

  // A non-positive duration sounds nothing; the frequency is brought within
  // the speaker's range.
  void Beep(int frequencyHz, int durationMs) override;
  void Sleep(int milliseconds) override;

 private:
  bool beepSounds_;
};

}  // namespace hm::win32
