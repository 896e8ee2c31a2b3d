#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/tool.h"

namespace tools {

// talptest: shows the patch area of a driver file.
int talptest_main(Tool& t, const std::vector<std::string>& args);
// Prints the listing: 0, or -1 (the file does not open), -2 (no marker), -3 (header or record cut short).
int show_patch_area(Tool& t, std::string_view path, bool test);

}  // namespace tools
