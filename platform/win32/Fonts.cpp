#include "platform/win32/Fonts.h"

#include <cmath>
#include <map>

namespace hm::win32 {

namespace {

bool FaceInstalled(const std::wstring& face, BYTE charset) {
  LOGFONTW query = {};
  query.lfCharSet = charset;
  if (!face.empty()) lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
  struct Found {
    bool any = false;
    std::wstring face;
  } found;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(
      dc, &query,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) -> int {
        auto* f = reinterpret_cast<Found*>(param);
        if (font->lfFaceName[0] == L'@') return 1;  // vertical-writing variant
        f->any = true;
        f->face = font->lfFaceName;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found.any;
}

std::wstring AnyJapaneseFace() {
  LOGFONTW query = {};
  query.lfCharSet = SHIFTJIS_CHARSET;
  std::wstring face;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(
      dc, &query,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) -> int {
        if (font->lfFaceName[0] == L'@') return 1;
        *reinterpret_cast<std::wstring*>(param) = font->lfFaceName;
        return 0;
      },
      reinterpret_cast<LPARAM>(&face), 0);
  ReleaseDC(nullptr, dc);
  return face;
}

}  // namespace

std::wstring InstalledFace(const std::wstring& requested) {
  static std::map<std::wstring, std::wstring> chosen;
  auto it = chosen.find(requested);
  if (it != chosen.end()) return it->second;
  std::wstring face = requested;
  if (!FaceInstalled(requested, DEFAULT_CHARSET)) {
    face.clear();
    for (const wchar_t* candidate : {L"Yu Gothic UI", L"Meiryo UI", L"MS Gothic"}) {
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

UniqueFont CreateUiFont(const platform::Font& font, int dpi) {
  LOGFONTW lf = {};
  lf.lfHeight = -static_cast<LONG>(std::lround(font.points * dpi / 72.0));
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, InstalledFace(font.face).c_str(), LF_FACESIZE);
  return UniqueFont(CreateFontIndirectW(&lf));
}

}  // namespace hm::win32
