#include "platform/SaveThroughCopy.h"

#include "platform/ProfileSaveCheck.h"

namespace hm::platform {

bool SaveThroughCopy(ProfileFile& profile, CopySteps& steps, const std::wstring& path,
                     const std::vector<ProfileKey>& keys) {
  const std::optional<std::string> before = steps.ReadBytes(path);
  if (!before) return false;
  const std::wstring copy = SaveCopyPath(path);
  bool saved = steps.WriteBytes(copy, *before);
  for (const ProfileKey& key : keys)
    saved = saved && profile.Write(copy, key.section, key.key, key.value);
  if (saved) {
    // The profile writer can report success for a file the disk cut short,
    // and its own reader may answer from what it holds in memory: only the
    // bytes on disk tell.
    steps.Flush(copy);
    const std::optional<std::string> after = steps.ReadBytes(copy);
    std::vector<NarrowKey> written;
    for (const ProfileKey& key : keys)
      written.push_back({steps.ComparableValue(key.section), steps.ComparableValue(key.key),
                         steps.ComparableValue(key.value)});
    saved =
        after && SavedIntact(steps.ComparableText(*before), steps.ComparableText(*after), written);
  }
  saved = saved && steps.Replace(copy, path);
  if (!saved) steps.Remove(copy);
  return saved;
}

}  // namespace hm::platform
