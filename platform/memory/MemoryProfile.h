// A profile (INI) file reader and writer of our own, on files held in
// memory, with the contract of the system's profile functions.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace hm::memory {

class MemoryProfile final : public platform::ProfileFile {
 public:
  std::wstring Read(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                    std::size_t bufferChars) override;
  bool Write(const std::wstring& path, const std::wstring& section, const std::wstring& key,
             const std::wstring& value) override;

  // The files by full path, as bytes; lines end with CR LF when written here.
  std::map<std::wstring, std::string> files;
  // Paths that cannot be written.
  std::set<std::wstring> readOnly;
  // Every write in the order made: section, key, value.
  struct Written {
    std::wstring section, key, value;
  };
  std::vector<Written> writes;
};

}  // namespace hm::memory
