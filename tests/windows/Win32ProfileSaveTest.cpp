// A save through the system's profile writer on files in each encoding that
// writer keeps: the copy read back from the disk is understood, so the save
// goes through and the values read back. A settings file reached through a
// hard or symbolic link stays linked after every save, and a save cut short
// on it leaves the file whole or a checked copy that the next save finishes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ProfileText.h"
#include "platform/SaveThroughCopy.h"
#include "platform/StoppedSave.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32Profile.h"

namespace hm::win32 {
namespace {

std::wstring TempFile(const wchar_t* name) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  return std::wstring(temp) + L"hm-save-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return out;
}

TEST(Win32ProfileSaveTest, SavesIntoFilesOfEveryEncodingTheWriterKeeps) {
  const std::string text = "[A]\r\nkeep=k\r\nx=0\r\n";
  const struct {
    const wchar_t* name;
    std::string bytes;
    std::wstring value, readBack;
  } cases[] = {
      {L"ansi.ini", text, L"6,000", L"6,000"},
      {L"ansi-outside.ini", text, L"6\u202f000", L"6?000"},
      {L"utf8-bom.ini", "\xEF\xBB\xBF" + text, L"6,000", L"6,000"},
      {L"utf16le.ini", Utf16(text, false), L"6\u202f000", L"6\u202f000"},
      {L"utf16be.ini", Utf16(text, true), L"6,000", L"6,000"},
  };
  Win32Profile profile;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.name)));
    const std::wstring path = TempFile(c.name);
    ASSERT_TRUE(WriteFileBytes(path, c.bytes));
    EXPECT_TRUE(profile.WriteAll(path, {{L"A", L"x", c.value}, {L"B", L"y", L"1"}}));
    const std::wstring read = profile.Read(path, L"A", L"x", 50);
    if (c.value != c.readBack) {
      // What the code page cannot show becomes its default character.
      EXPECT_NE(read, c.value);
    } else {
      EXPECT_EQ(read, c.readBack);
    }
    EXPECT_EQ(profile.Read(path, L"A", L"keep", 50), L"k");
    EXPECT_EQ(profile.Read(path, L"B", L"y", 50), L"1");
    EXPECT_EQ(ReadFileBytes(platform::SaveCopyPath(path)), "") << "no copy left";
    DeleteFileW(path.c_str());
  }
}

// How the program's folder holds its settings file: as the file itself, or
// as a link to the file a portable-app manager keeps in a folder of its own.
enum class Held { kPlain, kHardLink, kSymbolicLink };

std::wstring HeldName(Held held) {
  switch (held) {
    case Held::kPlain:
      return L"plain";
    case Held::kHardLink:
      return L"hard-link";
    case Held::kSymbolicLink:
      return L"symbolic-link";
  }
  return {};
}

// The program's folder and the manager's, each with its haminagi.ini; both
// are removed with everything in them when the test ends.
class LinkedSettings {
 public:
  explicit LinkedSettings(Held held) : held_(held) {
    const std::wstring base = TempFile(HeldName(held).c_str());
    program_ = base + L"-program";
    kept_ = base + L"-kept";
    CreateDirectoryW(program_.c_str(), nullptr);
    CreateDirectoryW(kept_.c_str(), nullptr);
  }
  ~LinkedSettings() {
    for (const std::wstring& folder : {program_, kept_}) {
      for (const wchar_t* name : {L"\\haminagi.ini", L"\\haminagi.in~"}) {
        SetFileAttributesW((folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW((folder + name).c_str());
      }
      RemoveDirectoryW(folder.c_str());
    }
  }
  LinkedSettings(const LinkedSettings&) = delete;
  LinkedSettings& operator=(const LinkedSettings&) = delete;

  // Writes the file and links the program's name to it; false when the system
  // does not let this user make the link.
  bool Make(const std::string& bytes) {
    if (held_ == Held::kPlain) return WriteFileBytes(Path(), bytes);
    if (!WriteFileBytes(Kept(), bytes)) return false;
    if (held_ == Held::kHardLink) return CreateHardLinkW(Path().c_str(), Kept().c_str(), nullptr);
    // Without the privilege, Windows 10 and later make the link for a user in
    // developer mode when asked to.
    constexpr DWORD kUnprivileged = 0x2;
    return (CreateSymbolicLinkW(Path().c_str(), Kept().c_str(), kUnprivileged) ||
            CreateSymbolicLinkW(Path().c_str(), Kept().c_str(), 0)) &&
           GetFileAttributesW(Path().c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  std::wstring Path() const { return program_ + L"\\haminagi.ini"; }
  std::wstring Copy() const { return platform::SaveCopyPath(Path()); }
  // The file the other name leads to: the manager's, or the program's own.
  std::wstring Kept() const { return held_ == Held::kPlain ? Path() : kept_ + L"\\haminagi.ini"; }

  // Whether the program's name is still what it was made as, read from the
  // system directly: the reparse attribute of the name itself, and the number
  // of names the file has.
  void ExpectStillHeld() const {
    const DWORD attributes = GetFileAttributesW(Path().c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0, held_ == Held::kSymbolicLink);
    HANDLE file = CreateFileW(Kept().c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION info = {};
    EXPECT_TRUE(GetFileInformationByHandle(file, &info));
    CloseHandle(file);
    EXPECT_EQ(info.nNumberOfLinks, held_ == Held::kHardLink ? 2u : 1u);
  }

 private:
  Held held_;
  std::wstring program_, kept_;
};

const std::string kStored = "[MenuCheck]\r\nPower=2\r\n[Notes]\r\nkept=yes\r\n";
const Held kEveryHeld[] = {Held::kPlain, Held::kHardLink, Held::kSymbolicLink};

// Only a symbolic link may be out of reach: Windows makes one only for a user
// with the privilege or in developer mode, and Wine's call makes nothing.
#define MAKE_OR_NEXT(settings, held, bytes)                             \
  if (!(settings).Make(bytes)) {                                        \
    ASSERT_EQ(held, Held::kSymbolicLink) << "error " << GetLastError(); \
    std::printf("no symbolic link made here: case left out\n");         \
    continue;                                                           \
  }

TEST(Win32ProfileSaveTest, AFileHeldThroughALinkStaysLinkedAndTheKeptFileTakesEverySave) {
  for (Held held : kEveryHeld) {
    SCOPED_TRACE(::testing::PrintToString(HeldName(held)));
    LinkedSettings settings(held);
    MAKE_OR_NEXT(settings, held, kStored);
    EXPECT_EQ(IsLinkedFile(settings.Path()), held != Held::kPlain);
    Win32Profile profile;
    // The settings dialog's save, then the exit's, as in one run.
    EXPECT_TRUE(profile.WriteAll(settings.Path(), {{L"HaminagiMode", L"HnTime", L"4"}}));
    EXPECT_TRUE(profile.WriteAll(settings.Path(), {{L"MenuCheck", L"Power", L"1"}}));
    settings.ExpectStillHeld();
    EXPECT_EQ(profile.Read(settings.Kept(), L"HaminagiMode", L"HnTime", 50), L"4");
    EXPECT_EQ(profile.Read(settings.Kept(), L"MenuCheck", L"Power", 50), L"1");
    EXPECT_EQ(profile.Read(settings.Kept(), L"Notes", L"kept", 50), L"yes");
    EXPECT_EQ(ReadFileBytes(settings.Copy()), "") << "no copy left";
  }
}

// The save's own steps on the disk, except that the writes over the file fail
// partway, as on a full disk: the first half of the bytes reaches the file,
// the rest does not, and the write says so. `cuts` writes fail so; the writes
// after them go through.
class CutOverwrites final : public Win32SaveSteps {
 public:
  explicit CutOverwrites(int cuts) : cuts_(cuts) {}
  bool Overwrite(const std::wstring& path, const std::string& bytes) override {
    if (cuts_ == 0) return Win32SaveSteps::Overwrite(path, bytes);
    --cuts_;
    Win32SaveSteps::Overwrite(path, bytes.substr(0, bytes.size() / 2));
    return false;
  }

 private:
  int cuts_;
};

TEST(Win32ProfileSaveTest, AWriteOverALinkedFileCutShortPutsTheOldBytesBack) {
  for (Held held : kEveryHeld) {
    SCOPED_TRACE(::testing::PrintToString(HeldName(held)));
    LinkedSettings settings(held);
    MAKE_OR_NEXT(settings, held, kStored);
    Win32Profile profile;
    CutOverwrites steps(1);
    const bool saved = platform::SaveThroughCopy(profile, steps, settings.Path(),
                                                 {{L"MenuCheck", L"Power", L"1"}});
    // A plain file is replaced in one step and never written over.
    EXPECT_EQ(saved, held == Held::kPlain);
    if (!saved) {
      EXPECT_EQ(ReadFileBytes(settings.Kept()), kStored);
    }
    settings.ExpectStillHeld();
    EXPECT_EQ(ReadFileBytes(settings.Copy()), "") << "no copy left";
  }
}

// What finishes it: the next start's first read, or a save.
TEST(Win32ProfileSaveTest,
     ALinkedFileLeftHalfWrittenIsFinishedFromTheCheckedCopyByTheNextReadOrSave) {
  for (Held held : {Held::kHardLink, Held::kSymbolicLink}) {
    for (const bool byRead : {true, false}) {
      SCOPED_TRACE(::testing::PrintToString(HeldName(held)) + (byRead ? " read" : " save"));
      LinkedSettings settings(held);
      MAKE_OR_NEXT(settings, held, kStored);
      Win32Profile profile;
      // The write and the one that would put the old bytes back both cut
      // short, as a crash in the middle leaves it: half a file, and the copy.
      CutOverwrites steps(2);
      EXPECT_FALSE(platform::SaveThroughCopy(profile, steps, settings.Path(),
                                             {{L"HaminagiMode", L"HnTime", L"4"}}));
      const std::optional<std::string> half = ReadFileBytes(settings.Kept());
      ASSERT_TRUE(half);
      EXPECT_NE(*half, kStored);
      const std::optional<std::string> copy = ReadFileBytes(settings.Copy());
      ASSERT_TRUE(copy);
      const auto record = platform::ReadStoppedSave(settings.Path(), *copy);
      ASSERT_TRUE(record) << "the copy holds the record of the save";
      EXPECT_EQ(record->before, kStored);
      EXPECT_EQ(platform::FindValue(record->after, "HaminagiMode", "HnTime"), "4");

      if (byRead) {
        EXPECT_EQ(profile.Read(settings.Path(), L"HaminagiMode", L"HnTime", 50), L"4");
      } else {
        EXPECT_TRUE(profile.WriteAll(settings.Path(), {{L"MenuCheck", L"Power", L"1"}}));
        EXPECT_EQ(profile.Read(settings.Kept(), L"MenuCheck", L"Power", 50), L"1");
      }
      settings.ExpectStillHeld();
      EXPECT_EQ(profile.Read(settings.Kept(), L"HaminagiMode", L"HnTime", 50), L"4");
      EXPECT_EQ(profile.Read(settings.Kept(), L"Notes", L"kept", 50), L"yes");
      EXPECT_EQ(ReadFileBytes(settings.Copy()), "") << "no copy left";
    }
  }
}

// A file with the read-only attribute, or a file linked to one, is never
// written, whatever the file system would allow (under Wine root may write
// it); the save says so, and leaves nothing beside it that a later read
// would take.
TEST(Win32ProfileSaveTest, AReadOnlyFileIsNeverWrittenAndItsRefusedSaveLeavesNothing) {
  for (Held held : kEveryHeld) {
    SCOPED_TRACE(::testing::PrintToString(HeldName(held)));
    LinkedSettings settings(held);
    MAKE_OR_NEXT(settings, held, kStored);
    ASSERT_TRUE(SetFileAttributesW(settings.Kept().c_str(), FILE_ATTRIBUTE_READONLY));
    Win32Profile profile;
    EXPECT_FALSE(profile.WriteAll(settings.Path(), {{L"MenuCheck", L"Power", L"1"}}));
    EXPECT_EQ(ReadFileBytes(settings.Kept()), kStored);
    EXPECT_EQ(ReadFileBytes(settings.Copy()), "") << "a copy was left";
    EXPECT_NE(GetFileAttributesW(settings.Kept().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    // Made writable again by hand, the file keeps what the user wrote.
    SetFileAttributesW(settings.Kept().c_str(), FILE_ATTRIBUTE_NORMAL);
    const std::string edited = "[MenuCheck]\r\nPower=2\r\n[Notes]\r\nkept=edited\r\n";
    ASSERT_TRUE(WriteFileBytes(settings.Kept(), edited));
    EXPECT_EQ(profile.Read(settings.Path(), L"Notes", L"kept", 50), L"edited");
    EXPECT_EQ(ReadFileBytes(settings.Kept()), edited);
  }
}

// Whatever stands at the copy's name and is not this save's own record is
// never written over the file, nor written through: the file keeps its
// bytes through a read, and a save puts only its keys in.
TEST(Win32ProfileSaveTest, ACopyTheProgramDidNotLeaveIsNeverTakenNorFollowed) {
  const std::string garbage = std::string("\x8f\x00\xff[MenuCheck]\r\nPower=1\r\n", 20) + "\x01";
  const std::string older = "[MenuCheck]\r\nPower=1\r\n";
  enum class Kind { kBytes, kRecordOfAnother, kHardLinkToAnother, kFolder };
  const struct {
    const char* name;
    Kind kind;
    std::string bytes;
    bool readOnly;
  } copies[] = {
      {"random bytes, read-only", Kind::kBytes, garbage, true},
      {"an older whole copy, read-only", Kind::kBytes, older, true},
      {"an older whole copy, writable", Kind::kBytes, older, false},
      {"another file's record", Kind::kRecordOfAnother, "", false},
      {"a hard link to another file", Kind::kHardLinkToAnother, older, false},
      {"a folder", Kind::kFolder, "", false},
  };
  for (Held held : {Held::kPlain, Held::kHardLink}) {
    for (const auto& c : copies) {
      SCOPED_TRACE(::testing::PrintToString(HeldName(held)) + ", " + c.name);
      LinkedSettings settings(held);
      MAKE_OR_NEXT(settings, held, kStored);
      const std::wstring other = settings.Kept() + L".other";
      switch (c.kind) {
        case Kind::kBytes:
          ASSERT_TRUE(WriteFileBytes(settings.Copy(), c.bytes));
          break;
        case Kind::kRecordOfAnother:
          ASSERT_TRUE(WriteFileBytes(
              settings.Copy(),
              platform::StoppedSaveRecord(L"C:\\other\\haminagi.ini", {kStored, older})));
          break;
        case Kind::kHardLinkToAnother:
          ASSERT_TRUE(WriteFileBytes(other, c.bytes));
          ASSERT_TRUE(CreateHardLinkW(settings.Copy().c_str(), other.c_str(), nullptr));
          break;
        case Kind::kFolder:
          ASSERT_TRUE(CreateDirectoryW(settings.Copy().c_str(), nullptr));
          break;
      }
      if (c.readOnly) SetFileAttributesW(settings.Copy().c_str(), FILE_ATTRIBUTE_READONLY);
      Win32Profile profile;
      EXPECT_EQ(profile.Read(settings.Path(), L"MenuCheck", L"Power", 50), L"2");
      EXPECT_EQ(ReadFileBytes(settings.Kept()), kStored);

      const bool saved = profile.WriteAll(settings.Path(), {{L"HaminagiMode", L"HnTime", L"4"}});
      // Only a folder cannot give way to the save's copy: the save says so.
      EXPECT_EQ(saved, c.kind != Kind::kFolder);
      EXPECT_EQ(profile.Read(settings.Kept(), L"MenuCheck", L"Power", 50), L"2");
      EXPECT_EQ(profile.Read(settings.Kept(), L"Notes", L"kept", 50), L"yes");
      EXPECT_EQ(profile.Read(settings.Kept(), L"HaminagiMode", L"HnTime", 50), saved ? L"4" : L"");
      settings.ExpectStillHeld();
      if (c.kind == Kind::kHardLinkToAnother) {
        EXPECT_EQ(ReadFileBytes(other), c.bytes) << "written through the link";
        DeleteFileW(other.c_str());
      }
      if (c.kind == Kind::kFolder) {
        RemoveDirectoryW(settings.Copy().c_str());
      } else {
        EXPECT_EQ(ReadFileBytes(settings.Copy()), "") << "the copy stays";
      }
    }
  }
}

TEST(Win32ProfileSaveTest, AFileHeldWithoutSharingIsUnreadableNotMissing) {
  const std::wstring path = TempFile(L"held.ini");
  ASSERT_TRUE(WriteFileBytes(path, kStored));
  Win32Profile profile;
  EXPECT_EQ(profile.Check(path), platform::FileCheck::kReadable);
  EXPECT_EQ(profile.Check(path + L".none"), platform::FileCheck::kNoFile);
  {
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(profile.Check(path), platform::FileCheck::kUnreadable);
    // The system's reader answers such a file as one without the key.
    EXPECT_EQ(profile.Read(path, L"MenuCheck", L"Power", 50), L"");
    EXPECT_FALSE(profile.WriteAll(path, {{L"MenuCheck", L"Power", L"1"}}));
    CloseHandle(holder);
  }
  EXPECT_EQ(ReadFileBytes(path), kStored);
  DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace hm::win32
