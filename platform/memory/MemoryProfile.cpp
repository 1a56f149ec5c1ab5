/*
 * Keeps INI files as byte strings in a map, found and edited through the helpers of
 * platform/ProfileText.h. Write edits one key straight in the map, while WriteAll hands a list of
 * keys to SaveThroughCopy together with MemorySteps, whose file operations act on the same map.
 * The readOnly and unreadable sets and fileRoom make chosen operations fail or fall short on
 * either road. Text is narrowed to bytes on its way in and widened on its way out.
 */
#include "platform/memory/MemoryProfile.h"

#include "platform/ProfileText.h"
#include "platform/SaveThroughCopy.h"

namespace hm::memory {

namespace {

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Goes through unsigned char so that a byte from 0x80 up is not sign-extended: 0xE9 becomes
// character 0xE9.
std::wstring Widen(const std::string& text) {
  std::wstring out;
  for (char c : text) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return out;
}

// A save's steps on the files in memory.
class MemorySteps final : public platform::CopySteps {
 public:
  // Keeps a reference, so the profile must outlive the steps; WriteAll makes them for one save
  // only.
  explicit MemorySteps(MemoryProfile& profile) : profile_(profile) {}

  std::optional<std::string> ReadBytes(const std::wstring& path) override {
    // Nothing means the read failed; a file that does not exist reads as empty bytes instead.
    if (profile_.unreadable.count(path)) return std::nullopt;
    auto file = profile_.files.find(path);
    return file == profile_.files.end() ? std::string() : file->second;
  }
  bool WriteBytes(const std::wstring& path, const std::string& bytes) override {
    // Refuses a path that already has a file; Overwrite is the step for writing over one.
    return !profile_.files.count(path) && WriteOver(path, bytes);
  }
  bool WriteOver(const std::wstring& path, const std::string& bytes) {
    if (profile_.readOnly.count(path)) return false;
    // A write that does not fit leaves its beginning behind and reports failure: with room for 10
    // bytes, 25 bytes leave the first 10.
    profile_.files[path] = bytes.substr(0, profile_.fileRoom);
    return bytes.size() <= profile_.fileRoom;
  }
  void Flush(const std::wstring&) override {}
  bool Replace(const std::wstring& from, const std::wstring& to) override {
    if (profile_.readOnly.count(to)) return false;
    profile_.files[to] = profile_.files[from];
    profile_.files.erase(from);
    return true;
  }
  void Remove(const std::wstring& path) override { profile_.files.erase(path); }
  // Its files have one name each.
  bool IsLinked(const std::wstring&) override { return false; }
  bool IsReadOnly(const std::wstring& path) override { return profile_.readOnly.count(path) > 0; }
  bool Overwrite(const std::wstring& path, const std::string& bytes) override {
    return WriteOver(path, bytes);
  }
  std::string ComparableText(const std::string& bytes) override { return bytes; }
  // Narrowed just as Write narrows a value, so it compares with the bytes that would stand in the
  // file.
  std::string ComparableValue(const std::wstring& text) override { return memory::Narrow(text); }

 private:
  MemoryProfile& profile_;
};

}  // namespace

platform::FileCheck MemoryProfile::Check(const std::wstring& path) {
  if (unreadable.count(path)) return platform::FileCheck::kUnreadable;
  return files.count(path) ? platform::FileCheck::kReadable : platform::FileCheck::kNoFile;
}

std::wstring MemoryProfile::Read(const std::wstring& path, const std::wstring& section,
                                 const std::wstring& key, std::size_t bufferChars) {
  auto file = files.find(path);
  // A buffer of 0 must stop here, since bufferChars - 1 below would wrap round.
  if (file == files.end() || bufferChars == 0 || unreadable.count(path)) return L"";
  std::string value = platform::FindValue(file->second, Narrow(section), Narrow(key)).value_or("");
  // One place is kept for the closing NUL: a buffer of 4 returns at most 3 characters.
  if (value.size() > bufferChars - 1) value.resize(bufferChars - 1);
  return Widen(value);
}

bool MemoryProfile::HasSection(const std::wstring& path, const std::wstring& section) {
  auto file = files.find(path);
  return file != files.end() && !unreadable.count(path) &&
         platform::FindSection(platform::ProfileLines(file->second), Narrow(section)).found;
}

bool MemoryProfile::Write(const std::wstring& path, const std::wstring& section,
                          const std::wstring& key, const std::wstring& value) {
  // Comes before the log, so a refused key is not in writes.
  if (readOnly.count(path)) return false;
  writes.push_back({section, key, value});
  const std::string wantKey = Narrow(key);
  // Indexing the map creates a missing file as an empty one.
  std::vector<std::string> lines = platform::ProfileLines(files[path]);
  const platform::SectionLines where = platform::FindSection(lines, Narrow(section));

  if (!where.found) {
    lines.push_back("[" + Narrow(section) + "]");
    lines.push_back(wantKey + "=" + Narrow(value));
  } else {
    // Replaces the value of the key where it stands, keeping the name as the
    // file spells it; otherwise adds the key after the section's last key.
    std::size_t insertAt = where.begin;
    bool replaced = false;
    // Stops at the first match, so a later duplicate of the key keeps its old value.
    for (std::size_t i = where.begin; i < where.end && !replaced; ++i) {
      std::string k, v;
      if (!platform::KeyValue(lines[i], k, v)) continue;
      if (platform::SameName(k, wantKey)) {
        lines[i] = k + "=" + Narrow(value);
        replaced = true;
      }
      // Follows the last line that parsed as a key, so a new key lands ahead of any other lines
      // that close the section.
      insertAt = i + 1;
    }
    if (!replaced)
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   wantKey + "=" + Narrow(value));
  }
  std::string content;
  for (const auto& line : lines) content += line + "\r\n";
  // Unlike WriteOver, the cut goes unreported: the result is still true.
  if (content.size() > fileRoom) content.resize(fileRoom);
  files[path] = content;
  return true;
}

// A "?" in the value passes, as it stands for itself; a character beyond ASCII comes back as "?"
// and fails.
bool MemoryProfile::ReadsBackAsWritten(const std::wstring& value) const {
  return Widen(Narrow(value)) == value;
}

bool MemoryProfile::WriteAll(const std::wstring& path,
                             const std::vector<platform::ProfileKey>& keys) {
  MemorySteps steps(*this);
  return platform::SaveThroughCopy(*this, steps, path, keys);
}

}  // namespace hm::memory
