// Our profile writer on any file: header "section|key|value", then the
// file's bytes. A write of plain names and a one-line value reads back as the
// value without its surrounding blanks, changes no other key of the program
// and, made again, leaves the file byte for byte as it was.
#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <string>

#include "FuzzInput.h"
#include "platform/memory/MemoryProfile.h"

namespace {

bool PlainName(const std::wstring& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](wchar_t c) {
    return c < 0x80 && std::iswalnum(static_cast<wint_t>(c));
  });
}

// Printable ASCII without quotes, which the reader would take off.
bool PlainValue(const std::wstring& value) {
  return std::all_of(value.begin(), value.end(),
                     [](wchar_t c) { return c >= 0x20 && c < 0x7F && c != L'"' && c != L'\''; });
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
         });
}

std::wstring TrimBlanks(const std::wstring& text) {
  const auto first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return L"";
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const hm::fuzz::Input input = hm::fuzz::Split(data, size, 3);
  const std::wstring section = hm::fuzz::Widen(input.fields[0]);
  const std::wstring key = hm::fuzz::Widen(input.fields[1]);
  const std::wstring value = hm::fuzz::Widen(input.fields[2]);
  hm::memory::MemoryProfile profile;
  profile.files[hm::fuzz::kPath] = std::string(input.body);

  std::wstring before[std::size(hm::fuzz::kProgramKeys)];
  for (std::size_t i = 0; i < std::size(hm::fuzz::kProgramKeys); ++i)
    before[i] = profile.Read(hm::fuzz::kPath, hm::fuzz::kProgramKeys[i][0],
                             hm::fuzz::kProgramKeys[i][1], 50);

  HM_FUZZ_CHECK(profile.Write(hm::fuzz::kPath, section, key, value));
  HM_FUZZ_CHECK(profile.writes.size() == 1);
  if (!PlainName(section) || !PlainName(key) || !PlainValue(value)) return 0;

  HM_FUZZ_CHECK(profile.Read(hm::fuzz::kPath, section, key, 4096) == TrimBlanks(value));
  for (std::size_t i = 0; i < std::size(hm::fuzz::kProgramKeys); ++i) {
    if (SameName(section, hm::fuzz::kProgramKeys[i][0]) &&
        SameName(key, hm::fuzz::kProgramKeys[i][1]))
      continue;
    HM_FUZZ_CHECK(profile.Read(hm::fuzz::kPath, hm::fuzz::kProgramKeys[i][0],
                               hm::fuzz::kProgramKeys[i][1], 50) == before[i]);
  }
  const std::string once = profile.files[hm::fuzz::kPath];
  HM_FUZZ_CHECK(profile.Write(hm::fuzz::kPath, section, key, value));
  HM_FUZZ_CHECK(profile.files[hm::fuzz::kPath] == once);
  return 0;
}
