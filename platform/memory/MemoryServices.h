// In-memory system calls for tests: they record what the user would hear and
// see, and let a test set the surroundings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace hm::memory {

class MemorySound final : public platform::Sound {
 public:
  struct Tone {
    int frequencyHz, durationMs;
  };
  void Beep(int frequencyHz, int durationMs) override;
  void WarmUp() override;
  void Sleep(int milliseconds) override { pauses.push_back(milliseconds); }

  std::vector<Tone> tones;
  std::vector<int> pauses;
  int warmUps = 0;
  std::function<void()> onWarmUp;
  // Runs while a tone sounds (the thread is blocked in the real program).
  std::function<void(const Tone&)> onTone;
};

class MemoryShell final : public platform::Shell {
 public:
  void Open(const std::wstring& document) override { opened.push_back(document); }

  std::vector<std::wstring> opened;
};

class MemorySystem final : public platform::System {
 public:
  std::wstring ProgramDirectory() const override { return programDirectory; }
  bool AnotherInstanceRunning() override { return anotherInstance; }
  void EndNow() override { ++endCount; }
  std::wstring ThousandsSeparator() const override { return thousandsSeparator; }
  std::wstring DecimalSeparator() const override { return decimalSeparator; }

  std::wstring programDirectory = L"C:\\Program Files\\Haminagi";
  bool anotherInstance = false;
  int endCount = 0;
  std::wstring thousandsSeparator = L",";
  std::wstring decimalSeparator = L".";
};

}  // namespace hm::memory
