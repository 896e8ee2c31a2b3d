#pragma once
#include <string>

#include "apps/pcsim/command_registry.h"

namespace pcsim {

// One line of a script, run as every script runs its lines (the top script and those it includes): the
// wait budget starts afresh, warnings name the line's place, and after the line, also when it failed, the
// runner looks for what the script's author should hear of (accesses to ports no device claims).
void run_script_line(Session& s, const CommandRegistry& registry, const std::string& file, const ScriptLine& line);

}  // namespace pcsim
