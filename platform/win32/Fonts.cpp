#include "platform/win32/Fonts.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

// Where the designed face is missing, in this order: the Japanese interface
// face of Windows 10 and 11, present without their optional Japanese fonts;
// that of Windows 7 and 8; the designed face's proportional sibling, which
// some systems have on its own; and the faces a Linux system under Wine
// most often has, the first with metrics closest to the designed face's.
constexpr const wchar_t* kStandIns[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS PGothic", L"IPAPGothic",
                                        L"Noto Sans CJK JP"};

bool FaceInstalled(const std::wstring& face, BYTE charset) {
  LOGFONTW query = {};
  query.lfCharSet = charset;
  if (!face.empty()) lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
  bool found = false;
  WindowDC screen(nullptr);
  EnumFontFamiliesExW(
      screen.get(), &query,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) -> int {
        if (font->lfFaceName[0] == L'@') return 1;  // vertical-writing variant
        *reinterpret_cast<bool*>(param) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// The first proportional face with the Japanese character set, else the
// first fixed-pitch one: the windows are laid out for a proportional face.
std::wstring AnyJapaneseFace() {
  LOGFONTW query = {};
  query.lfCharSet = SHIFTJIS_CHARSET;
  struct Found {
    std::wstring proportional, fixed;
  } found;
  WindowDC screen(nullptr);
  EnumFontFamiliesExW(
      screen.get(), &query,
      [](const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD, LPARAM param) -> int {
        if (font->lfFaceName[0] == L'@') return 1;
        auto* f = reinterpret_cast<Found*>(param);
        // The bit is set for a variable pitch, despite its name.
        if (metrics->tmPitchAndFamily & TMPF_FIXED_PITCH) {
          f->proportional = font->lfFaceName;
          return 0;
        }
        if (f->fixed.empty()) f->fixed = font->lfFaceName;
        return 1;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  return found.proportional.empty() ? found.fixed : found.proportional;
}

}  // namespace

std::wstring InstalledFace(const std::wstring& requested) {
  static std::map<std::wstring, std::wstring> chosen;
  auto it = chosen.find(requested);
  if (it != chosen.end()) return it->second;
  std::wstring face = requested;
  if (!FaceInstalled(requested, DEFAULT_CHARSET)) {
    face.clear();
    for (const wchar_t* candidate : kStandIns) {
      if (FaceInstalled(candidate, DEFAULT_CHARSET)) {
        face = candidate;
        break;
      }
    }
    if (face.empty()) face = AnyJapaneseFace();
    if (face.empty()) face = requested;
  }
  chosen[requested] = face;
  return face;
}

int TextWidth(HFONT font, const std::wstring& text) {
  WindowDC screen(nullptr);
  SIZE size = {};
  SelectedObject selected(screen.get(), font);
  GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

UniqueFont SmallerFontToFit(HFONT font, const std::wstring& text, int width, int smallest) {
  UniqueFont smaller;
  LOGFONTW lf = {};
  if (!GetObjectW(font, sizeof lf, &lf) || lf.lfHeight >= 0) return smaller;
  // Heights are negative: the character height in pixels. Each size is
  // measured, as a face's widths do not follow its height in proportion.
  while (TextWidth(smaller ? smaller.get() : font, text) > width && -lf.lfHeight > smallest) {
    lf.lfHeight += 1;
    smaller = UniqueFont(TraceIfFailed(CreateFontIndirectW(&lf), L"CreateFontIndirectW"));
  }
  return smaller;
}

namespace {

LOGFONTW Describe(const std::wstring& face, LONG height, bool bold) {
  LOGFONTW lf = {};
  lf.lfHeight = height;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return lf;
}

// The windows are laid out for the metrics of the designed face, in which
// this text at 9 points (12 pixels at 96 dots per inch) is 116 pixels wide.
// A wider face (a fallback, or the designed name mapped to another font) is
// made smaller until the text fits, so that captions stay inside their
// controls.
constexpr wchar_t kReferenceText[] = L"使い過ぎにご注意下さい";
constexpr double kReferenceHeight = 12, kReferenceWidth = 116;

int ReferenceWidth(const std::wstring& face, LONG height) {
  LOGFONTW lf = Describe(face, -height, false);
  UniqueFont font(TraceIfFailed(CreateFontIndirectW(&lf), L"CreateFontIndirectW"));
  return TextWidth(font.get(), kReferenceText);
}

// The height of the face for text of `pixels` in the designed face: that
// height, unless the face is wider; then the largest height at which the
// reference text fits the room it has in the designed face. A face's widths
// do not follow its height in proportion (hinting, bitmaps at small sizes),
// so each height tried is measured.
LONG FittedHeight(const std::wstring& face, double pixels) {
  static std::map<std::pair<std::wstring, double>, LONG> fitted;
  const auto key = std::make_pair(face, pixels);
  auto it = fitted.find(key);
  if (it != fitted.end()) return it->second;
  LONG height = std::lround(pixels);
  const int atReference = ReferenceWidth(face, static_cast<LONG>(kReferenceHeight));
  if (atReference > kReferenceWidth) {
    const double room = kReferenceWidth * pixels / kReferenceHeight;
    height = std::lround(pixels * kReferenceWidth / atReference);
    while (height > 1 && ReferenceWidth(face, height) > room) --height;
  }
  fitted[key] = height;
  return height;
}

}  // namespace

UniqueFont CreateUiFont(const platform::Font& font, int dpi) {
  const std::wstring face = InstalledFace(font.face);
  const LONG height = FittedHeight(face, font.points * dpi / 72.0);
  LOGFONTW lf = Describe(face, -height, font.bold);
  return UniqueFont(TraceIfFailed(CreateFontIndirectW(&lf), L"CreateFontIndirectW"));
}

}  // namespace hm::win32
