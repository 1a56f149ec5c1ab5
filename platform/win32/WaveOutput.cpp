/*
 * Passes each call straight to the system's waveOut functions and returns their MMRESULT
 * unchanged, so callers keep the device handle and check for failures themselves.
 */
#include "platform/win32/WaveOutput.h"

namespace hm::win32 {

namespace {

class SystemOutput final : public WaveOutput {
 public:
  MMRESULT Open(HWAVEOUT* device, const WAVEFORMATEX& format, HANDLE bufferDone) override {
    // CALLBACK_EVENT makes the system take the callback argument as an event handle, hence the
    // cast.
    return waveOutOpen(device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone), 0,
                       CALLBACK_EVENT);
  }
  MMRESULT Prepare(HWAVEOUT device, WAVEHDR& header) override {
    return waveOutPrepareHeader(device, &header, sizeof header);
  }
  MMRESULT Write(HWAVEOUT device, WAVEHDR& header) override {
    return waveOutWrite(device, &header, sizeof header);
  }
  MMRESULT Unprepare(HWAVEOUT device, WAVEHDR& header) override {
    return waveOutUnprepareHeader(device, &header, sizeof header);
  }
  MMRESULT Reset(HWAVEOUT device) override { return waveOutReset(device); }
  MMRESULT Close(HWAVEOUT device) override { return waveOutClose(device); }
};

}  // namespace

WaveOutput& SystemWaveOutput() {
  // Made on the first call and shared afterwards; it has no fields, so nothing carries over
  // between devices.
  static SystemOutput output;
  return output;
}

}  // namespace hm::win32
