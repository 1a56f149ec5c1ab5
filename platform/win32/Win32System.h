// The process and its surroundings on Windows.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "platform/Services.h"
#include "platform/win32/Handles.h"

namespace hm::win32 {

class Win32System final : public platform::System {
 public:
  // `instanceName` names the mutex that a second start finds.
  explicit Win32System(std::wstring instanceName) : instanceName_(std::move(instanceName)) {}

  std::wstring ProgramDirectory() const override;
  // Holds a mutex named in the session's namespace for as long as the
  // program runs; a second instance finds it taken and holds nothing.
  bool AnotherInstanceRunning() override;
  void EndNow() override;
  std::wstring ThousandsSeparator() const override;
  std::wstring DecimalSeparator() const override;

 private:
  std::wstring instanceName_;
  KernelHandle instanceMutex_;
};

}  // namespace hm::win32
