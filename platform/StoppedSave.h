// The copy a save of a linked settings file leaves beside it while it writes
// over the file: the new bytes, the old ones, the path of the file they
// belong to, and a check sum over all of it. A copy is finished only when it
// holds such a record of this very file and the file still reads as that
// save could have left it; any other copy (foreign bytes, an older save, a
// record of another file) is not the program's stopped save.
#pragma once

#include <optional>
#include <string>

namespace hm::platform {

struct StoppedSave {
  std::string before, after;
};

// The copy's bytes for a save of `path` from `before` to `after`.
std::string StoppedSaveRecord(const std::wstring& path, const StoppedSave& save);

// The save a copy records for `path`; nothing for any other bytes.
std::optional<StoppedSave> ReadStoppedSave(const std::wstring& path, const std::string& copy);

// Whether the file's bytes are what a write of `after` over `before`, or of
// `before` back over that, can leave when it stops: each byte is one of
// theirs at its place, or a NUL a cut write may leave, and the file is no
// longer than the longer of the two. A file edited since reads otherwise.
bool LeftByStoppedSave(const std::string& file, const StoppedSave& save);

}  // namespace hm::platform
