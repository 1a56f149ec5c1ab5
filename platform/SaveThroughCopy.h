// A save of several keys that either reaches the file whole or leaves it as
// it was: the file is copied beside itself, the keys are written into the
// copy with the system's profile writer, the copy is read back from the disk
// and checked, and only then does it take the file's place in one step.
// A file reached through a link (a symbolic link, or a file with other names)
// is not replaced, which would break the link: the checked copy's bytes are
// written over the file's own, and the copy holds the record of the save
// until the file reads back as the new bytes. A read or a save that finds
// such a record of this file, left by a save cut short, first finishes it.
// A file with the read-only attribute, or a link to one, is never written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace hm::platform {

// Where a save's copy lives: beside the file, so that replacing the file is
// one rename on one volume, under a name as long as the file's own (the
// last character replaced by a tilde), so that wherever the file's path fits
// the system's path length the copy's fits too.
std::wstring SaveCopyPath(const std::wstring& path);

// The file operations of one system that a save is made of; the keys are
// written by the profile file itself.
class CopySteps {
 public:
  virtual ~CopySteps() = default;
  // The bytes on disk: empty when there is no file, nothing when it cannot be
  // read.
  virtual std::optional<std::string> ReadBytes(const std::wstring& path) = 0;
  // Creates the file where no name stands (not even a link, which is never
  // followed); false unless every byte reached the disk.
  virtual bool WriteBytes(const std::wstring& path, const std::string& bytes) = 0;
  // Hands to the disk what the profile writer may still hold of the file.
  virtual void Flush(const std::wstring& path) = 0;
  // Puts `from` in the place of `to` in one step.
  virtual bool Replace(const std::wstring& from, const std::wstring& to) = 0;
  // Removes the name, read-only or not. What a link leads to stays as it is:
  // the link goes itself, or, where the system can only act through it,
  // stays too. A name that is not there is no failure.
  virtual void Remove(const std::wstring& path) = 0;
  // Whether the name leads to the file through a link (one that leads
  // nowhere too) or the file has other names.
  virtual bool IsLinked(const std::wstring& path) = 0;
  // Whether the file, or the one a link leads to, has the read-only
  // attribute: a user's word that it is not to be written.
  virtual bool IsReadOnly(const std::wstring& path) = 0;
  // Writes the bytes over the file's own, through any link (making the file
  // when there is none), and ends it after them; false unless every byte
  // reached the disk.
  virtual bool Overwrite(const std::wstring& path, const std::string& bytes) = 0;
  // A file's text and a value in the one narrow form in which the profile
  // writer's values can be compared.
  virtual std::string ComparableText(const std::string& bytes) = 0;
  virtual std::string ComparableValue(const std::wstring& text) = 0;
};

// Finishes a save of the linked file that stopped while it wrote over it: the
// new bytes its record holds are written over the file, and the copy goes.
// False when they could not be put in place; true when there is no such
// record of this file, or the file was written since (the copy then goes).
bool FinishStoppedSave(CopySteps& steps, const std::wstring& path);

bool SaveThroughCopy(ProfileFile& profile, CopySteps& steps, const std::wstring& path,
                     const std::vector<ProfileKey>& keys);

}  // namespace hm::platform
