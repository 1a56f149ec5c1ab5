#include "platform/win32/Win32Sound.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/ToneSynth.h"
#include "platform/win32/Handles.h"
#include "platform/win32/ToneWait.h"
#include "platform/win32/Trace.h"
#include "platform/win32/WaveOutput.h"

namespace hm::win32 {

namespace {

// How long past a tone's own length to wait for the device to report it
// played before giving it up.
constexpr ULONGLONG kDeviceGraceMs = 2000;

// Silence played before a tone unless the tone before is still playing. A
// stream that has just started, or run dry and started again, may lose its
// first milliseconds (Wine's, on PulseAudio, loses up to about 2 ms): the
// silence takes the loss instead of the tone's fade-in, which would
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

  Device(WaveOutput& output, int sampleRate)
      : output_(output),
        rate_(sampleRate),
        bufferDone_(TraceIfFailed(CreateEventW(nullptr, FALSE, FALSE, nullptr), L"CreateEventW")) {
    if (!bufferDone_) return;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = sizeof(std::int16_t);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    if (!Succeeded(output_.Open(&device_, format, bufferDone_.get()), L"waveOutOpen"))
      device_ = nullptr;
  }
  ~Device() {
    // The last tone's end plays out rather than being cut off with a click,
    // and is given back: a device with a buffer queued does not close.
    if (EndStillPlaying()) WaitUntilDone(*end_, platform::kToneEndMs);
    end_.reset();
    if (device_) output_.Close(device_);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool IsOpen() const { return device_ != nullptr; }
  int rate() const { return rate_; }

  // Plays a tone of sampleCount samples made by write(first, out), after
  // leadCount samples of silence, in the pieces of platform::TonePieces: each
  // is handed to the device as soon as it is made, the head before the rest
  // is made. Waits until all but the end have played, and leaves the end
  // playing, so that a tone which follows at once is queued behind it before
  // the device runs dry.
  template <typename Write>
  Played Play(std::size_t leadCount, std::size_t sampleCount, int durationMs, Write write) {
    std::vector<std::unique_ptr<QueuedBuffer>> pieces;
    for (const platform::TonePiece& piece : platform::TonePieces(sampleCount, rate_)) {
      const std::size_t lead = pieces.empty() ? leadCount : 0;
      std::vector<std::int16_t> samples(lead + piece.count);
      write(piece.first, std::span(samples).subspan(lead));
      pieces.push_back(std::make_unique<QueuedBuffer>(output_, device_, std::move(samples)));
      if (!pieces.back()->queued())
        return pieces.size() == 1 ? Played::Refused : Played::NotReported;
    }
    if (pieces.empty()) return Played::ToTheEnd;
    const bool endLeftPlaying = pieces.size() > 1;
    const QueuedBuffer& waited = *pieces[pieces.size() - (endLeftPlaying ? 2 : 1)];
    WaitUntilDone(waited, durationMs);
    if (!waited.done()) return Played::NotReported;
    // The tone before has played to its end by now; this one's end is kept
    // until it has too.
    if (endLeftPlaying) end_ = std::move(pieces.back());
    return Played::ToTheEnd;
  }

  // Whether the end of the last tone is still playing, and so the device's
  // stream still runs.
  bool EndStillPlaying() const { return end_ && !end_->done(); }

 private:
  // Samples handed to the device, prepared and written when made. When it
  // goes, the device gives them back (by a reset if it never reported them
  // played) and they are unprepared.
  class QueuedBuffer {
   public:
    QueuedBuffer(WaveOutput& output, HWAVEOUT device, std::vector<std::int16_t> samples)
        : output_(output), device_(device), samples_(std::move(samples)) {
      header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
      header_.dwBufferLength = static_cast<DWORD>(samples_.size() * sizeof(std::int16_t));
      prepared_ = Succeeded(output_.Prepare(device_, header_), L"waveOutPrepareHeader");
      queued_ = prepared_ && Succeeded(output_.Write(device_, header_), L"waveOutWrite");
    }
    ~QueuedBuffer() {
      if (!prepared_) return;
      if (queued_ && !done()) output_.Reset(device_);
      output_.Unprepare(device_, header_);
    }
    QueuedBuffer(const QueuedBuffer&) = delete;
    QueuedBuffer& operator=(const QueuedBuffer&) = delete;

    bool queued() const { return queued_; }
    bool done() const { return (header_.dwFlags & WHDR_DONE) != 0; }

   private:
    WaveOutput& output_;
    HWAVEOUT device_;
    std::vector<std::int16_t> samples_;
    WAVEHDR header_{};
    bool prepared_ = false;
    bool queued_ = false;
  };

  void WaitUntilDone(const QueuedBuffer& buffer, int durationMs) const {
    const ULONGLONG deadline =
        GetTickCount64() + static_cast<ULONGLONG>(durationMs) + kDeviceGraceMs;
    // The device sets WHDR_DONE before it signals; the event also fires on
    // opening and may still be set by a buffer before, so the flag decides.
    while (!buffer.done()) {
      if (!WaitAnsweringSentMessages(bufferDone_.get(), deadline)) return;
    }
  }

  WaveOutput& output_;
  int rate_;
  KernelHandle bufferDone_;
  HWAVEOUT device_ = nullptr;
  std::unique_ptr<QueuedBuffer> end_;
};

Win32Sound::Win32Sound() : output_(SystemWaveOutput()), beepSounds_(!RunningUnderWine()) {}

Win32Sound::Win32Sound(WaveOutput& output) : output_(output), beepSounds_(false) {}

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

// A device is opened and closed again at once: the opening after that is
// quick, and a closed device costs nothing meanwhile.
void Win32Sound::WarmUp() {
  if (beepSounds_ || kept_) return;
  const Device device(output_, platform::ToneSampleRates(platform::kToneLowestHz).front());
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
  const int leadMs = device && device->EndStillPlaying() ? 0 : kSilentLeadMs;
  for (auto rate = rates.begin(); !device && rate != rates.end(); ++rate) {
    device = std::make_unique<Device>(output_, *rate);
    if (!device->IsOpen()) device.reset();
  }
  if (!device) return false;

  const int rate = device->rate();
  const Device::Played played = device->Play(
      platform::ToneSampleCount(leadMs, rate), platform::ToneSampleCount(durationMs, rate),
      leadMs + durationMs, [&](std::size_t first, std::span<std::int16_t> out) {
        platform::WriteToneSamples(frequencyHz, durationMs, rate, first, out);
      });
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
