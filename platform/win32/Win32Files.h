// Whole files read and written as bytes.
#pragma once

#include <optional>
#include <string>

namespace hm::win32 {

// The file's bytes: empty when there is no file, nothing when it cannot be
// read.
std::optional<std::string> ReadFileBytes(const std::wstring& path);

// Creates or overwrites the file with the bytes and has them written through
// to the disk; false unless every byte got there.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

// Writes the bytes over those of the file, through a symbolic link to it
// (making the file when there is none), and ends the file after them: the
// file stays the one its other names and links lead to. False unless every
// byte reached the disk.
bool OverwriteFileBytes(const std::wstring& path, const std::string& bytes);

// True when the name is a symbolic link (or another reparse point) or the
// file has other names (hard links): replacing it would break the link.
bool IsLinkedFile(const std::wstring& path);

}  // namespace hm::win32
