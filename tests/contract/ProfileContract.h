// What every profile (INI) file reader and writer of the program must do:
// one suite, run against the system's own functions and against ours.
//
// Instantiate it with a harness type that is default-constructible and gives:
//   platform::ProfileFile& Profile();
//   std::wstring NewPath();                    // a full path where no file exists yet
//   void PutBytes(const std::wstring& path, const std::string& bytes);
//   std::optional<std::string> Bytes(const std::wstring& path);  // nothing: no file
//   void MakeReadOnly(const std::wstring& path);
//   bool KeepsLinesItDidNotWrite() const;
// The last one names the one difference the suite allows. Windows and our own
// profile change only the line of the key they write. Wine's writer rewrites
// the whole file from what it parsed, and its parser drops the blanks after a
// value, so there only the value written last keeps its padding on disk and
// blank lines go; what a reader gets back is the same either way.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/SaveThroughCopy.h"
#include "platform/Services.h"

namespace hm::contract {

// The file's lines, whatever ends them (CR LF, LF or CR alone), without
// blank lines.
inline std::vector<std::string> NonBlankLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes + "\n") {
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
  }
  return lines;
}

inline std::string Padded(const std::string& text) {
  return text + std::string(50 - text.size(), ' ');
}
inline std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

template <class Harness>
class ProfileContract : public ::testing::Test {
 protected:
  std::wstring Read(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                    std::size_t bufferChars = 50) {
    return harness.Profile().Read(path, section, key, bufferChars);
  }
  bool Write(const std::wstring& path, const std::wstring& section, const std::wstring& key,
             const std::wstring& value) {
    return harness.Profile().Write(path, section, key, value);
  }
  std::wstring FileWith(const std::string& bytes) {
    std::wstring path = harness.NewPath();
    harness.PutBytes(path, bytes);
    return path;
  }
  std::vector<std::string> LinesOf(const std::wstring& path) {
    return NonBlankLines(harness.Bytes(path).value_or(""));
  }

  Harness harness;
};

TYPED_TEST_SUITE_P(ProfileContract);

TYPED_TEST_P(ProfileContract, MissingFileSectionOrKeyReadsEmpty) {
  const std::wstring missing = this->harness.NewPath();
  EXPECT_EQ(this->Read(missing, L"A", L"x"), L"");
  EXPECT_FALSE(this->harness.Bytes(missing)) << "a read creates no file";

  const std::wstring path = this->FileWith("[A]\r\nx=1\r\n");
  EXPECT_EQ(this->Read(path, L"B", L"x"), L"");
  EXPECT_EQ(this->Read(path, L"A", L"y"), L"");
}

TYPED_TEST_P(ProfileContract, ReadsTheValueWithoutSurroundingBlanksCutToTheBuffer) {
  const std::wstring path = this->FileWith(
      "[A]\r\n"
      "padded=" +
      Padded("1") +
      "\r\n"
      "blanks= \t 6,000 \t \r\n"
      "inner=a b\r\n"
      "  spaced  =  5 \r\n"
      "quoted=\"ab\"\r\n"
      "empty=\r\n"
      "long=0123456789\r\n");
  const struct {
    const wchar_t* key;
    std::size_t bufferChars;
    const wchar_t* expected;
  } cases[] = {
      {L"padded", 50, L"1"},        {L"blanks", 50, L"6,000"},
      {L"inner", 50, L"a b"},       {L"spaced", 50, L"5"},
      {L"quoted", 50, L"ab"},       {L"empty", 50, L""},
      {L"long", 11, L"0123456789"}, {L"long", 10, L"012345678"},
      {L"long", 5, L"0123"},        {L"long", 1, L""},
      {L"blanks", 4, L"6,0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(this->Read(path, L"A", c.key, c.bufferChars), c.expected)
        << ::testing::PrintToString(std::wstring(c.key)) << " buffer " << c.bufferChars;
}

TYPED_TEST_P(ProfileContract, NamesAreFoundWhateverTheirCase) {
  const std::wstring path = this->FileWith("[Abc]\r\nKey=1\r\n");
  EXPECT_EQ(this->Read(path, L"aBC", L"kEY"), L"1");
  ASSERT_TRUE(this->Write(path, L"ABC", L"KEY", L"2"));
  EXPECT_EQ(this->LinesOf(path), (std::vector<std::string>{"[Abc]", "Key=2"}))
      << "the file's own spelling of the names stays";
}

TYPED_TEST_P(ProfileContract, ReplacesAnExistingKeyWhereItStands) {
  const std::wstring path = this->FileWith("[A]\r\nx=1\r\ny=2\r\nz=3\r\n[B]\r\ny=5\r\n");
  ASSERT_TRUE(this->Write(path, L"A", L"y", L"9"));
  EXPECT_EQ(this->LinesOf(path),
            (std::vector<std::string>{"[A]", "x=1", "y=9", "z=3", "[B]", "y=5"}));
  EXPECT_EQ(this->Read(path, L"A", L"y"), L"9");
  EXPECT_EQ(this->Read(path, L"B", L"y"), L"5") << "the same key in another section is untouched";
}

TYPED_TEST_P(ProfileContract, AddsAMissingKeyToTheEndOfItsSection) {
  const std::wstring path = this->FileWith("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
  ASSERT_TRUE(this->Write(path, L"A", L"new", L"5"));
  EXPECT_EQ(this->LinesOf(path), (std::vector<std::string>{"[A]", "x=1", "new=5", "[B]", "y=2"}));
}

TYPED_TEST_P(ProfileContract, AddsTheSectionAndTheFile) {
  const std::wstring path = this->harness.NewPath();
  ASSERT_TRUE(this->Write(path, L"S1", L"k1", L"1"));
  ASSERT_TRUE(this->Write(path, L"S2", L"k2", L"2"));
  ASSERT_TRUE(this->Write(path, L"S1", L"k3", L"3"));
  EXPECT_EQ(this->LinesOf(path),
            (std::vector<std::string>{"[S1]", "k1=1", "k3=3", "[S2]", "k2=2"}));
}

TYPED_TEST_P(ProfileContract, PaddedValuesReadBackBare) {
  const std::wstring path = this->harness.NewPath();
  ASSERT_TRUE(this->Write(path, L"A", L"first", Wide(Padded("1"))));
  ASSERT_TRUE(this->Write(path, L"A", L"last", Wide(Padded("6,000"))));
  EXPECT_EQ(this->Read(path, L"A", L"first"), L"1");
  EXPECT_EQ(this->Read(path, L"A", L"last"), L"6,000");

  const std::vector<std::string> kept{"[A]", "first=" + Padded("1"), "last=" + Padded("6,000")};
  const std::vector<std::string> rewritten{"[A]", "first=1", "last=" + Padded("6,000")};
  EXPECT_EQ(this->LinesOf(path), this->harness.KeepsLinesItDidNotWrite() ? kept : rewritten);
}

TYPED_TEST_P(ProfileContract, LinesEndedByCrOrLfAloneAreLines) {
  for (const char* end : {"\r", "\n"}) {
    const std::string e = end;
    const std::wstring path =
        this->FileWith("[A]" + e + "x=1" + e + "y=2" + e + "[B]" + e + "z=3" + e);
    EXPECT_EQ(this->Read(path, L"A", L"y"), L"2");
    EXPECT_EQ(this->Read(path, L"B", L"z"), L"3");
    ASSERT_TRUE(this->Write(path, L"A", L"y", L"9"));
    EXPECT_EQ(this->LinesOf(path), (std::vector<std::string>{"[A]", "x=1", "y=9", "[B]", "z=3"}));
    EXPECT_EQ(this->Read(path, L"A", L"x"), L"1");
    EXPECT_EQ(this->Read(path, L"B", L"z"), L"3");
  }
}

TYPED_TEST_P(ProfileContract, ReadOnlyFileIsLeftAsItWasAndTheWriteFails) {
  const std::string before = "[A]\r\nx=1\r\n";
  const std::wstring path = this->FileWith(before);
  this->harness.MakeReadOnly(path);
  EXPECT_FALSE(this->Write(path, L"A", L"x", L"2"));
  EXPECT_FALSE(this->Write(path, L"A", L"y", L"3"));
  EXPECT_FALSE(this->Write(path, L"B", L"z", L"4"));
  EXPECT_EQ(this->harness.Bytes(path), before);
  EXPECT_EQ(this->Read(path, L"A", L"x"), L"1");
  EXPECT_EQ(this->Read(path, L"A", L"y"), L"");
}

// A save of several keys: all of them in the file afterwards, the file's
// other lines kept, readers (the system's own reader too, which may hold the
// old file in memory) given the new values, and no copy left beside it.
TYPED_TEST_P(ProfileContract, WriteAllPutsEveryKeyInTheFileAndLeavesNoCopy) {
  const struct {
    const char* name;
    std::optional<std::string> file, staleCopy;
    std::vector<std::string> lines;
  } cases[] = {
      {"no file", std::nullopt, std::nullopt, {"[A]", "x=1", "y=2", "[B]", "z=3"}},
      {"a file with other keys",
       "[B]\r\nkeep=k\r\n[A]\r\ny=old\r\nq=4\r\n",
       std::nullopt,
       {"[B]", "keep=k", "z=3", "[A]", "y=2", "q=4", "x=1"}},
      {"a copy left by a crash",
       "[A]\r\nx=0\r\n",
       "[Stale]\r\ns=1\r\n",
       {"[A]", "x=1", "y=2", "[B]", "z=3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = this->harness.NewPath();
    const std::wstring copy = platform::SaveCopyPath(path);
    if (c.file) this->harness.PutBytes(path, *c.file);
    if (c.staleCopy) this->harness.PutBytes(copy, *c.staleCopy);
    const std::wstring oldX = this->Read(path, L"A", L"x");
    ASSERT_TRUE(this->harness.Profile().WriteAll(
        path, {{L"A", L"x", L"1"}, {L"A", L"y", L"2"}, {L"B", L"z", L"3"}}));
    EXPECT_EQ(this->LinesOf(path), c.lines);
    EXPECT_EQ(this->Read(path, L"A", L"x"), L"1") << "was " << ::testing::PrintToString(oldX);
    EXPECT_EQ(this->Read(path, L"B", L"z"), L"3");
    EXPECT_FALSE(this->harness.Bytes(copy)) << "the copy is gone";
  }
}

TYPED_TEST_P(ProfileContract, WriteAllToAReadOnlyFileLeavesItAsItWasAndNoCopy) {
  const std::string before = "[A]\r\nx=1\r\n";
  const std::wstring path = this->FileWith(before);
  this->harness.MakeReadOnly(path);
  EXPECT_FALSE(this->harness.Profile().WriteAll(path, {{L"A", L"x", L"2"}, {L"B", L"y", L"3"}}));
  EXPECT_EQ(this->harness.Bytes(path), before);
  EXPECT_EQ(this->Read(path, L"A", L"x"), L"1");
  EXPECT_FALSE(this->harness.Bytes(platform::SaveCopyPath(path)));
}

// ReadsBackAsWritten says truly whether a value comes back as written: plain ASCII always
// does; a narrow no-break space (the French thousands separator) is in no
// ANSI code page, and neither our files nor a code-page file keep it.
TYPED_TEST_P(ProfileContract, ReadsBackAsWrittenTellsWhetherAValueDoes) {
  for (const std::wstring value : {L"6,001", L"6.001", L"6\u202f001", L"6\u00a0001", L"\u65e5"}) {
    const std::wstring path = this->harness.NewPath();
    ASSERT_TRUE(this->Write(path, L"A", L"v", value));
    // Read from a copy of the bytes on disk, which no reader has cached.
    const auto bytes = this->harness.Bytes(path);
    ASSERT_TRUE(bytes);
    const std::wstring copy = this->harness.NewPath();
    this->harness.PutBytes(copy, *bytes);
    const bool same = this->Read(copy, L"A", L"v") == value;
    EXPECT_EQ(this->harness.Profile().ReadsBackAsWritten(value), same)
        << static_cast<int>(value.back());
  }
  EXPECT_TRUE(this->harness.Profile().ReadsBackAsWritten(L"6,001"));
  EXPECT_FALSE(this->harness.Profile().ReadsBackAsWritten(L"6\u202f001"));
}

REGISTER_TYPED_TEST_SUITE_P(ProfileContract, MissingFileSectionOrKeyReadsEmpty,
                            ReadsTheValueWithoutSurroundingBlanksCutToTheBuffer,
                            NamesAreFoundWhateverTheirCase, ReplacesAnExistingKeyWhereItStands,
                            AddsAMissingKeyToTheEndOfItsSection, AddsTheSectionAndTheFile,
                            PaddedValuesReadBackBare, LinesEndedByCrOrLfAloneAreLines,
                            ReadOnlyFileIsLeftAsItWasAndTheWriteFails,
                            WriteAllPutsEveryKeyInTheFileAndLeavesNoCopy,
                            WriteAllToAReadOnlyFileLeavesItAsItWasAndNoCopy,
                            ReadsBackAsWrittenTellsWhetherAValueDoes);

}  // namespace hm::contract
