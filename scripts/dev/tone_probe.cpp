// Plays the tones named on the command line (HZ:MS ...) through Win32Sound
// and prints, for each, the system time (Unix seconds) at which Beep was
// called and returned, to compare with a recording of the sound device.
//
// Build after the Windows libraries:
//   x86_64-w64-mingw32-g++-posix -std=c++20 -static -I. -DUNICODE -D_UNICODE
//     -DWIN32_LEAN_AND_MEAN -DNOMINMAX scripts/dev/tone_probe.cpp
//     build/win/libhm_win32.a build/win/libhm_core.a -lwinmm -o build/win/tone_probe.exe
#include <chrono>
#include <cstdio>

#include "platform/win32/Win32Sound.h"

static double UnixSeconds() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(now).count();
}

int main(int argc, char** argv) {
  hm::win32::Win32Sound sound;
  for (int i = 1; i < argc; ++i) {
    int hz = 0, ms = 0;
    if (std::sscanf(argv[i], "%d:%d", &hz, &ms) != 2) continue;
    const double called = UnixSeconds();
    sound.Beep(hz, ms);
    const double returned = UnixSeconds();
    std::printf("%d Hz %d ms: called %.4f returned %.4f (%.1f ms)\n", hz, ms, called, returned,
                (returned - called) * 1000);
  }
  return 0;
}
