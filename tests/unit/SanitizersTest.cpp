// The native tests run under AddressSanitizer and UndefinedBehaviorSanitizer,
// and either stops the run at the first fault it sees.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

#ifdef HM_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Each fault goes through volatile memory, so that an optimising build keeps
// the store and the sum that nothing else reads.
void WriteOnePastTheEnd() {
  std::vector<int> values(4);
  volatile int* data = values.data();
  volatile std::size_t index = values.size();
  data[index] = 1;
}

volatile int sum = 0;

void AddOneToLargest() {
  volatile int largest = INT_MAX;
  sum = largest + 1;
}

TEST(SanitizersTest, AFaultStopsTheRun) {
  if (!kSanitized) GTEST_SKIP() << "built without the sanitizers";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(WriteOnePastTheEnd(), "AddressSanitizer: heap-buffer-overflow");
  EXPECT_DEATH(AddOneToLargest(), "runtime error: signed integer overflow");
}

}  // namespace
