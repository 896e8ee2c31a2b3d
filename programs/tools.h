#pragma once
#include <span>

#include "tools/tool_program.h"

namespace programs {

// The tool programs, one row each (one file each in programs/).
extern const tools::ToolRow kTalpatch;
extern const tools::ToolRow kTalptest;

std::span<const tools::ToolRow* const> tool_rows();

}  // namespace programs
