// Number texts of the settings: locale-aware reading, rounding, narrowing.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/Rounding.h"
#include "settings/NumberText.h"

namespace hm::settings {
namespace {

using platform::RoundHalfEven;

// Checks how the text of a settings field becomes a number and back, mostly with tables whose rows
// pair an input with its exact result. The formats declared first give a thousands separator and
// then a decimal separator, and the text tables share them, so one text can have several readings:
// "6,000" is 6000 for kJapanese, 6 for kFrench and refused for kNoGrouping. The later tests cover
// rounding and narrowing of the numbers themselves. The only outside state changed is the
// floating-point rounding mode, which is put back within its loop.
const NumberFormat kJapanese{L",", L"."};
const NumberFormat kGerman{L".", L","};
const NumberFormat kFrench{L"\u00A0", L","};
const NumberFormat kSwiss{L"'", L"."};
// Two characters long, so the separator has to be matched as a whole string: "6::000" is 6000, but
// a single colon is refused.
const NumberFormat kLongSeparator{L"::", L"."};
// An empty string is found at every position of a text, so code that looks for the separator has
// to treat this format as having none.
const NumberFormat kNoGrouping{L"", L"."};

struct ParseCase {
  const wchar_t* text;
  const NumberFormat* format;
  // Empty means the text is refused, which is kept apart from a text that reads as 0.
  std::optional<double> expected;
};

TEST(NumberTextTest, ParseNumberReadsDecimalNumbers) {
  // A separator may stand only between digits of the whole part, so ",6", "6," and "6,,000" are
  // refused, while the length of a group is free. A number too small for a double, such as 1e-400,
  // is refused just like one too large, not read as 0.
  const ParseCase cases[] = {
      {L"1", &kJapanese, 1},
      {L"1.0", &kJapanese, 1},
      {L" 1", &kJapanese, 1},
      {L"1 ", &kJapanese, 1},
      {L"\t 27000 \t", &kJapanese, 27000},
      {L"01", &kJapanese, 1},
      {L"-1", &kJapanese, -1},
      {L"+1", &kJapanese, 1},
      {L"0", &kJapanese, 0},
      {L".5", &kJapanese, 0.5},
      {L"2.", &kJapanese, 2},
      {L"1e3", &kJapanese, 1000},
      {L"2.5E-1", &kJapanese, 0.25},
      {L"1e+2", &kJapanese, 100},
      {L"6,000", &kJapanese, 6000},
      {L"1,234,567.5", &kJapanese, 1234567.5},
      {L"1,2", &kJapanese, 12},  // grouping is not checked, as a lenient reader does
      {L"-6,000", &kJapanese, -6000},
      {L"6.000", &kGerman, 6000},
      {L"6,5", &kGerman, 6.5},
      {L"6\u00A0000", &kFrench, 6000},
      {L"1\u00A0234,25", &kFrench, 1234.25},
      {L"27'000", &kSwiss, 27000},
      {L"6::000", &kLongSeparator, 6000},
      {L"6000", &kNoGrouping, 6000},
      {L"", &kJapanese, std::nullopt},
      {L"   ", &kJapanese, std::nullopt},
      {L"abc", &kJapanese, std::nullopt},
      {L"1x", &kJapanese, std::nullopt},
      {L"1 2", &kJapanese, std::nullopt},
      {L"-", &kJapanese, std::nullopt},
      {L".", &kJapanese, std::nullopt},
      {L"+-1", &kJapanese, std::nullopt},
      {L"--1", &kJapanese, std::nullopt},
      {L"1e", &kJapanese, std::nullopt},
      {L"1e+", &kJapanese, std::nullopt},
      {L",6", &kJapanese, std::nullopt},
      {L"6,", &kJapanese, std::nullopt},
      {L"6,,000", &kJapanese, std::nullopt},
      {L"0.5,5", &kJapanese, std::nullopt},  // no grouping in the fraction
      {L"1e1,0", &kJapanese, std::nullopt},
      {L"6.5", &kGerman, 65},              // '.' groups there
      {L"6,000", &kFrench, 6},             // ',' is the decimal there
      {L"6 000", &kFrench, std::nullopt},  // a plain space is not the separator
      {L"6:000", &kLongSeparator, std::nullopt},
      {L"6,000", &kNoGrouping, std::nullopt},
      {L"0x10", &kJapanese, std::nullopt},
      {L"inf", &kJapanese, std::nullopt},
      {L"nan", &kJapanese, std::nullopt},
      {L"\uFF11", &kJapanese, std::nullopt},  // full-width digit
      {L"1e400", &kJapanese, std::nullopt},
      {L"-1e400", &kJapanese, std::nullopt},
      {L"1e-400", &kJapanese, std::nullopt},  // beyond the range of a double either way
  };
  for (const auto& c : cases) {
    // Exact comparison works here because the expected fractions, such as 0.25 and 1234.25, have
    // exact binary forms. A new row with a value like 0.1 would depend on the last bit of the
    // reading.
    auto actual = ParseNumber(c.text, *c.format);
    // Wrapped in std::wstring because GoogleTest prints a bare wchar_t pointer with its address as
    // well as the text.
    EXPECT_EQ(actual, c.expected) << "text \"" << ::testing::PrintToString(std::wstring(c.text))
                                  << "\" with thousands \""
                                  << ::testing::PrintToString(c.format->thousands) << "\"";
  }
}

TEST(NumberTextTest, IsWholeNumberTextAcceptsGroupedDigitsOnly) {
  struct Case {
    const wchar_t* text;
    const NumberFormat* format;
    bool expected;
  };
  // Stricter than ParseNumber: blanks, signs, a fraction or an exponent make the result false,
  // though ParseNumber reads them. Group length is free here too, so "1,2" is true.
  const Case cases[] = {
      {L"6000", &kJapanese, true},     {L"6,000", &kJapanese, true},
      {L"1,2", &kJapanese, true},      {L"0", &kJapanese, true},
      {L"6.000", &kGerman, true},      {L"6\u00A0000", &kFrench, true},
      {L"27'000", &kSwiss, true},      {L"6::000", &kLongSeparator, true},
      {L"", &kJapanese, false},        {L" 6", &kJapanese, false},
      {L"6 ", &kJapanese, false},      {L"-6", &kJapanese, false},
      {L"+6", &kJapanese, false},      {L"6.5", &kJapanese, false},
      {L"6e3", &kJapanese, false},     {L",6", &kJapanese, false},
      {L"6,", &kJapanese, false},      {L"6,000", &kGerman, false},
      {L"6,000", &kNoGrouping, false}, {L"6:000", &kLongSeparator, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsWholeNumberText(c.text, *c.format), c.expected)
        << ::testing::PrintToString(std::wstring(c.text));
}

TEST(NumberTextTest, HalfWidthNumberTextTakesFullWidthDigitsAndSeparatorAsPlain) {
  // Each character yields one character, and only digits and the format's own thousands separator
  // change. So U+FF0C turns into a comma for kJapanese but stays for kGerman, where the comma is
  // the decimal. With the two-character separator the full-width colons stay as well, and only the
  // digits around them are converted.
  const struct {
    const wchar_t* text;
    const NumberFormat* format;
    const wchar_t* expected;
  } cases[] = {
      {L"\uFF10\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18\uFF19", &kJapanese, L"0123456789"},
      {L"\uFF16\uFF0C\uFF10\uFF10\uFF10", &kJapanese, L"6,000"},
      {L"6\uFF0C000", &kJapanese, L"6,000"},
      {L"\uFF16,000", &kJapanese, L"6,000"},
      {L"\uFF16\uFF0E\uFF10\uFF10\uFF10", &kGerman, L"6.000"},
      {L"\uFF16\uFF0C\uFF10", &kGerman, L"6\uFF0C0"},  // the decimal separator stays
      {L"\uFF16\uFF0E\uFF15", &kJapanese, L"6\uFF0E5"},
      {L"27\uFF07000", &kSwiss, L"27'000"},
      {L"\uFF16\u00A0\uFF10", &kFrench, L"6\u00A00"},  // no full-width no-break space
      {L"\uFF16\uFF1A\uFF1A\uFF10", &kLongSeparator, L"6\uFF1A\uFF1A0"},
      {L"\uFF16\uFF0C\uFF10", &kNoGrouping, L"6\uFF0C0"},
      // Only the digits: the neighbours of their block, signs, blanks, letters
      // and other scripts' digits stay as they are.
      {L"\uFF0F\uFF1A", &kJapanese, L"\uFF0F\uFF1A"},
      {L"\uFF0D\uFF15", &kJapanese, L"\uFF0D5"},
      {L"\u3000\uFF15", &kJapanese, L"\u30005"},
      {L"\uFF15a\uFF41", &kJapanese, L"5a\uFF41"},
      {L"\u0665\u0966", &kJapanese, L"\u0665\u0966"},
      {L"", &kJapanese, L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HalfWidthNumberText(c.text, *c.format), c.expected)
        << ::testing::PrintToString(std::wstring(c.text)) << " with thousands "
        << ::testing::PrintToString(c.format->thousands);
  }
}

// What a field's arrows write: the field's number whatever its length, moved
// by one within the bounds and grouped with the user's separator; nothing
// when a number is already at the bound it steps towards.
TEST(NumberTextTest, SteppedNumberTextMovesTheNumberWithinTheBounds) {
  // A number above the range is moved and then clamped: 27001 down gives 27,000, and the 32-digit
  // number gives 10 in both directions. That number fits no built-in integer type, so the reading
  // must survive overflow. Text that is not a number counts as the lowest bound: "" up in 1 to 10
  // gives 2, and down gives 1, which is written although it is the bound, because the field did
  // not hold it yet.
  const struct {
    const wchar_t* text;
    // Both bounds are inclusive: 26,998 may still step up to 26,999.
    int delta, lowest, highest;
    const NumberFormat* format;
    std::optional<std::wstring> expected;
  } cases[] = {
      {L"0000000005", 1, 1, 10, &kJapanese, L"6"},
      {L"0000000005", -1, 1, 10, &kJapanese, L"4"},
      {L"00000000009000", 1, 100, 26999, &kJapanese, L"9,001"},
      {L"999", 1, 100, 26999, &kJapanese, L"1,000"},
      {L"999", 1, 100, 26999, &kGerman, L"1.000"},
      {L"9\u00A0999", 1, 100, 27000, &kFrench, L"10\u00A0000"},
      {L"999", 1, 100, 27000, &kNoGrouping, L"1000"},
      {L"1,000", -1, 100, 26999, &kJapanese, L"999"},
      {L"1.000", -1, 100, 26999, &kGerman, L"999"},
      {L"26,998", 1, 100, 26999, &kJapanese, L"26,999"},
      // Already at the bound: the field keeps its text, whatever its form.
      {L"26,999", 1, 100, 26999, &kJapanese, std::nullopt},
      {L"26999", 1, 100, 26999, &kJapanese, std::nullopt},
      {L"000000000000010", 1, 1, 10, &kJapanese, std::nullopt},
      {L"100", -1, 100, 27000, &kJapanese, std::nullopt},
      {L"0101", -1, 101, 27000, &kJapanese, std::nullopt},
      // Any number beyond the upper bound steps down to it, and up to it.
      {L"27001", -1, 101, 27000, &kJapanese, L"27,000"},
      {L"99999999999999999999999999999999", -1, 1, 10, &kJapanese, L"10"},
      {L"99999999999999999999999999999999", 1, 1, 10, &kJapanese, L"10"},
      // Text that is not grouped digits steps from the lowest bound.
      {L"", 1, 1, 10, &kJapanese, L"2"},
      {L"", -1, 1, 10, &kJapanese, L"1"},
      {L"abc", 1, 100, 27000, &kJapanese, L"101"},
      {L"-3", 1, 1, 10, &kJapanese, L"2"},
      {L" 5", 1, 1, 10, &kJapanese, L"2"},
      {L"1.000", 1, 100, 27000, &kJapanese, L"101"},
      {L"1,000", 1, 100, 27000, &kGerman, L"101"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SteppedNumberText(c.text, c.delta, c.lowest, c.highest, *c.format), c.expected)
        << ::testing::PrintToString(std::wstring(c.text)) << (c.delta > 0 ? " up" : " down")
        << " within " << c.lowest << " to " << c.highest;
  }
}

TEST(NumberTextTest, RoundHalfEvenRoundsHalvesToTheEvenNeighbour) {
  // From 2^52 on, neighbouring doubles are 1 apart, so adding 0.5 to this odd number would itself
  // round, up to 4503599627370498. Rounding by floor(x + 0.5) would therefore change a number that
  // is already whole.
  const double big = 4503599627370497.0;  // 2^52 + 1, already whole
  // 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it gives 1.0, so floor(x +
  // 0.5) would return 1 instead of 0. The last row is 2^51 + 0.5, a half that a double can still
  // hold, and it goes down to the even neighbour.
  const double cases[][2] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {-0.5, 0},
      {2.4, 2},
      {2.6, 3},
      {-2.6, -3},
      {7, 7},
      {0, 0},
      {0.49999999999999994, 0},
      {32767.5, 32768},
      {big, big},
      {-big, -big},
      {2251799813685248.5, 2251799813685248},
  };
  // Negative zero equals zero in this comparison, so the row for -0.5 does not fix the sign of the
  // result.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
  // NaN is unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
}

TEST(NumberTextTest, RoundHalfEvenIgnoresTheRoundingMode) {
  // Round-to-nearest is left out because a function that follows the mode would pass under it.
  // Under FE_UPWARD, std::nearbyint turns 2.5 into 3, and under FE_DOWNWARD it turns 3.5 into 3.
  const int modes[] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
  const int saved = std::fegetround();
  for (int mode : modes) {
    std::fesetround(mode);
    const double a = RoundHalfEven(2.5), b = RoundHalfEven(3.5), c = RoundHalfEven(-2.5);
    const double d = RoundHalfEven(2.6), e = RoundHalfEven(-2.4);
    // Restored before the checks, so that they and any failure output run in the usual mode and no
    // later test inherits a changed one.
    std::fesetround(saved);
    EXPECT_EQ(a, 2) << mode;
    EXPECT_EQ(b, 4) << mode;
    EXPECT_EQ(c, -2) << mode;
    EXPECT_EQ(d, 3) << mode;
    EXPECT_EQ(e, -2) << mode;
  }
}

TEST(NumberTextTest, NarrowingRoundsThenClamps) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  // Converting a double outside the target's range to an integer is undefined in C++, so the
  // limits must be applied before the cast. 32767.5 rounds to 32768 and is held at 32767; 255.5
  // rounds to 256, which fits int16 but becomes 255 for uint8. NaN compares false with both
  // limits, so clamping alone would not catch it; it must give 0.
  const struct {
    double value;
    int int16, uint8;
  } cases[] = {
      {0, 0, 0},
      {2.5, 2, 2},
      {3.5, 4, 4},
      {10, 10, 10},
      {254.5, 254, 254},
      {255.5, 256, 255},
      {256, 256, 255},
      {-0.5, 0, 0},
      {-1, -1, 0},
      {27000, 27000, 255},
      {32766.5, 32766, 255},
      {32767, 32767, 255},
      {32767.5, 32767, 255},
      {40000, 32767, 255},
      {-32768, -32768, 0},
      {-32768.5, -32768, 0},
      {-40000, -32768, 0},
      {inf, 32767, 255},
      {-inf, -32768, 0},
      {nan, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToInt16(c.value), c.int16) << c.value;
    EXPECT_EQ(ToUInt8(c.value), c.uint8) << c.value;
  }
}

TEST(NumberTextTest, ParseFlagIsSetOnlyForOne) {
  // The number is compared with 1 as it stands, without rounding: 0.9999 is false although it
  // would round to 1. Text that is not a number gives no value rather than false, so a caller can
  // tell "yes" from "0".
  const struct {
    const wchar_t* text;
    std::optional<bool> expected;
  } cases[] = {
      {L"1", true},       {L"1.0", true},      {L" 1 ", true},         {L"01", true},
      {L"2", false},      {L"0", false},       {L"-1", false},         {L"1.5", false},
      {L"0.9999", false}, {L"", std::nullopt}, {L"yes", std::nullopt}, {L"1x", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseFlag(c.text, kJapanese), c.expected)
        << ::testing::PrintToString(std::wstring(c.text));
}

}  // namespace
}  // namespace hm::settings
