// The limit of a digits-only field counts digits, so that every number its
// arrows write with a thousands separator can also be typed or pasted.
#include <gtest/gtest.h>

#include "platform/DigitLimit.h"

namespace hm::platform {
namespace {

TEST(DigitLimitTest, TakesWhatKeepsTheDigitsWithinTheLimit) {
  const struct {
    const wchar_t* kept;
    const wchar_t* inserted;
    std::size_t limit, taken;
  } cases[] = {
      {L"", L"27,000", 5, 6},     // the separator takes no digit's place
      {L"", L"1,234,567", 5, 7},  // cut before the sixth digit
      {L"", L"123456", 5, 5},       {L"26,998", L"7", 5, 0},  // a sixth digit typed is refused
      {L"26,99", L"8", 5, 1},       {L"2", L"6,999", 5, 5},
      {L"", L"２７，０００", 5, 6},                        // full-width digits count as digits
      {L"", L"１２３４５６", 5, 5}, {L"1", L"a,b", 2, 3},  // what is no digit is left to the field
      {L"10", L"", 2, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InsertedLength(c.kept, c.inserted, c.limit), c.taken)
        << ::testing::PrintToString(std::wstring(c.kept)) << " + "
        << ::testing::PrintToString(std::wstring(c.inserted));
  }
}

}  // namespace
}  // namespace hm::platform
