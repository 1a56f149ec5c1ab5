/*
 * Asks Windows for the current high contrast setting; if the query fails, the answer is off.
 */
#include "platform/win32/HighContrast.h"

#include <windows.h>

namespace hm::win32 {

bool HighContrastOn() {
  HIGHCONTRASTW contrast = {};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace hm::win32
