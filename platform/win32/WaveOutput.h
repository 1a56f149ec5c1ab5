// The sound device calls of the synthesised tone, behind one interface: the
// system's wave mapper in the program, a device of a test's own in a test
// that checks what is handed to the device and when it is opened and closed.
#pragma once

#include <windows.h>

// After <windows.h>, which it builds on.
#include <mmsystem.h>

namespace hm::win32 {

// The waveOut functions of the same names, on one device.
class WaveOutput {
 public:
  // Opens the wave mapper for the format; the device sets bufferDone
  // whenever it is done with a buffer, and on opening and closing.
  virtual MMRESULT Open(HWAVEOUT* device, const WAVEFORMATEX& format, HANDLE bufferDone) = 0;
  virtual MMRESULT Prepare(HWAVEOUT device, WAVEHDR& header) = 0;
  virtual MMRESULT Write(HWAVEOUT device, WAVEHDR& header) = 0;
  virtual MMRESULT Unprepare(HWAVEOUT device, WAVEHDR& header) = 0;
  // Stops the device and gives back every buffer, done, at once.
  virtual MMRESULT Reset(HWAVEOUT device) = 0;
  // Fails while a buffer is still queued.
  virtual MMRESULT Close(HWAVEOUT device) = 0;

 protected:
  ~WaveOutput() = default;
};

// The system's wave mapper.
WaveOutput& SystemWaveOutput();

}  // namespace hm::win32
