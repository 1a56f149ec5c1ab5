// When a copy found beside the settings file may be written over it: only
// the program's own record of a save of this very file, stopped while it
// wrote over the linked file, and only while the file reads as that save
// could have left it. And when a file that cannot be read is looked at again.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/FileReading.h"
#include "platform/SaveThroughCopy.h"
#include "platform/StoppedSave.h"
#include "platform/memory/MemoryProfile.h"

namespace hm::platform {
namespace {

using namespace std::string_literals;

// Takes one save through its stages: StoppedSaveRecord packs it and ReadStoppedSave unpacks it,
// LeftByStoppedSave judges what the settings file holds, and FinishStoppedSave acts on file and
// copy together. The first two tests need only strings, while the next two run against FakeSteps,
// whose files, links and refusals are set before each call. The path and the save below are shared
// by these four tests; the last one checks LookAgain alone, with no files.
const std::wstring kPath = L"C:\\Tools\\haminagi.ini";
// The old text is 22 bytes and the new one 30. Within the first 22 they differ only at offset 19,
// the digit of Power (2 against 1); from offset 22 the new text goes on with the More line. The
// cut points in the tests below count on these offsets.
const StoppedSave kSave = {"[MenuCheck]\r\nPower=2\r\n", "[MenuCheck]\r\nPower=1\r\nMore=3\r\n"};

TEST(StoppedSaveTest, ARecordReadsBackOnlyWholeAndForItsOwnFile) {
  const std::string record = StoppedSaveRecord(kPath, kSave);
  const auto read = ReadStoppedSave(kPath, record);
  // Stops the test here on an empty result, since the next lines dereference it.
  ASSERT_TRUE(read);
  EXPECT_EQ(read->before, kSave.before);
  EXPECT_EQ(read->after, kSave.after);

  // One bit changes and the length stays the same, so the sizes alone cannot give this record
  // away.
  std::string flipped = record;
  flipped[flipped.size() - 3] ^= 1;
  const struct {
    const char* name;
    std::wstring path;
    // A std::string rather than a char pointer, because the random bytes end in two zeros; their s
    // suffix keeps both, where a plain literal would be cut at the first.
    std::string copy;
  } refused[] = {
      {"another file's record", L"C:\\Other\\haminagi.ini", record},
      {"cut short", kPath, record.substr(0, record.size() - 1)},
      {"a byte changed", kPath, flipped},
      {"a byte added", kPath, record + "x"},
      {"the heading alone", kPath, record.substr(0, record.find('\n') + 1)},
      {"a whole settings file", kPath, kSave.after},
      {"empty", kPath, ""},
      {"random bytes", kPath, "\x8f\x01; haminagi stopped save 1 1 0\r\n\0\0"s},
      {"sizes that are no numbers", kPath, "; haminagi stopped save -1 x 0000000000000000\r\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ReadStoppedSave(c.path, c.copy));
  }
}

TEST(StoppedSaveTest, TheFileMustReadAsTheStoppedSaveCouldHaveLeftIt) {
  const std::string& before = kSave.before;
  const std::string& after = kSave.after;
  // In each row marked true, the file is no longer than the new text and every byte is the old
  // one, the new one or a zero. Cutting at 25 ends in "Mor"; the zeros start at offset 20, just
  // after Power=1. The hand edit is 29 bytes, short enough to fit, but has a semicolon at offset
  // 22 where the new text has M. Power=7 matches neither text at offset 19.
  const struct {
    const char* name;
    std::string file;
    bool left;
  } cases[] = {
      {"as it was", before, true},
      {"written whole", after, true},
      {"half the new bytes over the old", after.substr(0, 12) + before.substr(12), true},
      {"the new bytes cut short", after.substr(0, 25), true},
      {"zeros where a cut write left them", after.substr(0, 20) + std::string(5, '\0'), true},
      {"the old bytes put back over the new", before + after.substr(before.size()), true},
      {"empty", "", true},
      {"edited by hand since", "[MenuCheck]\r\nPower=2\r\n;note\r\n", false},
      {"a value changed", "[MenuCheck]\r\nPower=7\r\n", false},
      {"longer than either", after + "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LeftByStoppedSave(c.file, kSave), c.left);
  }
}

// Files by name, some of them linked; the profile writer writes the same.
class FakeSteps final : public CopySteps {
 public:
  memory::MemoryProfile profile;
  std::map<std::wstring, std::string>& files = profile.files;
  std::set<std::wstring> linked;
  // Looked up by Overwrite alone; WriteBytes and Replace pay no heed to it.
  std::set<std::wstring> refused;  // whose writes fail before any byte lands

  // A missing file reads as an empty string and never as nullopt, so no test using these steps
  // meets a read without a result.
  std::optional<std::string> ReadBytes(const std::wstring& path) override {
    auto file = files.find(path);
    return file == files.end() ? std::string() : file->second;
  }
  // Creates only: a name already present is refused and its bytes stay, so an old copy has to be
  // removed before a new one can be written.
  bool WriteBytes(const std::wstring& path, const std::string& bytes) override {
    if (files.count(path)) return false;
    files[path] = bytes;
    return true;
  }
  void Flush(const std::wstring&) override {}
  // The source must exist, or operator[] would make an empty entry and the target would end up
  // empty.
  bool Replace(const std::wstring& from, const std::wstring& to) override {
    files[to] = files[from];
    files.erase(from);
    return true;
  }
  void Remove(const std::wstring& path) override { files.erase(path); }
  bool IsLinked(const std::wstring& path) override { return linked.count(path) > 0; }
  // False even for a name in `refused`, so a save learns of the refusal only when Overwrite
  // returns false.
  bool IsReadOnly(const std::wstring&) override { return false; }
  bool Overwrite(const std::wstring& path, const std::string& bytes) override {
    if (refused.count(path)) return false;
    files[path] = bytes;
    return true;
  }
  std::string ComparableText(const std::string& bytes) override { return bytes; }
  // Narrows character by character, which is right only for ASCII text such as the keys and values
  // used here.
  std::string ComparableValue(const std::wstring& text) override {
    return std::string(text.begin(), text.end());
  }
};

TEST(StoppedSaveTest, OnlyTheOwnRecordOfTheLinkedFileIsFinished) {
  const std::wstring copy = SaveCopyPath(kPath);
  const std::string half = kSave.after.substr(0, 12) + kSave.before.substr(12);
  const std::string edited = "[MenuCheck]\r\nPower=2\r\n;by hand\r\n";
  const std::string record = StoppedSaveRecord(kPath, kSave);
  // Three outcomes are told apart: the file gets the new text and the copy goes, the file is kept
  // and the copy goes, or both stay untouched. The last applies when the file is no link, the copy
  // is itself a link, or the copy is not this file's record.
  const struct {
    const char* name;
    std::string copy, file;
    bool fileLinked, copyLinked;
    std::string fileAfter;
    bool copyStays;
  } cases[] = {
      {"half written: finished", record, half, true, false, kSave.after, false},
      {"stopped before writing: finished", record, kSave.before, true, false, kSave.after, false},
      {"written whole: the copy goes", record, kSave.after, true, false, kSave.after, false},
      {"edited since: the stale copy goes", record, edited, true, false, edited, false},
      {"beside a plain file", record, half, false, false, half, true},
      {"the copy a link", record, half, true, true, half, true},
      {"another file's record", StoppedSaveRecord(L"C:\\Other\\haminagi.ini", kSave), half, true,
       false, half, true},
      {"an older whole copy", kSave.after, kSave.before, true, false, kSave.before, true},
      {"random bytes", "\x01\x02garbage\xff", kSave.before, true, false, kSave.before, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSteps steps;
    steps.files = {{kPath, c.file}, {copy, c.copy}};
    if (c.fileLinked) steps.linked.insert(kPath);
    if (c.copyLinked) steps.linked.insert(copy);
    // True is expected in every row, also where the copy is left alone, so the result does not
    // tell whether a save was finished.
    EXPECT_TRUE(FinishStoppedSave(steps, kPath));
    EXPECT_EQ(steps.files[kPath], c.fileAfter);
    EXPECT_EQ(steps.files.count(copy) > 0, c.copyStays);
  }
}

// A linked file that refuses every write (its owner's rights, not its
// read-only attribute): the save says so and leaves no record, so a hand
// edit made while the program is stopped is what the next start reads.
TEST(StoppedSaveTest, ASaveRefusedByTheLinkedFileLeavesNothingForLater) {
  FakeSteps steps;
  steps.files[kPath] = kSave.before;
  steps.linked.insert(kPath);
  // Saved whole once the file takes writes: the refusal is the file's alone.
  ASSERT_TRUE(SaveThroughCopy(steps.profile, steps, kPath, {{L"MenuCheck", L"More", L"3"}}));
  // The save above added the More line; the old text goes back so that the refused save starts
  // from it.
  steps.files[kPath] = kSave.before;
  steps.refused.insert(kPath);
  EXPECT_FALSE(SaveThroughCopy(steps.profile, steps, kPath, {{L"MenuCheck", L"Power", L"1"}}));
  EXPECT_EQ(steps.files.count(SaveCopyPath(kPath)), 0u) << "a record was left";
  // Writes must work again here: with the refusal still in place, the edited text would survive
  // even if a record had been left, and the last check would prove nothing.
  steps.refused.clear();
  steps.files[kPath] = "[MenuCheck]\r\nPower=2\r\n;edited\r\n";
  EXPECT_TRUE(FinishStoppedSave(steps, kPath));
  EXPECT_EQ(steps.files[kPath], "[MenuCheck]\r\nPower=2\r\n;edited\r\n");
}

TEST(StoppedSaveTest, AFileThatCannotBeReadIsLookedAtAgainForAShortWhileOnly) {
  // The limit itself is already too late: one millisecond below it still allows another look. A
  // readable or missing file is settled at once, even at 0 ms.
  const struct {
    FileCheck found;
    int elapsedMs;
    bool again;
  } cases[] = {
      {FileCheck::kUnreadable, 0, true},
      {FileCheck::kUnreadable, kUnreadablePatienceMs - 1, true},
      {FileCheck::kUnreadable, kUnreadablePatienceMs, false},
      {FileCheck::kReadable, 0, false},
      {FileCheck::kNoFile, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsedMs);
    // The cast is there to print the enum, as a scoped enum has no stream output of its own; the
    // trace gives only the time, which several rows share.
    EXPECT_EQ(LookAgain(c.found, c.elapsedMs), c.again) << static_cast<int>(c.found);
  }
}

}  // namespace
}  // namespace hm::platform
