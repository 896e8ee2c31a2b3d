#pragma once
#include "tools/tool_data.h"

namespace tools {

// The line-list class's prototype object: no lines, count 0, capacity 0, the operations' routine numbers.
LineListObject linelist_prototype();

}  // namespace tools
