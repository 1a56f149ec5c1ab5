// Whether the user has asked Windows for high contrast: while it is on, the
// program's designed colours give way to the system's, which the user chose
// to be readable.
#pragma once

namespace hm::win32 {

bool HighContrastOn();

}  // namespace hm::win32
