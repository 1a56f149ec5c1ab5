// A save of several keys that either reaches the file whole or leaves it as
// it was: the file is copied beside itself, the keys are written into the
// copy with the system's profile writer, the copy is read back from the disk
// and checked, and only then does it take the file's place in one step.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace hm::platform {

// Where a save's copy lives: beside the file, so that replacing the file is
// one rename on one volume.
inline std::wstring SaveCopyPath(const std::wstring& path) { return path + L".new"; }

// The file operations of one system that a save is made of; the keys are
// written by the profile file itself.
class CopySteps {
 public:
  virtual ~CopySteps() = default;
  // The bytes on disk: empty when there is no file, nothing when it cannot be
  // read.
  virtual std::optional<std::string> ReadBytes(const std::wstring& path) = 0;
  // Creates or overwrites the file; false unless every byte reached the disk.
  virtual bool WriteBytes(const std::wstring& path, const std::string& bytes) = 0;
  // Hands to the disk what the profile writer may still hold of the file.
  virtual void Flush(const std::wstring& path) = 0;
  // Puts `from` in the place of `to` in one step.
  virtual bool Replace(const std::wstring& from, const std::wstring& to) = 0;
  virtual void Remove(const std::wstring& path) = 0;
  // A file's text and a value in the one narrow form in which the profile
  // writer's values can be compared.
  virtual std::string ComparableText(const std::string& bytes) = 0;
  virtual std::string ComparableValue(const std::wstring& text) = 0;
};

bool SaveThroughCopy(ProfileFile& profile, CopySteps& steps, const std::wstring& path,
                     const std::vector<ProfileKey>& keys);

}  // namespace hm::platform
