// The notification-area record and the decoding of the icon's notifications.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Services.h"

namespace hm {

inline constexpr std::uint32_t kTrayIconId = 1;
inline constexpr std::size_t kTipChars = 64;

// The record with the arguments in field order; the tip is put left-aligned
// into a field of exactly 64 characters, filled with blanks or cut.
platform::NotifyIconData MakeNotifyIconData(std::uintptr_t hWnd, std::uint32_t uID,
                                            std::uint32_t uFlags, std::uint32_t uCallbackMessage,
                                            std::uintptr_t hIcon, const std::wstring& tip);

// The mouse message that a notification carries: the icon's callback arrives
// as a mouse move whose X, in twips, is the message number in pixels. Exact at
// every screen resolution.
int TrayMessageFromMouseX(double xTwips, double twipsPerPixelX);

}  // namespace hm
