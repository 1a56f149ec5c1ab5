// The check of a save's copy read back from the disk: a copy the disk cut
// short is refused wherever the cut falls; a copy the profile writer rewrote
// in its own way is accepted.
#include <gtest/gtest.h>

#include "platform/ProfileSaveCheck.h"
#include "platform/memory/MemoryProfile.h"

namespace hm::platform {
namespace {

using namespace std::string_literals;

// The save is played out on the in-memory profile, then cut at each length in turn. [Notes] stands
// last and is not touched by the save, so a cut inside it is noticed only if the check compares
// the old keys too, not just the written ones.
TEST(ProfileSaveCheckTest, EveryCutBeforeTheLastValueEndsIsRefused) {
  const std::string before =
      "[MenuCheck]\r\nModeSelect=1\r\nPower=2\r\n[HaminagiMode]\r\nHnTime=2\r\n[Notes]\r\nkept="
      "yes\r\n";
  memory::MemoryProfile profile;
  profile.files[L"f"] = before;
  // HnTime replaces a line already there, its value padded to 50 characters; HnInterval is new to
  // its section.
  const std::vector<NarrowKey> written = {{"HaminagiMode", "HnTime", "3" + std::string(49, ' ')},
                                          {"HaminagiMode", "HnInterval", "5"}};
  for (const auto& key : written)
    ASSERT_TRUE(profile.Write(L"f", std::wstring(key.section.begin(), key.section.end()),
                              std::wstring(key.key.begin(), key.key.end()),
                              std::wstring(key.value.begin(), key.value.end())));
  const std::string after = profile.files[L"f"];
  // "kept=yes" has 8 characters, so this is the offset just past the final value. One character
  // less leaves "kept=ye", a changed value; from here on a cut costs line-end characters at most.
  const std::size_t lastValueEnds = after.find("kept=yes") + 8;

  for (std::size_t cut = 0; cut < lastValueEnds; ++cut)
    EXPECT_FALSE(SavedIntact(before, after.substr(0, cut), written))
        << "cut after " << ::testing::PrintToString(after.substr(0, cut));
  for (std::size_t cut = lastValueEnds; cut <= after.size(); ++cut)
    EXPECT_TRUE(SavedIntact(before, after.substr(0, cut), written))
        << "only the line end is gone at " << cut;
}

TEST(ProfileSaveCheckTest, HoldsTheKeysThatEveryWriterKeepsAndNoOthers) {
  const std::vector<NarrowKey> written = {{"A", "w", "5"}};
  // The written key must show its new value, so W=4 becoming W=5 is no loss, while an untouched
  // key such as x must keep its value. Keys a reader would not find in `before`, such as z under a
  // second [A], may vanish.
  const struct {
    const char* name;
    // Not const char*: the NUL row needs its s suffix and a stored length, or the text would end
    // at "bad".
    std::string before, after;
    bool intact;
  } cases[] = {
      {"blanks and blank lines dropped", "[A]\r\n\r\n  x = 1   \r\n", "[A]\r\nx=1\r\nw=5\r\n",
       true},
      {"names in another case", "[a]\r\nX=1\r\nW=4\r\n", "[a]\r\nX=1\r\nW=5\r\n", true},
      {"quotes read off", "[A]\r\nx=\"1\"\r\n", "[A]\r\nx=1\r\nw='5'\r\n", true},
      {"a line with a NUL cut at it", "[A]\r\nbad\0y=1\r\nx=2\r\n"s, "[A]\r\nbad\r\nx=2\r\nw=5\r\n",
       true},
      {"keys under a heading that is not plain text", "[\x81]\r\nk=1\r\n[A]\r\n",
       "[?]\r\n[A]\r\nw=5\r\n", true},
      {"keys before the first heading", "x=1\r\n[A]\r\n", "[A]\r\nw=5\r\n", true},
      {"a repeated section's later copy", "[A]\r\nx=1\r\n[A]\r\nz=3\r\n", "[A]\r\nx=1\r\nw=5\r\n",
       true},
      {"a key lost", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "[A]\r\nx=1\r\nw=5\r\n", false},
      {"a key changed", "[A]\r\nx=1\r\n", "[A]\r\nx=2\r\nw=5\r\n", false},
      {"a section lost", "[B]\r\ny=2\r\n", "[A]\r\nw=5\r\n", false},
      {"the written key missing", "[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n", false},
      {"the written key with its old value", "[A]\r\nw=4\r\n", "[A]\r\nw=4\r\n", false},
      {"the written key in another section", "", "[B]\r\nw=5\r\n", false},
      {"empty after a save", "", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SavedIntact(c.before, c.after, written), c.intact) << c.name;
}

}  // namespace
}  // namespace hm::platform
