// The settings file "haminagi.ini" beside the program: its path and the one
// read and one save through which every access goes.
#pragma once

#include <string>
#include <vector>

#include "platform/Services.h"

namespace hm::settings {

inline constexpr wchar_t kFileName[] = L"haminagi.ini";
// Values are written padded with blanks to this many characters; a read
// gives back at most one less.
inline constexpr std::size_t kValueChars = 50;

// The sections of the file: the command menu's check marks, and the
// settings of the coil mode and of the spray mode.
inline constexpr wchar_t kMenuCheck[] = L"MenuCheck";
inline constexpr wchar_t kHaminagiMode[] = L"HaminagiMode";
inline constexpr wchar_t kSattyuMode[] = L"SattyuMode";

// The program's directory and the file name joined by exactly one backslash.
std::wstring SettingsPath(const std::wstring& programDirectory);
std::wstring SettingsPath(platform::Platform& platform);

// One key of a section as text: blanks around it dropped, at most 49
// characters, empty when the file, section or key is missing.
std::wstring ReadSetting(platform::Platform& platform, const std::wstring& section,
                         const std::wstring& key);

// Whether the file can be read now, is not there (settings never saved), or
// is there but stays unreadable (held by another program, refused): then
// its values are unknown, and nothing read from it may be taken as stored.
platform::FileCheck CheckSettings(platform::Platform& platform);

// Of the keys a window would save, those whose value differs from what it
// showed when the file could not be read: only what the user changed since
// may go over the values stored.
std::vector<platform::ProfileKey> ChangedKeys(const std::vector<platform::ProfileKey>& keys,
                                              const std::vector<platform::ProfileKey>& shown);

// Whether the file has the section; false when there is no file.
bool HasSection(platform::Platform& platform, const std::wstring& section);

// Stores the keys in the order given as one save, each value padded with
// blanks to 50 characters (cut when longer): either all of them reach the
// file, or none does and the file is left as it was, and false is returned.
bool WriteSettings(platform::Platform& platform, const std::vector<platform::ProfileKey>& keys);

}  // namespace hm::settings
