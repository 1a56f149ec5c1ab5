/*
 * Joins a fixed failure sentence, the caller's wording for what was lost and the settings path
 * into one message.
 */
#include "settings/SaveWarning.h"

#include "resources/Version.h"
#include "settings/SettingsFile.h"

namespace hm::settings {

void WarnNotSaved(platform::Platform& platform, const std::wstring& unsaved) {
  platform.toolkit.ShowMessage(L"設定ファイルに書き込めませんでした。" + unsaved +
                                   L"は保存されていません。\n" + SettingsPath(platform),
                               kProductName);
}

}  // namespace hm::settings
