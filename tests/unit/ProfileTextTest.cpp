// The byte-order mark that tells the profile writer a file's encoding, and
// the UTF-16 text after it.
#include <gtest/gtest.h>

#include "platform/ProfileText.h"

namespace hm::platform {
namespace {

using namespace std::string_literals;

// Checks how a file's leading bytes give its encoding and the length of its mark, and how the
// bytes of UTF-16 text become 16-bit units. A missing, misplaced or incomplete mark counts as
// code-page text with length 0, so no byte is taken for a mark.
TEST(ProfileTextTest, FindsTheByteOrderMarkOnlyAtTheStartAndWhole) {
  const struct {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::size_t length;
  } cases[] = {
      {"none", "[A]\r\n", TextEncoding::kCodePage, 0},
      {"empty", "", TextEncoding::kCodePage, 0},
      {"UTF-8", "\xEF\xBB\xBF[A]", TextEncoding::kUtf8, 3},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", TextEncoding::kUtf8, 3},
      {"UTF-8 mark cut short", "\xEF\xBB[A]", TextEncoding::kCodePage, 0},
      {"UTF-16 little-endian", "\xFF\xFE[\0"s, TextEncoding::kUtf16LittleEndian, 2},
      {"UTF-16 big-endian", "\xFE\xFF\0["s, TextEncoding::kUtf16BigEndian, 2},
      {"one byte of a mark", "\xFF", TextEncoding::kCodePage, 0},
      {"a mark after the start", " \xFF\xFE", TextEncoding::kCodePage, 0},
      {"a code-page letter that begins like a mark", "\xFE\xFE", TextEncoding::kCodePage, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ByteOrderMark mark = FindByteOrderMark(c.bytes);
    EXPECT_EQ(mark.encoding, c.encoding);
    EXPECT_EQ(mark.length, c.length);
  }
}

TEST(ProfileTextTest, ReadsUtf16UnitsInEitherByteOrder) {
  const struct {
    const char* name;
    // Rows with zero bytes need the s suffix: a plain literal would end at the first zero, leaving
    // the big-endian row empty.
    std::string bytes;
    bool bigEndian;
    // U+202F has two different bytes, so reading them in the wrong order would give 0x2F20 and
    // fail. A last byte without a partner yields no unit.
    std::u16string units;
  } cases[] = {
      {"little-endian", "A\0\x2F\x20"s, false, u"A\u202F"},
      {"big-endian", "\0A\x20\x2F"s, true, u"A\u202F"},
      {"an odd byte at the end dropped", "A\0B"s, false, u"A"},
      {"a high byte above 0x7F", "\x00\xFF"s, false, u"\xFF00"},
      {"nothing", "", true, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16Units(c.bytes, c.bigEndian), c.units);
  }
}

}  // namespace
}  // namespace hm::platform
