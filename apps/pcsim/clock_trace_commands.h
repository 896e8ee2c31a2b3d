#pragma once
#include <iosfwd>

#include "apps/pcsim/command_registry.h"

namespace pcsim {

// `clock` (the virtual time that has passed) and `trace ports on|off` (port writes to the graphics
// boards, with register and command names).
void register_clock_trace_commands(CommandRegistry& registry);

// The virtual time the machine has run, as `clock` prints it; the end of a run prints it too.
void report_virtual_time(Session& session, std::ostream& out);

}  // namespace pcsim
