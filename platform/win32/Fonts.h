// Fonts by face name and point size at the screen's resolution, with a
// fallback to a font that covers Japanese where the face is not installed.
#pragma once

#include "platform/Layout.h"
#include "platform/win32/Handles.h"

namespace hm::win32 {

// The face actually used for a requested one: itself when installed, else
// the first installed of the Japanese user-interface faces, else any font
// with the Japanese character set.
std::wstring InstalledFace(const std::wstring& requested);

UniqueFont CreateUiFont(const platform::Font& font, int dpi);

}  // namespace hm::win32
