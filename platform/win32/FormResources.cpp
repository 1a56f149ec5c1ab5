/*
 * Makes fonts, bitmaps and icons on first request and hands out plain handles that the maps go on
 * owning. MakeFormFont has to run before FontFor is asked about a spec without its own font, or
 * the answer is null.
 */
#include "platform/win32/FormResources.h"

#include "platform/win32/Fonts.h"
#include "platform/win32/Trace.h"

namespace hm::win32 {

void FormResources::MakeFormFont(const platform::Font& font) {
  formFont_ = CreateUiFont(font, dpi_);
}

HFONT FormResources::FontFor(const platform::ControlSpec& spec) {
  if (!spec.font) return formFont_.get();
  const auto& f = *spec.font;
  // The key holds all that tells two fonts apart here: the bold one ends in "|b", so it never
  // shares an entry with the regular one.
  const std::wstring key = f.face + L"|" + std::to_wstring(f.points) + (f.bold ? L"|b" : L"");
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
