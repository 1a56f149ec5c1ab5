// The resources built into haminagi.exe, read back as Windows reads them: the
// version record, the icons, the pictures and the manifest.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "resources/ResourceIds.h"

namespace hm::resources {
namespace {

// haminagi.exe is built into the same directory as this test program.
std::wstring ProgramPath() {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, n);
  // Cuts after the last separator and keeps it: C:\out\tests.exe gives C:\out\haminagi.exe. With
  // no separator, npos + 1 wraps to 0 and the bare file name remains.
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"haminagi.exe";
}

// Owns the module handle of haminagi.exe for as long as its resources are read. The file is mapped
// as data, so none of its code runs. A failed load leaves a null handle, which get() passes on for
// the caller to check.
class ProgramModule {
 public:
  ProgramModule()
      : module_(LoadLibraryExW(ProgramPath().c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ProgramModule() {
    if (module_) FreeLibrary(module_);
  }
  // A copy would free the same module handle a second time.
  ProgramModule(const ProgramModule&) = delete;
  ProgramModule& operator=(const ProgramModule&) = delete;
  HMODULE get() const { return module_; }

  // The bytes of one resource; empty when it is missing.
  std::string Bytes(LPCWSTR type, int id) const {
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    // The locked memory belongs to the module, so the bytes are copied out. The explicit size
    // keeps zero bytes, which binary resources contain.
    return data ? std::string(data, SizeofResource(module_, found)) : std::string();
  }

 private:
  HMODULE module_;
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running. With a null module, FindResourceW
    // would search the test program itself instead of haminagi.exe.
    ASSERT_NE(program_.get(), nullptr)
        << "build haminagi.exe beside the tests: " << ::testing::PrintToString(ProgramPath());
  }
  // Built anew for each test, before SetUp checks it.
  ProgramModule program_;
};

// Needs no ProgramModule, since the version functions open the file by its path.
TEST(VersionRecordTest, ProgramCarriesItsVersionNamesAndLanguage) {
  const std::wstring path = ProgramPath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "no version record in haminagi.exe";
  std::vector<char> record(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, record.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // VerQueryValueW hands out pointers into record, not copies, so record must outlive fixed,
  // translation and value.
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(1, 1));    // 1.1
  // MAKELONG takes the low word first, so 907 lands in the high word and 0 in the low one, which
  // reads as 907.0.
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 907));  // .907.0
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  // The length is in bytes, and each translation is a pair of 2-byte words, so 4 bytes mean
  // exactly one pair.
  ASSERT_EQ(length, 4u) << "one language only";
  EXPECT_EQ(translation[0], 0x0411);  // Japanese
  EXPECT_EQ(translation[1], 1200);    // UTF-16 texts

  const std::pair<const wchar_t*, const wchar_t*> texts[] = {
      {L"FileVersion", L"1.01.0907"},
      {L"ProductVersion", L"1.01.0907"},
      {L"ProductName", L"ハミナギ"},
      {L"InternalName", L"haminagi"},
      {L"OriginalFilename", L"haminagi.exe"},
      {L"FileDescription", L"蚊の嫌う音をパソコンの内蔵スピーカーから発します。"},
  };
  for (const auto& [name, expected] : texts) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(name)));
    // The key is the translation checked above in hexadecimal: language 0411, then code page 04b0,
    // which is 1200.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041104b0\\") + name;
    wchar_t* value = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
    EXPECT_EQ(std::wstring(value), expected);
  }
}

// The frames of an icon as its group directory lists them: width and colour depth.
std::set<std::pair<int, int>> IconFrames(const std::string& group) {
#pragma pack(push, 2)
  // Packed to 2 bytes, an entry takes 14 bytes, as in the resource. Default alignment would pad it
  // to 16, and each entry after the first would be read from the wrong offset.
  struct Entry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
  };
#pragma pack(pop)
  std::set<std::pair<int, int>> frames;
  // The header is three 2-byte words, the last of them the count at offset 4. A shorter group
  // yields no frames.
  if (group.size() < 6) return frames;
  WORD count = 0;
  memcpy(&count, group.data() + 4, sizeof count);
  // The second condition stops at the end of the data even if the count promises more. Five frames
  // need 6 + 5 * 14 = 76 bytes.
  for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(Entry) <= group.size(); ++i) {
    Entry e;
    memcpy(&e, group.data() + 6 + i * sizeof(Entry), sizeof e);
    // A width byte of 0 stands for 256, which a byte can't hold. Frames of equal width and depth
    // merge into one element of the set.
    frames.insert({e.width ? e.width : 256, e.bitCount});
  }
  return frames;
}

TEST_F(ResourcesTest, IconsHaveTheirFrames) {
  const std::set<std::pair<int, int>> coil{{16, 8}, {20, 32}, {24, 32}, {32, 32}, {48, 32}};
  const std::set<std::pair<int, int>> monitor{{16, 4}, {32, 4}};
  EXPECT_EQ(IconFrames(program_.Bytes(RT_GROUP_ICON, IDI_COIL)), coil);
  EXPECT_EQ(IconFrames(program_.Bytes(RT_GROUP_ICON, IDI_MONITOR)), monitor);

  for (int id : {IDI_COIL, IDI_MONITOR}) {
    for (int size : {16, 32}) {
      SCOPED_TRACE(::testing::Message() << "icon " << id << " at " << size << " px");
      HICON icon = static_cast<HICON>(
          LoadImageW(program_.get(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
      ASSERT_NE(icon, nullptr);
      ICONINFO info{};
      ASSERT_TRUE(GetIconInfo(icon, &info));
      BITMAP colour{};
      GetObjectW(info.hbmColor, sizeof colour, &colour);
      EXPECT_EQ(colour.bmWidth, size);
      EXPECT_EQ(colour.bmHeight, size);
      // GetIconInfo creates both bitmaps for the caller, so they are deleted apart from the icon.
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
      DestroyIcon(icon);
    }
  }
}

// For a resource with a numeric id, the name pointer is that number itself, so it is stored as an
// integer and never dereferenced. Returning TRUE asks for the next name.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  reinterpret_cast<std::vector<std::uintptr_t>*>(names)->push_back(
      reinterpret_cast<std::uintptr_t>(name));
  return TRUE;
}

TEST_F(ResourcesTest, CoilIsTheFirstIconSoThatExplorerShowsIt) {
  std::vector<std::uintptr_t> names;
  EnumResourceNamesW(program_.get(), RT_GROUP_ICON, CollectName,
                     reinterpret_cast<LONG_PTR>(&names));
  ASSERT_FALSE(names.empty());
  // The names come in the order of the resource directory, where string names precede numbers and
  // numbers ascend. An icon group with a string name or a lower id would take the coil's place.
  EXPECT_EQ(names.front(), static_cast<std::uintptr_t>(IDI_COIL));
}

// A picture loaded as the program loads it, with its pixels readable.
class Picture {
 public:
  // LR_CREATEDIBSECTION keeps the resource's own colour depth instead of converting it to the
  // screen's, so Info can report it. The zero sizes ask for the actual width and height.
  Picture(HMODULE module, int id)
      : bitmap_(static_cast<HBITMAP>(
            LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))),
        dc_(CreateCompatibleDC(nullptr)) {
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~Picture() {
    // A bitmap can't be deleted while it is selected into a DC, so the DC gets its first one back
    // before anything is freed.
    if (old_) SelectObject(dc_, old_);
    DeleteDC(dc_);
    if (bitmap_) DeleteObject(bitmap_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  BITMAP Info() const {
    BITMAP b{};
    GetObjectW(bitmap_, sizeof b, &b);
    return b;
  }
  bool Loaded() const { return bitmap_ != nullptr; }
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

TEST_F(ResourcesTest, PicturesHaveTheirSizesAndDepths) {
  const struct {
    int id, width, height, bitsPerPixel;
  } cases[] = {
      {IDB_SPRAY_CAN, 36, 38, 8},
      {IDB_WARNING_SIGN, 32, 32, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bitmap " << c.id);
    Picture picture(program_.get(), c.id);
    ASSERT_TRUE(picture.Loaded());
    const BITMAP info = picture.Info();
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
    EXPECT_EQ(info.bmBitsPixel, c.bitsPerPixel);
  }
}

// Red of any shade: the cap is shaded, darker in its spout.
bool Red(COLORREF c) {
  // RGB(128, 48, 48) just passes, with differences of 80. White fails, because its differences are
  // 0 despite the high red value.
  return GetRValue(c) >= 128 && GetRValue(c) - GetGValue(c) >= 80 &&
         GetRValue(c) - GetBValue(c) >= 80;
}

TEST_F(ResourcesTest, SprayCanCapSitsWhereTheMistStarts) {
  Picture can(program_.get(), IDB_SPRAY_CAN);
  ASSERT_TRUE(can.Loaded());
  // The mist's rays meet at pixel 16, 8, on the white ground left of the cap.
  EXPECT_EQ(can.Pixel(16, 8), RGB(255, 255, 255));
  EXPECT_EQ(can.Pixel(0, 0), RGB(255, 255, 255));
  // Pins the cap's left edge between columns 21 and 22 on each of these rows.
  for (int y = 5; y <= 9; ++y) {
    SCOPED_TRACE(::testing::Message() << "row " << y);
    EXPECT_FALSE(Red(can.Pixel(21, y)));
    EXPECT_TRUE(Red(can.Pixel(22, y)));
  }
  // The rows just above and below the cap, at a column further inside it, fix its height to rows 5
  // to 9.
  for (int y : {4, 10}) EXPECT_FALSE(Red(can.Pixel(25, y))) << "row " << y;
}

TEST_F(ResourcesTest, WarningSignStandsOnThePaleYellowOfTheCautionBox) {
  Picture sign(program_.get(), IDB_WARNING_SIGN);
  ASSERT_TRUE(sign.Loaded());
  // Three corners show that the ground is painted into the picture itself.
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}}) {
    EXPECT_EQ(sign.Pixel(x, y), RGB(255, 255, 192)) << x << ", " << y;
  }
  EXPECT_EQ(sign.Pixel(16, 14), RGB(32, 32, 32)) << "the exclamation mark";
}

TEST_F(ResourcesTest, ManifestAsksForCommonControlsDpiAwarenessAndTheCallersRights) {
  // Id 1 is where Windows looks for the manifest of an executable.
  const std::string manifest = program_.Bytes(RT_MANIFEST, 1);
  ASSERT_FALSE(manifest.empty());
  const char* fragments[] = {
      "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
      "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
      "level=\"asInvoker\"",
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
  };
  for (const char* fragment : fragments) {
    // This is a plain text search, so different spacing, quotes or attribute order in the manifest
    // fails it even where the XML means the same.
    EXPECT_NE(manifest.find(fragment), std::string::npos) << fragment;
  }
}

}  // namespace
}  // namespace hm::resources
