/*
 * Joins fixed Japanese text, the caller's phrase and the settings file's path into one message
 * box.
 */
#include "settings/SaveWarning.h"

#include "resources/Version.h"
#include "settings/SettingsFile.h"

namespace hm::settings {

void WarnNotSaved(platform::Platform& platform, const std::wstring& unsaved) {
  // は follows the phrase directly, so it has to be a noun phrase without a full stop.
  platform.toolkit.ShowMessage(L"設定ファイルに書き込めませんでした。" + unsaved +
                                   L"は保存されていません。\n" + SettingsPath(platform),
                               kProductName);
}

void WarnNotRead(platform::Platform& platform, const std::wstring& whatWasDone) {
  platform.toolkit.ShowMessage(
      L"設定ファイルを読み込めませんでした。" + whatWasDone + L"\n" + SettingsPath(platform),
      kProductName);
}

}  // namespace hm::settings
