// How a fuzz input is read: a header line of fields parted by '|', then the
// body. Texts are UTF-8; a byte that does not belong to a valid sequence
// stands for the character of the same number, so every input means
// something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace hm::fuzz {

// The settings file as the targets place it, and the program's own keys.
inline constexpr wchar_t kPath[] = L"C:\\haminagi\\haminagi.ini";

inline const wchar_t* const kProgramKeys[][2] = {
    {L"MenuCheck", L"ModeSelect"},        {L"MenuCheck", L"Power"},
    {L"MenuCheck", L"FrequencyWindow"},   {L"HaminagiMode", L"HnTime"},
    {L"HaminagiMode", L"HnInterval"},     {L"HaminagiMode", L"HnFrequencyStart"},
    {L"HaminagiMode", L"HnFrequencyEnd"}, {L"SattyuMode", L"StTime"},
    {L"SattyuMode", L"StFrequencyMode"},  {L"SattyuMode", L"StFrequency"},
    {L"SattyuMode", L"StWindow"},
};

inline std::wstring Widen(std::string_view bytes) {
  std::wstring out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = length == 1 || (lead < 0xF5 && i + length <= bytes.size());
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    valid = valid && (length == 1 || code >= (length == 3   ? 0x800u
                                              : length == 4 ? 0x10000u
                                                            : 0x80u));
    if (!valid || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out += static_cast<wchar_t>(lead);
      ++i;
    } else {
      out += static_cast<wchar_t>(code);
      i += length;
    }
  }
  return out;
}

struct Input {
  std::vector<std::string_view> fields;  // the header line's fields
  std::string_view body;                 // everything after the header line
};

// Splits off the header line (up to the first LF) and its fields; fields the
// header lacks are empty.
inline Input Split(const std::uint8_t* data, std::size_t size, std::size_t fieldCount) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = all.find('\n');
  std::string_view header = all.substr(0, newline);
  Input input;
  input.body = newline == std::string_view::npos ? std::string_view() : all.substr(newline + 1);
  for (std::size_t i = 0; i < fieldCount; ++i) {
    const std::size_t bar = i + 1 < fieldCount ? header.find('|') : std::string_view::npos;
    input.fields.push_back(header.substr(0, bar));
    header = bar == std::string_view::npos ? std::string_view() : header.substr(bar + 1);
  }
  return input;
}

// Stops the run, naming the broken rule; the fuzzer keeps the input.
#define HM_FUZZ_CHECK(condition)                                                   \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                \
    }                                                                              \
  } while (0)

}  // namespace hm::fuzz
