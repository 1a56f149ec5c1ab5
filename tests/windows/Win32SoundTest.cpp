// Tones through the real sound device (synthesised under Wine).
#include <gtest/gtest.h>

#include "platform/win32/Win32Sound.h"

namespace hm::win32 {
namespace {

TEST(Win32SoundTest, EveryToneReturnsIncludingThoseOutOfRange) {
  struct Case {
    int hz, ms;
  } cases[] = {
      {6000, 500},   // carried at 48 kHz
      {25000, 500},  // needs 96 kHz
      {0, 50},      {-6000, 50}, {32767, 50}, {6000, 0}, {6000, -1000},
  };
  Win32Sound sound;
  for (const auto& c : cases) sound.Beep(c.hz, c.ms);
  sound.Sleep(-1);
  sound.Sleep(10);
}

}  // namespace
}  // namespace hm::win32
