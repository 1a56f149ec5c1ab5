/*
 * Packs the new and old bytes of a save into one checked record, and reads it back after the save
 * was cut short. ReadStoppedSave accepts a record only if Heading and CheckSum, which also made
 * it, yield the same heading again for the same path. LeftByStoppedSave then tells whether the
 * file's present bytes can come from that unfinished write, which FinishStoppedSave asks before
 * writing over it.
 */
#include "platform/StoppedSave.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace hm::platform {

namespace {

// The sizes start right after the last blank. If this text changes, records already on disk are no
// longer recognised and their saves are not finished.
constexpr char kHeading[] = "; haminagi stopped save ";

// FNV-1a over the path's units and the bytes: it tells a record cut short or
// written for another file, not one made to pass.
std::uint64_t CheckSum(const std::wstring& path, const std::string& bytes) {
  std::uint64_t sum = 14695981039346656037ULL;
  auto add = [&sum](std::uint64_t byte) {
    sum ^= byte;
    sum *= 1099511628211ULL;
  };
  for (wchar_t unit : path) {
    add(static_cast<std::uint64_t>(unit) & 0xFF);
    add((static_cast<std::uint64_t>(unit) >> 8) & 0xFF);
  }
  // Marks the end of the path: without it, path "ab" with no bytes and path "a" with the bytes 'b'
  // and NUL would feed the same sequence.
  add(0);
  for (char byte : bytes) add(static_cast<unsigned char>(byte));
  return sum;
}

std::string Heading(std::size_t afterSize, std::size_t beforeSize, std::uint64_t sum) {
  std::string hex(16, '0');
  // Filled from the right, four bits at a time, always to 16 digits, because the heading is later
  // compared as text.
  for (std::size_t i = hex.size(); i-- > 0; sum >>= 4) hex[i] = "0123456789abcdef"[sum & 0xF];
  return kHeading + std::to_string(afterSize) + " " + std::to_string(beforeSize) + " " + hex +
         "\r\n";
}

// The two sizes of a heading's line; nothing unless they are two numbers.
std::optional<std::pair<std::size_t, std::size_t>> Sizes(const std::string& line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  const auto number = [](const std::string& digits) -> std::optional<std::size_t> {
    // The limit of 12 digits keeps a damaged number from overflowing a 64-bit size.
    if (digits.empty() || digits.size() > 12 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    std::size_t value = 0;
    for (char digit : digits) value = value * 10 + static_cast<std::size_t>(digit - '0');
    return value;
  };
  const auto after = number(line.substr(0, blank));
  const std::size_t next = line.find(' ', blank + 1);
  // The checksum after the second blank is not parsed here; ReadStoppedSave covers it by comparing
  // the whole heading.
  const auto before = number(line.substr(blank + 1, next - blank - 1));
  if (!after || !before) return std::nullopt;
  return std::make_pair(*after, *before);
}

}  // namespace

std::string StoppedSaveRecord(const std::wstring& path, const StoppedSave& save) {
  // With "abc" as the new bytes and "xy" as the old, the sizes are 3 and 2 and the body is
  // "abcxy".
  const std::string body = save.after + save.before;
  return Heading(save.after.size(), save.before.size(), CheckSum(path, body)) + body;
}

std::optional<StoppedSave> ReadStoppedSave(const std::wstring& path, const std::string& copy) {
  const std::string heading = kHeading;
  if (copy.compare(0, heading.size(), heading) != 0) return std::nullopt;
  const std::size_t end = copy.find("\r\n");
  if (end == std::string::npos) return std::nullopt;
  const auto sizes = Sizes(copy.substr(heading.size(), end - heading.size()));
  const std::string body = copy.substr(end + 2);
  // The length test turns away a body cut short; the rebuilt heading then checks the sum, the path
  // and the spelling of the numbers at once.
  if (!sizes || body.size() != sizes->first + sizes->second ||
      Heading(sizes->first, sizes->second, CheckSum(path, body)) != copy.substr(0, end + 2))
    return std::nullopt;
  // The body holds the new bytes first, while the struct takes the old ones first.
  return StoppedSave{body.substr(sizes->first), body.substr(0, sizes->first)};
}

bool LeftByStoppedSave(const std::string& file, const StoppedSave& save) {
  if (file.size() > std::max(save.before.size(), save.after.size())) return false;
  for (std::size_t i = 0; i < file.size(); ++i) {
    const bool fromAfter = i < save.after.size() && file[i] == save.after[i];
    const bool fromBefore = i < save.before.size() && file[i] == save.before[i];
    // Each position is judged alone, as an overwrite can stop anywhere: with "aaaa" before and
    // "bbbb" after, "bbaa" passes and "bbca" does not. NUL passes everywhere, since space a file
    // has gained but not yet filled can read as zeros. An empty file passes too.
    if (!fromAfter && !fromBefore && file[i] != '\0') return false;
  }
  return true;
}

}  // namespace hm::platform
