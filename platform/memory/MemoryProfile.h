// A profile (INI) file reader and writer of our own, on files held in
// memory, with the contract of the system's profile functions.
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace hm::memory {

class MemoryProfile final : public platform::ProfileFile {
 public:
  platform::FileCheck Check(const std::wstring& path) override;
  std::wstring Read(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                    std::size_t bufferChars) override;
  bool HasSection(const std::wstring& path, const std::wstring& section) override;
  bool Write(const std::wstring& path, const std::wstring& section, const std::wstring& key,
             const std::wstring& value) override;
  bool WriteAll(const std::wstring& path, const std::vector<platform::ProfileKey>& keys) override;
  // Its files hold ASCII; any other character is written as "?".
  bool ReadsBackAsWritten(const std::wstring& value) const override;

  // The files by full path, as bytes; lines end with CR LF when written here.
  std::map<std::wstring, std::string> files;
  // Paths that cannot be written, nor replaced.
  std::set<std::wstring> readOnly;
  // Paths that are there but cannot be read, as a file another program holds
  // without sharing: every read finds no keys, and a save cannot begin.
  std::set<std::wstring> unreadable;
  // The most bytes a file can hold, as on a nearly full disk: the rest of a
  // longer file is lost, and the profile writer still reports success, as
  // Wine's does.
  std::size_t fileRoom = std::numeric_limits<std::size_t>::max();
  // Every key handed to the profile writer in the order given: section, key,
  // value.
  struct Written {
    std::wstring section, key, value;
  };
  std::vector<Written> writes;
};

}  // namespace hm::memory
