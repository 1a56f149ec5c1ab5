#include "platform/SaveThroughCopy.h"

#include "platform/ProfileSaveCheck.h"
#include "platform/StoppedSave.h"

namespace hm::platform {

namespace {

bool OverwriteChecked(CopySteps& steps, const std::wstring& path, const std::string& bytes) {
  return steps.Overwrite(path, bytes) && steps.ReadBytes(path) == bytes;
}

// Puts the checked bytes in the place of the linked file's own. While they
// are written the copy holds the record of this save, so that a save that
// stops midway is finished from it. A write refused or cut short leaves the
// file as it was, or puts the old bytes back, and the copy goes: nothing of a
// refused save comes back later. Only when even that fails does the copy
// stay, for the next read or save.
bool OverwriteLinked(CopySteps& steps, const std::wstring& path, const std::wstring& copy,
                     const StoppedSave& save) {
  steps.Remove(copy);
  if (!steps.WriteBytes(copy, StoppedSaveRecord(path, save))) {
    steps.Remove(copy);
    return false;
  }
  const bool saved = OverwriteChecked(steps, path, save.after);
  if (saved || steps.ReadBytes(path) == save.before || OverwriteChecked(steps, path, save.before))
    steps.Remove(copy);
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
  const std::optional<std::string> record = steps.ReadBytes(copy);
  if (!record || record->empty()) return true;
  // Only a save of a linked file leaves a record, and never under a link.
  if (steps.IsLinked(copy) || !steps.IsLinked(path)) return true;
  const std::optional<StoppedSave> save = ReadStoppedSave(path, *record);
  if (!save) return true;
  const std::optional<std::string> file = steps.ReadBytes(path);
  if (!file) return false;
  // A file that reads otherwise was written since: the record is stale.
  if (LeftByStoppedSave(*file, *save) && !OverwriteChecked(steps, path, save->after)) return false;
  steps.Remove(copy);
  return true;
}

bool SaveThroughCopy(ProfileFile& profile, CopySteps& steps, const std::wstring& path,
                     const std::vector<ProfileKey>& keys) {
  if (steps.IsReadOnly(path) || !FinishStoppedSave(steps, path)) return false;
  const std::wstring copy = SaveCopyPath(path);
  const std::optional<std::string> before = steps.ReadBytes(path);
  if (!before) return false;
  // Whatever stands at the copy's name (a copy left by a crash, another
  // program's file, a link) goes as a name: a link is never followed.
  steps.Remove(copy);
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
  if (steps.IsLinked(path)) return OverwriteLinked(steps, path, copy, {*before, *after});
  if (steps.Replace(copy, path)) return true;
  steps.Remove(copy);
  return false;
}

}  // namespace hm::platform
