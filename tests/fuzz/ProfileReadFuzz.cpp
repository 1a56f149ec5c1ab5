// Our profile reader on any file: header "section|key|buffer size", then the
// file's bytes. A read never grows past its buffer, never hands back a line
// break and never changes the file; the program's own keys read the same way.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "platform/memory/MemoryProfile.h"

namespace {

std::size_t BufferChars(std::string_view field) {
  std::size_t chars = 0;
  for (char c : field.substr(0, 4)) chars = chars * 10 + static_cast<unsigned char>(c) % 10;
  return chars;
}

void CheckRead(hm::memory::MemoryProfile& profile, const std::wstring& section,
               const std::wstring& key, std::size_t bufferChars) {
  const std::wstring value = profile.Read(hm::fuzz::kPath, section, key, bufferChars);
  HM_FUZZ_CHECK(value.size() < bufferChars || value.empty());
  HM_FUZZ_CHECK(value.find_first_of(L"\r\n") == std::wstring::npos);
  HM_FUZZ_CHECK(profile.Read(hm::fuzz::kPath, section, key, bufferChars) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const hm::fuzz::Input input = hm::fuzz::Split(data, size, 3);
  hm::memory::MemoryProfile profile;
  const std::string file(input.body);
  profile.files[hm::fuzz::kPath] = file;

  CheckRead(profile, hm::fuzz::Widen(input.fields[0]), hm::fuzz::Widen(input.fields[1]),
            BufferChars(input.fields[2]));
  for (const auto& [section, key] : hm::fuzz::kProgramKeys) CheckRead(profile, section, key, 50);
  HM_FUZZ_CHECK(profile.Read(L"C:\\elsewhere.ini", L"MenuCheck", L"Power", 50).empty());

  HM_FUZZ_CHECK(profile.files.size() == 1 && profile.files[hm::fuzz::kPath] == file);
  HM_FUZZ_CHECK(profile.writes.empty());
  return 0;
}
