#include "platform/win32/FormResources.h"

#include <cmath>

#include "platform/DecimalText.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Trace.h"

namespace hm::win32 {

namespace {

// Smaller than this at 100 %, a Japanese text cannot be read.
constexpr int kSmallestPixels = 8;

}  // namespace

void FormResources::MakeFormFont(const platform::Font& font) {
  formFontSpec_ = font;
  formFont_ = CreateUiFont(font, dpi_);
}

HFONT FormResources::FittedFont(const platform::ControlSpec& spec, const std::wstring& text,
                                int width) {
  HFONT font = FontFor(spec);
  const std::wstring& face = spec.font ? spec.font->face : formFontSpec_.face;
  // The windows are laid out for the designed face: it stays as it is.
  if (InstalledFace(face) == face) return font;
  UniqueFont smaller = SmallerFontToFit(font, text, width, MulDiv(kSmallestPixels, dpi_, 96));
  LOGFONTW lf = {};
  if (!smaller || !GetObjectW(smaller.get(), sizeof lf, &lf)) return font;
  // One font for each size a text needed, shared by the texts that need it.
  auto& kept = fitted_[{lf.lfFaceName, lf.lfWeight, lf.lfHeight}];
  if (!kept) kept = std::move(smaller);
  return kept.get();
}

HFONT FormResources::FontFor(const platform::ControlSpec& spec) {
  if (!spec.font) return formFont_.get();
  const auto& f = *spec.font;
  // Sizes are told apart to a hundredth of a point.
  const std::wstring key =
      f.face + L"|" + platform::DecimalText(std::llround(f.points * 100)) + (f.bold ? L"|b" : L"");
  auto it = fonts_.find(key);
  if (it == fonts_.end()) it = fonts_.emplace(key, CreateUiFont(f, dpi_)).first;
  return it->second.get();
}

HBITMAP FormResources::Bitmap(int resourceId) {
  auto it = bitmaps_.find(resourceId);
  if (it == bitmaps_.end()) {
    auto* bitmap =
        static_cast<HBITMAP>(TraceIfFailed(LoadImageW(instance_, MAKEINTRESOURCEW(resourceId),
                                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION),
                                           L"LoadImageW"));
    // A failed load is stored as null too, so later calls return null without trying again.
    it = bitmaps_.emplace(resourceId, UniqueBitmap(bitmap)).first;
  }
  return it->second.get();
}

HICON FormResources::Icon(int resourceId, int width, int height) {
  // The size is part of the key because the icon is loaded at that size: 16 by 16 and 32 by 32 are
  // two entries.
  const auto key = std::make_tuple(resourceId, width, height);
  auto it = icons_.find(key);
  if (it == icons_.end()) {
    auto* icon = static_cast<HICON>(TraceIfFailed(
        LoadImageW(instance_, MAKEINTRESOURCEW(resourceId), IMAGE_ICON, width, height, 0),
        L"LoadImageW"));
    it = icons_.emplace(key, UniqueIcon(icon)).first;
  }
  return it->second.get();
}

}  // namespace hm::win32
