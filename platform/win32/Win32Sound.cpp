#include "platform/win32/Win32Sound.h"

#include <windows.h>
// After <windows.h>, which it builds on.
#include <mmsystem.h>

#include <cstdint>
#include <vector>

#include "platform/ToneSynth.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

// How long past a tone's own length to wait for the device to report it
// played before giving it up.
constexpr ULONGLONG kDeviceGraceMs = 2000;

// Silence played before the tone. A stream that has just started may lose
// its first milliseconds (Wine's, on PulseAudio, loses up to about 2 ms):
// the silence takes the loss instead of the tone's fade-in, which would
// otherwise start with a click.
constexpr int kSilentLeadMs = 10;

// Wine's Beep returns at once without a sound; its ntdll tells it apart.
bool RunningUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool Succeeded(MMRESULT result, const wchar_t* call) {
  if (result == MMSYSERR_NOERROR) return true;
  TraceResult(call, result);
  return false;
}

// The wave mapper opened for 16-bit mono PCM; it sets the event whenever it
// is done with a buffer.
class WaveOutDevice {
 public:
  WaveOutDevice(int sampleRate, HANDLE bufferDone) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = sizeof(std::int16_t);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    if (!Succeeded(waveOutOpen(&device_, WAVE_MAPPER, &format,
                               reinterpret_cast<DWORD_PTR>(bufferDone), 0, CALLBACK_EVENT),
                   L"waveOutOpen"))
      device_ = nullptr;
  }
  ~WaveOutDevice() {
    if (device_) waveOutClose(device_);
  }
  WaveOutDevice(const WaveOutDevice&) = delete;
  WaveOutDevice& operator=(const WaveOutDevice&) = delete;

  explicit operator bool() const { return device_ != nullptr; }

  // Plays the samples and waits until the device has played them all.
  // False when the device would not take them.
  bool PlayToEnd(std::vector<std::int16_t>& samples, HANDLE bufferDone, int durationMs) {
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(samples.data());
    header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof(std::int16_t));
    if (!Succeeded(waveOutPrepareHeader(device_, &header, sizeof header), L"waveOutPrepareHeader"))
      return false;
    const bool queued = Succeeded(waveOutWrite(device_, &header, sizeof header), L"waveOutWrite");
    if (queued) WaitUntilDone(header, bufferDone, durationMs);
    // A device that never reported the buffer done gives it back on reset.
    if (!(header.dwFlags & WHDR_DONE)) waveOutReset(device_);
    waveOutUnprepareHeader(device_, &header, sizeof header);
    return queued;
  }

 private:
  static void WaitUntilDone(const WAVEHDR& header, HANDLE bufferDone, int durationMs) {
    const ULONGLONG deadline =
        GetTickCount64() + static_cast<ULONGLONG>(durationMs) + kDeviceGraceMs;
    // The device sets WHDR_DONE before it signals; the event also fires on
    // opening, so the flag decides.
    while (!(header.dwFlags & WHDR_DONE)) {
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline) return;
      WaitForSingleObject(bufferDone, static_cast<DWORD>(deadline - now));
    }
  }

  HWAVEOUT device_ = nullptr;
};

// Plays the tone through the first sample rate the device opens. False
// when none opens.
bool PlaySynthesised(int frequencyHz, int durationMs) {
  const KernelHandle bufferDone(
      TraceIfFailed(CreateEventW(nullptr, FALSE, FALSE, nullptr), L"CreateEventW"));
  if (!bufferDone) return false;
  for (int rate : platform::ToneSampleRates(frequencyHz)) {
    WaveOutDevice device(rate, bufferDone.get());
    if (!device) continue;
    std::vector<std::int16_t> samples(platform::ToneSampleCount(kSilentLeadMs, rate));
    const std::vector<std::int16_t> tone = platform::ToneSamples(frequencyHz, durationMs, rate);
    samples.insert(samples.end(), tone.begin(), tone.end());
    return device.PlayToEnd(samples, bufferDone.get(), kSilentLeadMs + durationMs);
  }
  return false;
}

}  // namespace

Win32Sound::Win32Sound() : beepSounds_(!RunningUnderWine()) {}

void Win32Sound::Beep(int frequencyHz, int durationMs) {
  if (durationMs <= 0) return;
  const int hz = platform::ClampToneFrequency(frequencyHz);
  if (beepSounds_ &&
      TraceIfFailed(::Beep(static_cast<DWORD>(hz), static_cast<DWORD>(durationMs)), L"Beep"))
    return;
  // Without a device the tone still takes its time, so that the program
  // keeps its rhythm.
  if (!PlaySynthesised(hz, durationMs)) ::Sleep(static_cast<DWORD>(durationMs));
}

void Win32Sound::Sleep(int milliseconds) {
  ::Sleep(static_cast<DWORD>(milliseconds > 0 ? milliseconds : 0));
}

}  // namespace hm::win32
