#include "platform/win32/Win32Sound.h"

// After <windows.h>, which it builds on.
#include <mmsystem.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/ToneSynth.h"
#include "platform/win32/Handles.h"
#include "platform/win32/ToneWait.h"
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

// How long the device stays open for a tone that follows.
constexpr UINT kKeepOpenMs = 100;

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

// The sounds whose device a close timer is waiting on, by timer: the timer
// calls back with nothing but its number.
std::map<UINT_PTR, Win32Sound*>& ClosingTimers() {
  static std::map<UINT_PTR, Win32Sound*> timers;
  return timers;
}

}  // namespace

// The wave mapper opened for 16-bit mono PCM at one sample rate; it sets its
// event whenever it is done with a buffer.
class Win32Sound::Device {
 public:
  enum class Played { Refused, NotReported, ToTheEnd };

  explicit Device(int sampleRate)
      : rate_(sampleRate),
        bufferDone_(TraceIfFailed(CreateEventW(nullptr, FALSE, FALSE, nullptr), L"CreateEventW")) {
    if (!bufferDone_) return;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = sizeof(std::int16_t);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    if (!Succeeded(waveOutOpen(&device_, WAVE_MAPPER, &format,
                               reinterpret_cast<DWORD_PTR>(bufferDone_.get()), 0, CALLBACK_EVENT),
                   L"waveOutOpen"))
      device_ = nullptr;
  }
  ~Device() {
    if (device_) waveOutClose(device_);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool IsOpen() const { return device_ != nullptr; }
  int rate() const { return rate_; }

  // Plays the samples and waits until the device has played them all.
  Played PlayToEnd(std::vector<std::int16_t>& samples, int durationMs) {
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(samples.data());
    header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof(std::int16_t));
    if (!Succeeded(waveOutPrepareHeader(device_, &header, sizeof header), L"waveOutPrepareHeader"))
      return Played::Refused;
    const bool queued = Succeeded(waveOutWrite(device_, &header, sizeof header), L"waveOutWrite");
    if (queued) WaitUntilDone(header, durationMs);
    const bool done = (header.dwFlags & WHDR_DONE) != 0;
    // A device that never reported the buffer done gives it back on reset.
    if (!done) waveOutReset(device_);
    waveOutUnprepareHeader(device_, &header, sizeof header);
    if (!queued) return Played::Refused;
    return done ? Played::ToTheEnd : Played::NotReported;
  }

 private:
  void WaitUntilDone(const WAVEHDR& header, int durationMs) const {
    const ULONGLONG deadline =
        GetTickCount64() + static_cast<ULONGLONG>(durationMs) + kDeviceGraceMs;
    // The device sets WHDR_DONE before it signals; the event also fires on
    // opening and may still be set by the buffer before, so the flag decides.
    while (!(header.dwFlags & WHDR_DONE)) {
      if (!WaitAnsweringSentMessages(bufferDone_.get(), deadline)) return;
    }
  }

  int rate_;
  KernelHandle bufferDone_;
  HWAVEOUT device_ = nullptr;
};

Win32Sound::Win32Sound() : beepSounds_(!RunningUnderWine()) {}

Win32Sound::~Win32Sound() { TakeKeptDevice(); }

void Win32Sound::Beep(int frequencyHz, int durationMs) {
  if (durationMs <= 0) return;
  const int hz = platform::ClampToneFrequency(frequencyHz);
  if (beepSounds_ &&
      TraceIfFailed(::Beep(static_cast<DWORD>(hz), static_cast<DWORD>(durationMs)), L"Beep"))
    return;
  // Without a device the tone still takes its time, so that the program
  // keeps its rhythm.
  if (!PlaySynthesised(hz, durationMs))
    WaitAnsweringSentMessages(nullptr, GetTickCount64() + static_cast<ULONGLONG>(durationMs));
}

void Win32Sound::Sleep(int milliseconds) {
  ::Sleep(static_cast<DWORD>(milliseconds > 0 ? milliseconds : 0));
}

// The kept device plays the tone when its rate carries it; otherwise the
// first rate that opens does, the lowest first.
bool Win32Sound::PlaySynthesised(int frequencyHz, int durationMs) {
  const std::vector<int> rates = platform::ToneSampleRates(frequencyHz);
  std::unique_ptr<Device> device = TakeKeptDevice();
  if (device && std::find(rates.begin(), rates.end(), device->rate()) == rates.end())
    device.reset();
  for (auto rate = rates.begin(); !device && rate != rates.end(); ++rate) {
    device = std::make_unique<Device>(*rate);
    if (!device->IsOpen()) device.reset();
  }
  if (!device) return false;

  std::vector<std::int16_t> samples(platform::ToneSampleCount(kSilentLeadMs, device->rate()));
  const std::vector<std::int16_t> tone =
      platform::ToneSamples(frequencyHz, durationMs, device->rate());
  samples.insert(samples.end(), tone.begin(), tone.end());
  const Device::Played played = device->PlayToEnd(samples, kSilentLeadMs + durationMs);
  // Only a device that reported its buffer played is worth keeping.
  if (played == Device::Played::ToTheEnd) KeepForNextTone(std::move(device));
  return played != Device::Played::Refused;
}

void Win32Sound::KeepForNextTone(std::unique_ptr<Device> device) {
  closeTimer_ = SetTimer(nullptr, 0, kKeepOpenMs, &Win32Sound::CloseKeptDevice);
  if (!closeTimer_) {
    TraceLastError(L"SetTimer");
    return;  // closed now, as nothing would close it later
  }
  ClosingTimers()[closeTimer_] = this;
  kept_ = std::move(device);
}

std::unique_ptr<Win32Sound::Device> Win32Sound::TakeKeptDevice() {
  if (closeTimer_) {
    KillTimer(nullptr, closeTimer_);
    ClosingTimers().erase(closeTimer_);
    closeTimer_ = 0;
  }
  return std::move(kept_);
}

void CALLBACK Win32Sound::CloseKeptDevice(HWND, UINT, UINT_PTR timer, DWORD) {
  // A timer already killed may still have left its message in the queue.
  const auto found = ClosingTimers().find(timer);
  if (found == ClosingTimers().end()) {
    KillTimer(nullptr, timer);
    return;
  }
  found->second->TakeKeptDevice();  // and drops it, which closes it
}

}  // namespace hm::win32
