// Tones through the real sound device (synthesised under Wine): each call
// holds the program for the tone's length, as the tone cycle and the spray
// burst rely on; a synthesised tone's last 15 ms are still playing when it
// returns. And through a device of the test's own, what the synthesised tone
// hands to the device, and when it opens, resets and closes it.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Win32Sound.h"

namespace {

// Bytes this thread has allocated since it last set the count to zero: the
// samples a tone is made into are allocated before they are handed over.
thread_local std::size_t allocatedByThisThread = 0;

}  // namespace

// The program's heap, with what this thread takes from it counted. The
// runtime's array and nothrow forms of new and delete come down to these.
void* operator new(std::size_t size) {
  allocatedByThisThread += size;
  if (void* memory = HeapAlloc(GetProcessHeap(), 0, size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  if (memory) HeapFree(GetProcessHeap(), 0, memory);
}
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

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

// A sound device of the test's own in place of the system's: it plays the
// buffers handed to it in order, each for its length, on a thread of its own,
// and records what it was given and when it was opened, reset and closed. By
// default it plays four times slower than its rate says, so that a busy
// machine does not let it run dry between tones that follow one another at
// once.
class RecordingDevice final : public WaveOutput {
 public:
  struct Buffer {
    int tone;                    // as numbered by NextTone
    std::size_t samples;         // its length
    std::size_t leadingSilence;  // samples of silence before the first sound
    bool ranDry;                 // nothing was left to play when it came
    // Bytes the thread that handed it over had allocated since NextTone.
    std::size_t allocatedBefore;
  };

  // Plays each buffer for slowdown times its length.
  explicit RecordingDevice(double slowdown = 4)
      : slowdown_(slowdown), player_([this] { Play(); }) {}
  ~RecordingDevice() {
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
    }
    changed_.notify_all();
    player_.join();
  }
  RecordingDevice(const RecordingDevice&) = delete;
  RecordingDevice& operator=(const RecordingDevice&) = delete;

  // The buffers written from now on belong to the next tone, played on this
  // thread.
  void NextTone() {
    ++tone_;
    allocatedByThisThread = 0;
  }

  MMRESULT Open(HWAVEOUT* device, const WAVEFORMATEX& format, HANDLE bufferDone) override {
    const std::lock_guard lock(mutex_);
    if (open_) return MMSYSERR_ALLOCATED;
    open_ = true;
    rate_ = static_cast<int>(format.nSamplesPerSec);
    done_ = bufferDone;
    *device = reinterpret_cast<HWAVEOUT>(this);
    log_.push_back("open " + std::to_string(rate_));
    SetEvent(done_);
    return MMSYSERR_NOERROR;
  }
  MMRESULT Prepare(HWAVEOUT, WAVEHDR& header) override {
    header.dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  MMRESULT Write(HWAVEOUT, WAVEHDR& header) override {
    {
      const std::lock_guard lock(mutex_);
      if (!open_ || !(header.dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
      const auto* samples = reinterpret_cast<const std::int16_t*>(header.lpData);
      const std::size_t count = header.dwBufferLength / sizeof(std::int16_t);
      std::size_t silent = 0;
      while (silent < count && samples[silent] == 0) ++silent;
      buffers_.push_back({tone_, count, silent, queue_.empty(), allocatedByThisThread});
      header.dwFlags = (header.dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
      queue_.push_back(&header);
    }
    changed_.notify_all();
    return MMSYSERR_NOERROR;
  }
  MMRESULT Unprepare(HWAVEOUT, WAVEHDR& header) override {
    const std::lock_guard lock(mutex_);
    if (header.dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    header.dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }
  MMRESULT Reset(HWAVEOUT) override {
    {
      const std::lock_guard lock(mutex_);
      log_.push_back("reset");
      cut_ += static_cast<int>(queue_.size());
      for (WAVEHDR* header : queue_) GiveBack(*header);
      queue_.clear();
      ++resets_;
    }
    changed_.notify_all();
    return MMSYSERR_NOERROR;
  }
  MMRESULT Close(HWAVEOUT) override {
    const std::lock_guard lock(mutex_);
    if (!queue_.empty()) return WAVERR_STILLPLAYING;
    open_ = false;
    log_.push_back("close");
    SetEvent(done_);
    return MMSYSERR_NOERROR;
  }

  // "open RATE", "reset", "close", in order.
  std::vector<std::string> Log() const {
    const std::lock_guard lock(mutex_);
    return log_;
  }
  std::vector<Buffer> Buffers() const {
    const std::lock_guard lock(mutex_);
    return buffers_;
  }
  // Buffers given back by a reset before they had played to their end.
  int Cut() const {
    const std::lock_guard lock(mutex_);
    return cut_;
  }
  bool IsOpen() const {
    const std::lock_guard lock(mutex_);
    return open_;
  }

 private:
  void GiveBack(WAVEHDR& header) {
    header.dwFlags = (header.dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    SetEvent(done_);
  }

  void Play() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return ending_ || !queue_.empty(); });
      if (ending_) return;
      WAVEHDR* playing = queue_.front();
      const int resetsBefore = resets_;
      const double samples = static_cast<double>(playing->dwBufferLength) / sizeof(std::int16_t);
      const auto length =
          std::chrono::microseconds(static_cast<long long>(1e6 * slowdown_ * samples / rate_));
      // Until the buffer has played, unless a reset gives it back first.
      if (changed_.wait_for(lock, length, [&] { return ending_ || resets_ != resetsBefore; }))
        continue;
      queue_.pop_front();
      GiveBack(*playing);
    }
  }

  const double slowdown_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false, ending_ = false;
  int rate_ = 0, tone_ = 0, cut_ = 0, resets_ = 0;
  HANDLE done_ = nullptr;
  std::deque<WAVEHDR*> queue_;
  std::vector<Buffer> buffers_;
  std::vector<std::string> log_;
  std::thread player_;  // last: it starts on the members above
};

// Whether a tone's first buffer begins with the silent lead: more silence
// than a millisecond at 96 kHz, which a tone's own fade-in never starts with.
bool StartsWithSilentLead(const RecordingDevice::Buffer& first) {
  return first.leadingSilence > 96;
}

// The first buffer of each tone, by tone number.
std::map<int, RecordingDevice::Buffer> FirstBuffers(const RecordingDevice& device) {
  std::map<int, RecordingDevice::Buffer> first;
  for (const auto& buffer : device.Buffers()) first.emplace(buffer.tone, buffer);
  return first;
}

// The thread's message loop, which runs the timer that closes a kept device,
// until the condition holds (for at most 10 s).
template <typename Condition>
bool RunMessagesUntil(Condition done) {
  const auto start = Clock::now();
  while (!done() && ElapsedMs(start) < 10000) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return done();
}

// A long tone starts at once: its first buffer holds the silent lead and a
// few tens of milliseconds more, and is handed to the device before the rest
// of the tone is made, which would take a slow PC a noticeable time. The
// device plays a hundred times faster than real time, so that ten seconds of
// tone take a tenth of one.
TEST(Win32SoundTest, ALongToneIsHandedOverFromItsHeadBeforeTheRestIsMade) {
  struct Case {
    int hz, ms, rate;
  } cases[] = {{6000, 10000, 48000}, {25000, 10000, 96000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz for " + std::to_string(c.ms) + " ms");
    RecordingDevice device(0.01);
    Win32Sound sound(device);
    device.NextTone();
    sound.Beep(c.hz, c.ms);
    ASSERT_EQ(device.Log().front(), "open " + std::to_string(c.rate));
    const std::size_t wholeTone = static_cast<std::size_t>(c.rate) * c.ms / 1000;
    const std::size_t tenthOfASecond = static_cast<std::size_t>(c.rate) / 10;

    const auto buffers = device.Buffers();
    ASSERT_GE(buffers.size(), 2u) << "the tone was handed over in one buffer";
    const RecordingDevice::Buffer& first = buffers.front();
    EXPECT_TRUE(StartsWithSilentLead(first));
    EXPECT_LT(first.samples, tenthOfASecond) << "more than the head in the first buffer";
    EXPECT_LT(first.allocatedBefore, wholeTone * sizeof(std::int16_t) / 10)
        << "the tone was made before its head was handed over";
    std::size_t handedOver = 0;
    for (const auto& buffer : buffers) handedOver += buffer.samples;
    EXPECT_GE(handedOver, wholeTone) << "part of the tone was never handed over";
    EXPECT_LT(handedOver, wholeTone + tenthOfASecond) << "part of the tone was handed over twice";
  }
}

// Tones that follow one another at once share the device, and each is queued
// behind the one before while that still plays: the silent lead, which takes
// what a stream that starts anew loses, comes only where the device had run
// dry. A tone whose rate the device cannot play takes another device, and
// the one before is closed only once its tone has played to its end.
TEST(Win32SoundTest, BackToBackTonesKeepTheDevicePlayingAndNoEndIsCut) {
  struct Case {
    const char* what;
    std::vector<int> hz;
    std::vector<bool> newDevice;   // by tone
    std::vector<std::string> log;  // while the tones play
  } cases[] = {
      {"one rate", {6000, 7000, 8000}, {true, false, false}, {"open 48000"}},
      {"a higher rate in between",
       {6000, 25000, 7000},
       {true, true, false},  // the faster device carries the last tone too
       {"open 48000", "close", "open 96000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDevice device;
    {
      Win32Sound sound(device);
      for (int hz : c.hz) {
        device.NextTone();
        sound.Beep(hz, 200);
      }
      EXPECT_EQ(device.Log(), c.log);
    }  // the program ends: the kept device is closed
    EXPECT_EQ(device.Log().back(), "close");
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.Cut(), 0) << "a tone's end was cut off";

    const auto first = FirstBuffers(device);
    ASSERT_EQ(first.size(), c.hz.size());
    for (const auto& [tone, buffer] : first) {
      SCOPED_TRACE("tone " + std::to_string(tone));
      EXPECT_EQ(buffer.ranDry, c.newDevice[tone - 1]) << "the device ran dry between the tones";
      EXPECT_EQ(StartsWithSilentLead(buffer), buffer.ranDry)
          << "the silent lead belongs where the device had run dry, and only there";
    }
  }
}

// A device kept for a tone that does not come is closed, really, once the
// message loop runs: the next tone opens it again and starts with the lead.
// The warm-up opens and closes it once and plays nothing.
TEST(Win32SoundTest, AnIdleDeviceIsClosedAndTheNextToneOpensItAgain) {
  RecordingDevice device;
  Win32Sound sound(device);
  sound.WarmUp();
  EXPECT_EQ(device.Log(), (std::vector<std::string>{"open 48000", "close"}));
  EXPECT_TRUE(device.Buffers().empty());

  device.NextTone();
  sound.Beep(6000, 200);
  ASSERT_TRUE(device.IsOpen()) << "kept for a tone that may follow";
  ASSERT_TRUE(RunMessagesUntil([&] { return !device.IsOpen(); })) << "the idle device stayed open";
  device.NextTone();
  sound.Beep(7000, 200);

  EXPECT_EQ(device.Log(),
            (std::vector<std::string>{"open 48000", "close", "open 48000", "close", "open 48000"}));
  EXPECT_EQ(device.Cut(), 0) << "the idle close cut the tone's end";
  const auto first = FirstBuffers(device);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(first.at(2).ranDry);
  EXPECT_TRUE(StartsWithSilentLead(first.at(2)));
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
