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

// X is the message number times twips per pixel, exact in double; dividing
// before rounding gives the number back at every scale, where rounding both
// first loses it whenever twips per pixel is not whole (7.5 at 192 dpi).
int TrayMessageFromMouseX(double xTwips, double twipsPerPixelX) {
  return static_cast<int>(std::lround(xTwips / twipsPerPixelX));
}

}  // namespace hm
