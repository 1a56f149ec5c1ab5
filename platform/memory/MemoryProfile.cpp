#include "platform/memory/MemoryProfile.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace hm::memory {

namespace {

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::wstring Widen(const std::string& text) {
  std::wstring out;
  for (char c : text) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return out;
}

std::string Trim(const std::string& s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  auto b = std::find_if_not(s.begin(), s.end(), blank);
  auto e = std::find_if_not(s.rbegin(), s.rend(), blank).base();
  return b < e ? std::string(b, e) : std::string();
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::towlower(static_cast<unsigned char>(x)) ==
                  std::towlower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> Lines(const std::string& content) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < content.size(); ++i) {
    char c = content[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The section name of a "[name]" line, or nothing.
bool SectionName(const std::string& line, std::string& name) {
  std::string t = Trim(line);
  if (t.empty() || t.front() != '[') return false;
  auto close = t.find(']');
  name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

// The key and value of a "key=value" line, or nothing.
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
  auto eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = line.substr(eq + 1);
  return true;
}

// The lines after the heading of the first section of that name, up to the
// next heading; a repeated section's later copies are not looked at.
struct SectionLines {
  bool found = false;
  std::size_t begin = 0, end = 0;
};

SectionLines FindSection(const std::vector<std::string>& lines, const std::string& section) {
  SectionLines result;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string name;
    if (!SectionName(lines[i], name)) continue;
    if (result.found) {
      result.end = i;
      return result;
    }
    if (SameName(name, section)) {
      result.found = true;
      result.begin = i + 1;
    }
  }
  result.end = lines.size();
  return result;
}

}  // namespace

std::wstring MemoryProfile::Read(const std::wstring& path, const std::wstring& section,
                                 const std::wstring& key, std::size_t bufferChars) {
  auto file = files.find(path);
  if (file == files.end() || bufferChars == 0) return L"";
  const std::vector<std::string> lines = Lines(file->second);
  const SectionLines where = FindSection(lines, Narrow(section));
  if (!where.found) return L"";
  const std::string wantKey = Narrow(key);
  for (std::size_t i = where.begin; i < where.end; ++i) {
    std::string k, v;
    if (!KeyValue(lines[i], k, v) || !SameName(k, wantKey)) continue;
    std::string value = Trim(v);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (value.size() > bufferChars - 1) value.resize(bufferChars - 1);
    return Widen(value);
  }
  return L"";
}

bool MemoryProfile::Write(const std::wstring& path, const std::wstring& section,
                          const std::wstring& key, const std::wstring& value) {
  if (readOnly.count(path)) return false;
  writes.push_back({section, key, value});
  const std::string wantKey = Narrow(key);
  std::vector<std::string> lines = Lines(files[path]);
  const SectionLines where = FindSection(lines, Narrow(section));

  if (!where.found) {
    lines.push_back("[" + Narrow(section) + "]");
    lines.push_back(wantKey + "=" + Narrow(value));
  } else {
    // Replaces the value of the key where it stands, keeping the name as the
    // file spells it; otherwise adds the key after the section's last key.
    std::size_t insertAt = where.begin;
    bool replaced = false;
    for (std::size_t i = where.begin; i < where.end && !replaced; ++i) {
      std::string k, v;
      if (!KeyValue(lines[i], k, v)) continue;
      if (SameName(k, wantKey)) {
        lines[i] = k + "=" + Narrow(value);
        replaced = true;
      }
      insertAt = i + 1;
    }
    if (!replaced)
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   wantKey + "=" + Narrow(value));
  }
  std::string content;
  for (const auto& line : lines) content += line + "\r\n";
  files[path] = content;
  return true;
}

}  // namespace hm::memory
