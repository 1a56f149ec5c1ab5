// The warning shown when a save did not reach the settings file.
#pragma once

#include <string>

#include "platform/Services.h"

namespace hm::settings {

// "Could not write the settings file; <unsaved> was not saved", with the
// file's full path, in a warning box titled with the product name.
void WarnNotSaved(platform::Platform& platform, const std::wstring& unsaved);

}  // namespace hm::settings
