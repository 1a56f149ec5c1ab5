// The length limit of a digits-only field, which counts digits: the
// thousands separator that the field's arrows write takes no digit's place.
#pragma once

#include <cstddef>
#include <string_view>

namespace hm::platform {

// How many characters of `inserted`, from its start, a field that holds at
// most `limit` digits takes in place of its selection, `kept` being the
// text outside the selection: as many as keep the digits of the whole
// within the limit. A full-width digit counts as the digit it is typed for.
std::size_t InsertedLength(std::wstring_view kept, std::wstring_view inserted, std::size_t limit);

}  // namespace hm::platform
