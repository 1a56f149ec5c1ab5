// Fonts by face name and point size at the screen's resolution, with a
// fallback to a font that covers Japanese where the face is not installed.
#pragma once

#include "platform/Layout.h"
#include "platform/win32/Handles.h"

namespace hm::win32 {

// The face actually used for a requested one: itself when installed, else
// the first installed of the Japanese user-interface faces, else any
// proportional font with the Japanese character set, else any such font.
std::wstring InstalledFace(const std::wstring& requested);

UniqueFont CreateUiFont(const platform::Font& font, int dpi);

// The largest smaller size of the font, down to `smallest` pixels high, in
// which the text fits `width` pixels; null where it fits the font itself.
UniqueFont SmallerFontToFit(HFONT font, const std::wstring& text, int width, int smallest);

// How wide the text is in the font, in pixels, measured on the screen.
int TextWidth(HFONT font, const std::wstring& text);

}  // namespace hm::win32
