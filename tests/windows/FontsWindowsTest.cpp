// The faces the windows are drawn in, against the fonts the system has: the
// face chosen for a requested one is installed and covers Japanese, and a
// face wider than the designed one is made smaller until the text the windows
// are laid out for fits the room it was given.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "platform/win32/Fonts.h"

namespace hm::win32 {
namespace {

// Every face the system lists with the Japanese character set.
std::set<std::wstring> JapaneseFaces() {
  LOGFONTW query = {};
  query.lfCharSet = SHIFTJIS_CHARSET;
  std::set<std::wstring> faces;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(
      screen, &query,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) -> int {
        if (font->lfFaceName[0] != L'@')
          reinterpret_cast<std::set<std::wstring>*>(param)->insert(font->lfFaceName);
        return 1;
      },
      reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, screen);
  return faces;
}

// The text's width in pixels in a font made here, of the face at the height.
int WidthIn(const std::wstring& face, LONG pixels, const std::wstring& text) {
  LOGFONTW lf = {};
  lf.lfHeight = -pixels;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&lf);
  const int width = TextWidth(font, text);
  DeleteObject(font);
  return width;
}

TEST(FontsWindowsTest, TheFaceChosenForARequestedOneIsInstalledAndCoversJapanese) {
  const std::set<std::wstring> installed = JapaneseFaces();
  ASSERT_FALSE(installed.empty()) << "this system has no Japanese font";
  for (const wchar_t* requested :
       {L"MS UI Gothic", L"Yu Gothic UI", L"Meiryo UI", L"A face no system has"}) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(requested)));
    const std::wstring chosen = InstalledFace(requested);
    EXPECT_EQ(installed.count(chosen), 1u) << ::testing::PrintToString(chosen);
    if (installed.count(requested)) {
      EXPECT_EQ(chosen, requested) << "an installed face is kept";
    }
  }
}

// The windows are laid out for the designed face, in which this caption at 9
// points is 116 pixels wide at 96 dots per inch.
constexpr wchar_t kCaption[] = L"使い過ぎにご注意下さい";
constexpr int kDesignedWidth = 116;

TEST(FontsWindowsTest, AWideFaceIsMadeSmallerUntilTheTextFitsItsRoom) {
  // Faces whose Japanese characters are all a full em wide: wider than the
  // designed face, whose kana are narrower.
  int wideFaces = 0;
  for (const wchar_t* face : {L"IPAGothic", L"MS Gothic", L"Noto Sans CJK JP"}) {
    if (!JapaneseFaces().count(face)) continue;
    SCOPED_TRACE(::testing::PrintToString(std::wstring(face)));
    ASSERT_GT(WidthIn(face, 12, kCaption), kDesignedWidth) << "not a wide face";
    ++wideFaces;
    for (int dpi : {96, 144, 192}) {
      SCOPED_TRACE(dpi);
      const int room = kDesignedWidth * dpi / 96;
      UniqueFont font = CreateUiFont({face, 9, false}, dpi);
      const int width = TextWidth(font.get(), kCaption);
      EXPECT_LE(width, room) << "the text runs out of its room";
      EXPECT_GE(width, room * 8 / 10) << "made smaller than it needs";
    }
  }
  if (wideFaces == 0) GTEST_SKIP() << "no wide Japanese face on this system";
}

}  // namespace
}  // namespace hm::win32
