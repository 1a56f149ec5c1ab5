// The notification area and the shell's "open" on Windows.
#pragma once

#include "platform/Services.h"

namespace hm::win32 {

class Win32Shell final : public platform::Shell {
 public:
  void AddNotifyIcon(const platform::NotifyIconData& data) override;
  void DeleteNotifyIcon(const platform::NotifyIconData& data) override;
  void Open(const std::wstring& document) override;
};

}  // namespace hm::win32
