#pragma once
#include <optional>
#include <string_view>

#include "pc/core/far_ptr.h"
#include "tools/tool.h"

namespace tools {

// A string list: a 4096-byte area of zero-terminated strings, ended by an empty string.
constexpr uint16_t kStringListBytes = 4096;

// None when a string of the area contains `text`; otherwise the place behind the last string when the text
// and its zero byte fit before the end of the area (the area's start when it is empty), else none.
std::optional<pc::FarPtr> strlist_find_free(Tool& t, pc::FarPtr area, std::string_view text);
// The number of strings before the empty one (or before the area's end).
int strlist_count(Tool& t, pc::FarPtr area);

}  // namespace tools
