#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/tool.h"

namespace tools {

// talpatch: writes monitor timings into the patch area of the register-level driver's file.
int talpatch_main(Tool& t, const std::vector<std::string>& args);

// One box of talpatch on standard output: 0 the banner, 1-9 the errors, -1 the usage box.
void show_message(Tool& t, int code);
// The result box: the board (value 1-7) or the resolution found (8-20), the two paths and the count.
void show_summary(Tool& t, int value, std::string_view target, std::string_view monitor, int count);

// The model text of a board class (1, 2, 5, 6, 7), "unknown board" for any other value up to 7.
const char* board_text(int value);

}  // namespace tools
