/*
 * Takes profile text apart in memory, without touching files or keeping state. FindValue runs the
 * whole chain: it splits the text into lines, finds the section's range, and takes the first
 * matching key's value without its quotes. The byte-order functions stand apart from that chain.
 * Utf16Units converts from the first byte on, so a mark left in front comes out as a unit of its
 * own.
 */
#include "platform/ProfileText.h"

#include <algorithm>
#include <cwctype>

namespace hm::platform {

namespace {

std::string Trim(const std::string& s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  auto b = std::find_if_not(s.begin(), s.end(), blank);
  auto e = std::find_if_not(s.rbegin(), s.rend(), blank).base();
  // For a string of blanks alone b is the end and e the beginning, a reversed range that must not
  // be copied.
  return b < e ? std::string(b, e) : std::string();
}

}  // namespace

std::vector<std::string> ProfileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CR LF counts as one line end, so "a\r\n\r\nb" gives "a", an empty line and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool SectionName(const std::string& line, std::string& name) {
  std::string t = Trim(line);
  if (t.empty() || t.front() != '[') return false;
  auto close = t.find(']');
  // A heading without its closing bracket is named by the rest of the line, and text after the
  // first bracket is ignored: "[Setup" and " [ Setup ] x" both give "Setup".
  name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

bool KeyValue(const std::string& line, std::string& key, std::string& value) {
  // The first equals sign divides the line, so "a=b=c" has the value "b=c". A heading holding one
  // would pass too; FindValue avoids that by searching only between headings.
  auto eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = line.substr(eq + 1);
  return true;
}

std::string FoldedName(const std::string& name) {
  std::string folded = name;
  // The cast to unsigned char keeps bytes from 0x80 on from reaching towlower as negative numbers.
  for (char& c : folded) c = static_cast<char>(std::towlower(static_cast<unsigned char>(c)));
  return folded;
}

bool SameName(const std::string& a, const std::string& b) { return FoldedName(a) == FoldedName(b); }

SectionLines FindSection(const std::vector<std::string>& lines, const std::string& section) {
  SectionLines result;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string name;
    if (!SectionName(lines[i], name)) continue;
    // This comes before the name test so that a second heading of the same name ends the range
    // instead of restarting it.
    if (result.found) {
      result.end = i;
      return result;
    }
    if (SameName(name, section)) {
      result.found = true;
      result.begin = i + 1;
    }
  }
  // Reached with the section missing too, when the range covers every line; found must be tested
  // before the range is used.
  result.end = lines.size();
  return result;
}

std::string ValueAsRead(const std::string& raw) {
  std::string value = Trim(raw);
  // The length test keeps a lone quote from serving as both ends. Blanks inside the quotes stay.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

std::optional<std::string> FindValue(const std::string& text, const std::string& section,
                                     const std::string& key) {
  const std::vector<std::string> lines = ProfileLines(text);
  const SectionLines where = FindSection(lines, section);
  if (!where.found) return std::nullopt;
  for (std::size_t i = where.begin; i < where.end; ++i) {
    std::string k, v;
    if (KeyValue(lines[i], k, v) && SameName(k, key)) return ValueAsRead(v);
  }
  return std::nullopt;
}

ByteOrderMark FindByteOrderMark(const std::string& bytes) {
  const struct {
    const char* mark;
    TextEncoding encoding;
  } marks[] = {
      {"\xEF\xBB\xBF", TextEncoding::kUtf8},
      {"\xFF\xFE", TextEncoding::kUtf16LittleEndian},
      {"\xFE\xFF", TextEncoding::kUtf16BigEndian},
  };
  for (const auto& m : marks) {
    const std::string mark = m.mark;
    // compare stops at the end of a shorter text, so a file of one byte simply matches no mark.
    if (bytes.compare(0, mark.size(), mark) == 0) return {m.encoding, mark.size()};
  }
  return {};
}

std::u16string Utf16Units(const std::string& bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian.
    units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return units;
}

}  // namespace hm::platform
