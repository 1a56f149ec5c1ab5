// Speaker tones and pauses on Windows.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/Services.h"
#include "platform/win32/WaveOutput.h"

namespace hm::win32 {

// Sounds tones with the system's Beep; where Beep cannot sound (under Wine,
// or when it fails) plays the same tone, synthesised, through the sound
// device. Either way the call holds the program for the tone's length; a
// synthesised tone returns as its last 15 ms begin to play, so that a tone
// which follows at once is queued behind them and sounds without a break.
//
// Opening the device takes tens of milliseconds, which would stand between
// tones that follow one another at once (a tone as long as its interval).
// So the device stays open after a tone, and a one-shot timer of the
// thread's message loop closes it once no tone has followed within a tenth
// of a second: an open device keeps the system's sound thread busy, an idle
// program leaves it closed.
//
// The first opening of a device in a process takes tens of milliseconds
// more than the ones after it; WarmUp takes that time before a tone is due.
class Win32Sound final : public platform::Sound {
 public:
  // Beep where it sounds, otherwise the system's sound device.
  Win32Sound();
  // Always synthesised, through this device.
  explicit Win32Sound(WaveOutput& output);
  ~Win32Sound() override;
  Win32Sound(const Win32Sound&) = delete;
  Win32Sound& operator=(const Win32Sound&) = delete;

  // A non-positive duration sounds nothing; the frequency is brought within
  // the speaker's range.
  void Beep(int frequencyHz, int durationMs) override;
  void WarmUp() override;
  void Sleep(int milliseconds) override;

 private:
  class Device;

  // False when no device would play the tone.
  bool PlaySynthesised(int frequencyHz, int durationMs);
  void KeepForNextTone(std::unique_ptr<Device> device);
  std::unique_ptr<Device> TakeKeptDevice();
  static void CALLBACK CloseKeptDevice(HWND, UINT, UINT_PTR timer, DWORD);

  WaveOutput& output_;
  bool beepSounds_;
  std::unique_ptr<Device> kept_;
  UINT_PTR closeTimer_ = 0;
};

}  // namespace hm::win32
