// The product name: the title of every message box and the tray tooltip.
#pragma once

#include "resources/Version.h"

namespace hm {
inline constexpr wchar_t kProductName[] = L"" HAMINAGI_PRODUCT_NAME;
}  // namespace hm
