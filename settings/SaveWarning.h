// The warnings shown when a save did not reach the settings file, and when
// the file is there but could not be read.
#pragma once

#include <string>

#include "platform/Services.h"

namespace hm::settings {

// "Could not write the settings file; <unsaved> was not saved", with the
// file's full path, in a warning box titled with the product name.
void WarnNotSaved(platform::Platform& platform, const std::wstring& unsaved);

// "Could not read the settings file; <whatWasDone>", with the file's full
// path, in a box titled with the product name.
void WarnNotRead(platform::Platform& platform, const std::wstring& whatWasDone);

}  // namespace hm::settings
