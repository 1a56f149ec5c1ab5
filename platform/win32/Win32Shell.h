// The shell's "open" on Windows.
#pragma once

#include "platform/Services.h"

namespace hm::win32 {

class Win32Shell final : public platform::Shell {
 public:
  void Open(const std::wstring& document) override;
};

}  // namespace hm::win32
