#include "platform/SaveThroughCopy.h"

#include "platform/ProfileSaveCheck.h"

namespace hm::platform {

namespace {

bool OverwriteChecked(CopySteps& steps, const std::wstring& path, const std::string& bytes) {
  return steps.Overwrite(path, bytes) && steps.ReadBytes(path) == bytes;
}

// Puts the checked bytes in the place of the linked file's own. A write cut
// short (a full disk) puts the old bytes back, which fit where they were; if
// even that fails, the copy stays, marked whole, for the next read or save.
bool OverwriteLinked(CopySteps& steps, const std::wstring& path, const std::wstring& copy,
                     const std::string& before, const std::string& after) {
  steps.MarkWhole(copy);
  const bool saved = OverwriteChecked(steps, path, after);
  if (saved || OverwriteChecked(steps, path, before)) steps.Remove(copy);
  return saved;
}

}  // namespace

std::wstring SaveCopyPath(const std::wstring& path) {
  std::wstring copy = path;
  if (!copy.empty()) copy.back() = copy.back() == L'~' ? L'_' : L'~';
  return copy;
}

bool FinishStoppedSave(CopySteps& steps, const std::wstring& path) {
  const std::wstring copy = SaveCopyPath(path);
  if (!steps.IsMarkedWhole(copy)) return true;
  const std::optional<std::string> last = steps.ReadBytes(copy);
  if (!last || !OverwriteChecked(steps, path, *last)) return false;
  steps.Remove(copy);
  return true;
}

bool SaveThroughCopy(ProfileFile& profile, CopySteps& steps, const std::wstring& path,
                     const std::vector<ProfileKey>& keys) {
  if (!FinishStoppedSave(steps, path)) return false;
  const std::wstring copy = SaveCopyPath(path);
  const std::optional<std::string> before = steps.ReadBytes(path);
  if (!before) return false;
  bool saved = steps.WriteBytes(copy, *before);
  for (const ProfileKey& key : keys)
    saved = saved && profile.Write(copy, key.section, key.key, key.value);
  std::optional<std::string> after;
  if (saved) {
    // The profile writer can report success for a file the disk cut short,
    // and its own reader may answer from what it holds in memory: only the
    // bytes on disk tell.
    steps.Flush(copy);
    after = steps.ReadBytes(copy);
    std::vector<NarrowKey> written;
    written.reserve(keys.size());
    for (const ProfileKey& key : keys)
      written.push_back({steps.ComparableValue(key.section), steps.ComparableValue(key.key),
                         steps.ComparableValue(key.value)});
    saved =
        after && SavedIntact(steps.ComparableText(*before), steps.ComparableText(*after), written);
  }
  if (!saved) {
    steps.Remove(copy);
    return false;
  }
  if (steps.IsLinked(path)) return OverwriteLinked(steps, path, copy, *before, *after);
  if (steps.Replace(copy, path)) return true;
  steps.Remove(copy);
  return false;
}

}  // namespace hm::platform
