/*
 * Finds the settings file's path afresh for each call and hands the work to the platform's profile
 * service. Values are padded on the way out and cut to length on the way in. When an earlier read
 * failed, ChangedKeys narrows the list of keys before WriteSettings stores it.
 */
#include "settings/SettingsFile.h"

#include <algorithm>

namespace hm::settings {

std::wstring SettingsPath(const std::wstring& programDirectory) {
  std::wstring path = programDirectory;
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path + kFileName;
}

std::wstring SettingsPath(platform::Platform& platform) {
  return SettingsPath(platform.system.ProgramDirectory());
}

std::wstring ReadSetting(platform::Platform& platform, const std::wstring& section,
                         const std::wstring& key) {
  std::wstring value = platform.profile.Read(SettingsPath(platform), section, key, kValueChars);
  // The reader hands back at most one character less than its buffer, up to
  // the first NUL.
  value = value.substr(0, value.find(L'\0'));
  if (value.size() > kValueChars - 1) value.resize(kValueChars - 1);
  return value;
}

platform::FileCheck CheckSettings(platform::Platform& platform) {
  return platform.profile.Check(SettingsPath(platform));
}

std::vector<platform::ProfileKey> ChangedKeys(const std::vector<platform::ProfileKey>& keys,
                                              const std::vector<platform::ProfileKey>& shown) {
  std::vector<platform::ProfileKey> changed;
  for (const platform::ProfileKey& key : keys) {
    // Compared as exact text, so 6000 and 6,000 differ; a key absent from shown counts as changed.
    const bool same = std::any_of(shown.begin(), shown.end(), [&key](const auto& was) {
      return was.section == key.section && was.key == key.key && was.value == key.value;
    });
    if (!same) changed.push_back(key);
  }
  return changed;
}

bool HasSection(platform::Platform& platform, const std::wstring& section) {
  return platform.profile.HasSection(SettingsPath(platform), section);
}

bool WriteSettings(platform::Platform& platform, const std::vector<platform::ProfileKey>& keys) {
  // Pads a copy, so the caller's values stay bare; 6,000 gets 45 blanks.
  std::vector<platform::ProfileKey> padded = keys;
  for (auto& key : padded) {
    key.value = key.value.substr(0, kValueChars);
    key.value.resize(kValueChars, L' ');
  }
  return platform.profile.WriteAll(SettingsPath(platform), padded);
}

}  // namespace hm::settings
