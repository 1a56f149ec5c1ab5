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

}  // namespace hm::win32
