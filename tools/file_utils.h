#pragma once
#include <string_view>

#include "tools/tool.h"

namespace tools {

// 1 when the path is not empty and names an existing file, else 0.
int file_exists(Tool& t, std::string_view path);

}  // namespace tools
