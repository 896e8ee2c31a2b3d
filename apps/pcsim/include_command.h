#pragma once
#include <string>

#include "apps/pcsim/command_registry.h"

namespace pcsim {

// A script file that a script includes: its text, or none. The built-in demo answers with the example
// scripts compiled in beside it; scripts run from a file read their includes from their folder.
using IncludeSource = const char* (*)(const std::string& name);

// `include FILE`: the lines of another script run at this place, against the same machine. A failure in
// them names the included file and its line. Names in the included script are relative to its own folder.
// `top_key` is the full path of the script that runs first (an include of it is a loop).
void register_include_command(CommandRegistry& registry, IncludeSource builtin = nullptr,
                              const std::string& top_key = {});

// The example scripts compiled into pcsim with the demo, by file name.
const char* builtin_example(const std::string& name);

}  // namespace pcsim
