// Whole files read and written as bytes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/FileReading.h"

namespace hm::win32 {

// The file's bytes: empty when there is no file, nothing when it cannot be
// read.
std::optional<std::string> ReadFileBytes(const std::wstring& path);

// Creates or overwrites the file with the bytes and has them written through
// to the disk; false unless every byte got there.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

// Creates the file with the bytes where no name stands yet, a link included
// (which is not followed); false unless every byte reached the disk.
bool WriteNewFileBytes(const std::wstring& path, const std::string& bytes);

// Whether the file can be opened for reading now, as the profile reader opens
// it, or is not there.
platform::FileCheck CheckReadable(const std::wstring& path);

// Whether the file, or the file a symbolic link leads to, has the read-only
// attribute.
bool IsReadOnlyFile(const std::wstring& path);

// Removes the name: a read-only file too, a link itself (what it leads to
// stays as it is). A name that is not there is no failure.
void RemoveName(const std::wstring& path);

// The path of the file the handle is open on, with every link followed, in
// the form GetFullPathNameW gives; empty when the system cannot tell.
std::wstring FinalPath(HANDLE file);

// Writes the bytes over those of the file, through a symbolic link to it
// (making the file when there is none), and ends the file after them: the
// file stays the one its other names and links lead to. False unless every
// byte reached the disk.
bool OverwriteFileBytes(const std::wstring& path, const std::string& bytes);

// True when the name is a symbolic link (or another reparse point, or a link
// that leads nowhere) or the file has other names (hard links): replacing it
// would break the link.
bool IsLinkedFile(const std::wstring& path);

}  // namespace hm::win32
