/*
 * Compares two profile texts by reading each into a map from folded section and key name to value.
 * The map of the old text is overlaid with the keys just written, and its entries are then looked
 * up in the map of the new text. Keys found only in the new text do not fail the check.
 */
#include "platform/ProfileSaveCheck.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/ProfileText.h"

namespace hm::platform {

namespace {

bool PrintableAscii(const std::string& line) {
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return c == '\t' || (c >= 0x20 && c < 0x7F); });
}

struct Entry {
  std::string value;
  bool printableAscii = false;  // its line and its heading
};
using Name = std::pair<std::string, std::string>;

// Every key a reader can find, by section and key name whatever their case:
// the first key of that name in the first section of that name.
std::map<Name, Entry> Entries(const std::string& text) {
  std::map<Name, Entry> entries;
  std::set<std::string> sectionsSeen;
  std::string section;
  bool looked = false, printableSection = false;
  for (const std::string& line : ProfileLines(text)) {
    std::string name, key, value;
    if (SectionName(line, name)) {
      section = FoldedName(name);
      // False for a repeated heading, so keys under a later copy of a section are passed over, as
      // FindValue passes over them.
      looked = sectionsSeen.insert(section).second;
      printableSection = PrintableAscii(line);
    } else if (looked && KeyValue(line, key, value)) {
      // emplace leaves an existing entry alone: of "a=1" and "A=2" in one section, 1 counts.
      entries.emplace(Name{section, FoldedName(key)},
                      Entry{ValueAsRead(value), printableSection && PrintableAscii(line)});
    }
  }
  return entries;
}

}  // namespace

bool SavedIntact(const std::string& before, const std::string& after,
                 const std::vector<NarrowKey>& written) {
  std::map<Name, Entry> expected = Entries(before);
  // Overwrites the old entry or adds one; if a key is listed twice, its last value is expected.
  for (const NarrowKey& key : written)
    expected[Name{FoldedName(key.section), FoldedName(key.key)}] =
        Entry{ValueAsRead(key.value), true};
  const std::map<Name, Entry> found = Entries(after);
  for (const auto& [name, entry] : expected) {
    if (!entry.printableAscii) continue;
    auto there = found.find(name);
    if (there == found.end() || there->second.value != entry.value) return false;
  }
  return true;
}

}  // namespace hm::platform
