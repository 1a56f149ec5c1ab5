// The profile (INI) file through the system's own functions.
#pragma once

#include "platform/Services.h"

namespace hm::win32 {

// Read and Write handle one key each; WriteAll hands a set of keys, with this object, to
// platform::SaveThroughCopy.
class Win32Profile final : public platform::ProfileFile {
 public:
  // Returns at most bufferChars - 1 characters, one place being the terminator's; 0 gives an empty
  // string.
  std::wstring Read(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                    std::size_t bufferChars) override;
  bool Write(const std::wstring& path, const std::wstring& section, const std::wstring& key,
             const std::wstring& value) override;
  bool WriteAll(const std::wstring& path, const std::vector<platform::ProfileKey>& keys) override;
  bool ReadsBackAsWritten(const std::wstring& value) const override;
};

}  // namespace hm::win32
