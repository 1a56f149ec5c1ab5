// Whole numbers written as digits for the windows and the traces.
#include <gtest/gtest.h>

#include <limits>

#include "platform/DecimalText.h"

namespace hm::platform {
namespace {

TEST(DecimalTextTest, WritesEveryWholeNumberAsItsDigits) {
  const struct {
    long long number;
    const wchar_t* text;
  } cases[] = {
      {0, L"0"},
      {7, L"7"},
      {-7, L"-7"},
      {6000, L"6000"},
      {27000, L"27000"},
      {std::numeric_limits<long long>::max(), L"9223372036854775807"},
      {std::numeric_limits<long long>::min(), L"-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalText(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace hm::platform
