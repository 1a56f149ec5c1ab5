// The profile (INI) file through the system's own functions.
#pragma once

#include "platform/SaveThroughCopy.h"
#include "platform/Services.h"

namespace hm::win32 {

// A save's steps on the disk.
class Win32SaveSteps : public platform::CopySteps {
 public:
  // The optional keeps a file that holds no bytes, an empty string, apart from a read that gave no
  // result.
  std::optional<std::string> ReadBytes(const std::wstring& path) override;
  bool WriteBytes(const std::wstring& path, const std::string& bytes) override;
  // Returns nothing, as does Remove, so the caller cannot learn from either call whether it
  // failed.
  void Flush(const std::wstring& path) override;
  bool Replace(const std::wstring& from, const std::wstring& to) override;
  void Remove(const std::wstring& path) override;
  bool IsLinked(const std::wstring& path) override;
  bool Overwrite(const std::wstring& path, const std::string& bytes) override;
  bool IsReadOnly(const std::wstring& path) override;
  // Takes raw bytes where ComparableValue takes wide text; both give a narrow string, so the two
  // results can be compared directly.
  std::string ComparableText(const std::string& bytes) override;
  std::string ComparableValue(const std::wstring& text) override;
};

// Has no fields of its own: the calls that touch a file are given its path each time.
class Win32Profile final : public platform::ProfileFile {
 public:
  platform::FileCheck Check(const std::wstring& path) override;
  std::wstring Read(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                    std::size_t bufferChars) override;
  bool HasSection(const std::wstring& path, const std::wstring& section) override;
  bool Write(const std::wstring& path, const std::wstring& section, const std::wstring& key,
             const std::wstring& value) override;
  // One result stands for the whole list, so false does not tell which key failed.
  bool WriteAll(const std::wstring& path, const std::vector<platform::ProfileKey>& keys) override;
  // Given no path, so it is asked about a value before any file is named.
  bool ReadsBackAsWritten(const std::wstring& value) const override;
};

}  // namespace hm::win32
