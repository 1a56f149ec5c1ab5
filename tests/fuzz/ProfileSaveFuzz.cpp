// A save of the program's keys into any file: header "room" (digits: the most
// bytes a file may hold, as on a nearly full disk; empty for no limit), then
// the file's bytes. A save either goes through, and then every key reads back
// as saved, or fails and leaves the file byte for byte as it was; with no
// limit it always goes through. No copy is left beside the file either way.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/SaveThroughCopy.h"
#include "platform/memory/MemoryProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const hm::fuzz::Input input = hm::fuzz::Split(data, size, 1);
  hm::memory::MemoryProfile profile;
  const std::string before(input.body);
  profile.files[hm::fuzz::kPath] = before;
  const bool limited = !input.fields[0].empty();
  if (limited) {
    profile.fileRoom = 0;
    for (char c : input.fields[0].substr(0, 6))
      profile.fileRoom = profile.fileRoom * 10 + static_cast<unsigned char>(c) % 10;
  }

  std::vector<hm::platform::ProfileKey> keys;
  for (const auto& [section, key] : hm::fuzz::kProgramKeys)
    keys.push_back({section, key, std::to_wstring(keys.size() * 997) + std::wstring(40, L' ')});
  const bool saved = profile.WriteAll(hm::fuzz::kPath, keys);

  HM_FUZZ_CHECK(saved || limited);
  HM_FUZZ_CHECK(profile.files.size() == 1);
  if (saved) {
    for (const auto& key : keys)
      HM_FUZZ_CHECK(profile.Read(hm::fuzz::kPath, key.section, key.key, 50) +
                        std::wstring(40, L' ') ==
                    key.value);
  } else {
    HM_FUZZ_CHECK(profile.files[hm::fuzz::kPath] == before);
  }
  return 0;
}
