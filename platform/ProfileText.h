// Reading profile (INI) text as the system's profile functions read it: lines
// ended by CR LF, LF or CR alone, "[section]" headings, "key=value" lines,
// names found whatever their case, values without the blanks around them.
// Our own profile and the check of a save on disk both read through it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace hm::platform {

std::vector<std::string> ProfileLines(const std::string& text);

// The section name of a "[name]" line, or nothing.
bool SectionName(const std::string& line, std::string& name);

// The key and value of a "key=value" line, the key without blanks around it.
bool KeyValue(const std::string& line, std::string& key, std::string& value);

// A section or key name in the one case in which names are compared.
std::string FoldedName(const std::string& name);
bool SameName(const std::string& a, const std::string& b);

// The lines after the heading of the first section of that name, up to the
// next heading; a repeated section's later copies are not looked at.
struct SectionLines {
  bool found = false;
  std::size_t begin = 0, end = 0;
};
SectionLines FindSection(const std::vector<std::string>& lines, const std::string& section);

// A value as a reader gets it: without the blanks around it and without one
// pair of quotes enclosing it.
std::string ValueAsRead(const std::string& raw);

// The value of the first such key in the first such section, as read; nothing
// when the section or key is missing.
std::optional<std::string> FindValue(const std::string& text, const std::string& section,
                                     const std::string& key);

// How the profile writer reads a file's bytes: in the encoding its byte-order
// mark names, or in the system's code page when it has none.
enum class TextEncoding { kCodePage, kUtf8, kUtf16LittleEndian, kUtf16BigEndian };
struct ByteOrderMark {
  TextEncoding encoding = TextEncoding::kCodePage;
  std::size_t length = 0;  // of the mark, in bytes
};
ByteOrderMark FindByteOrderMark(const std::string& bytes);

// The UTF-16 code units of the bytes in the byte order given; an odd byte at
// the end, half a unit, is dropped.
std::u16string Utf16Units(const std::string& bytes, bool bigEndian);

}  // namespace hm::platform
