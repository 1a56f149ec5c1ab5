// Whether profile text written by a save holds what the save put in and kept
// what it did not touch.
#pragma once

#include <string>
#include <vector>

namespace hm::platform {

struct NarrowKey {
  std::string section, key, value;
};

// True when `after` reads back every written key as written, and every other
// key of `before` as it was. Only keys on lines of printable ASCII under a
// heading of printable ASCII are held to that: every profile writer keeps
// those lines as they stand, while it may rewrite others (Wine's writer cuts
// a line at a NUL, for one).
bool SavedIntact(const std::string& before, const std::string& after,
                 const std::vector<NarrowKey>& written);

}  // namespace hm::platform
