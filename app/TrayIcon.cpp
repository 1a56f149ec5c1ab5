#include "app/TrayIcon.h"

#include <cmath>

namespace hm {

platform::NotifyIconData MakeNotifyIconData(std::uintptr_t hWnd, std::uint32_t uID,
                                            std::uint32_t uFlags, std::uint32_t uCallbackMessage,
                                            std::uintptr_t hIcon, const std::wstring& tip) {
  std::wstring field = tip.substr(0, kTipChars);
  field.resize(kTipChars, L' ');
  return {hWnd, uID, uFlags, uCallbackMessage, hIcon, field};
}

int TrayMessageFromMouseX(double xTwips, double twipsPerPixelX) {
  const long x = std::lround(xTwips);
  const long perPixel = std::lround(twipsPerPixelX);
  if (perPixel <= 0) return 0;
  return static_cast<int>(x / perPixel);
}

}  // namespace hm
