// Tones through the real sound device (synthesised under Wine): each call
// holds the program for the tone's length, as the tone cycle and the spray
// burst rely on; a synthesised tone's last 15 ms are still playing when it
// returns.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

#include "platform/win32/Win32Sound.h"

namespace hm::win32 {
namespace {

using Clock = std::chrono::steady_clock;

long long ElapsedMs(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// The device may start late and report the end late; a call may take this
// much longer than its tone, never less than the tone but the end left
// playing.
constexpr long long kLateMs = 1500;
constexpr long long kEndLeftPlayingMs = 15;
constexpr long long kClockSlackMs = 20;

TEST(Win32SoundTest, EveryToneBlocksForItsLengthIncludingThoseOutOfRange) {
  struct Case {
    int hz, ms;
    long long blocksMs;
  } cases[] = {
      {6000, 500, 500},   // carried at 48 kHz
      {25000, 500, 500},  // needs 96 kHz
      {0, 200, 200},      // below the speaker's range: still its length
      {-6000, 200, 200},  // a negative frequency
      {32767, 200, 200},  // the speaker's highest
      {6000, 0, 0},       // no length: returns at once
      {6000, -1000, 0},   // a negative length: returns at once
  };
  Win32Sound sound;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz for " + std::to_string(c.ms) + " ms");
    const auto start = Clock::now();
    sound.Beep(c.hz, c.ms);
    const long long took = ElapsedMs(start);
    EXPECT_GE(took, c.blocksMs - kEndLeftPlayingMs - kClockSlackMs);
    EXPECT_LT(took, c.blocksMs + kLateMs);
  }
}

// The thread's message loop, which runs the timer that closes a kept device.
void RunMessagesFor(long long ms) {
  const auto start = Clock::now();
  while (ElapsedMs(start) < ms) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    ::Sleep(10);
  }
}

TEST(Win32SoundTest, ToneAfterTheDeviceWasClosedForIdlenessStillSoundsItsLength) {
  Win32Sound sound;
  sound.Beep(6000, 200);
  RunMessagesFor(400);  // well past the time the device is kept open
  const auto start = Clock::now();
  sound.Beep(25000, 200);
  RunMessagesFor(400);
  sound.Beep(6000, 200);
  EXPECT_GE(ElapsedMs(start), 200 + 400 + 200 - kEndLeftPlayingMs - kClockSlackMs);
}

TEST(Win32SoundTest, SleepBlocksForItsLengthAndANegativeOneNotAtAll) {
  Win32Sound sound;
  auto start = Clock::now();
  sound.Sleep(300);
  EXPECT_GE(ElapsedMs(start), 300 - kClockSlackMs);
  EXPECT_LT(ElapsedMs(start), 300 + kLateMs);
  start = Clock::now();
  sound.Sleep(-1);
  EXPECT_LT(ElapsedMs(start), kLateMs);
}

}  // namespace
}  // namespace hm::win32
