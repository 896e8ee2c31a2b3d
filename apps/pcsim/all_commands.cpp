#include "apps/pcsim/clock_trace_commands.h"
#include "apps/pcsim/command_registry.h"

namespace pcsim {

void register_all_commands(CommandRegistry& registry) {
    register_machine_commands(registry);
    register_dos_commands(registry);
    register_xms_commands(registry);
    register_board_commands(registry);
    register_quarn_commands(registry);
    register_clock_trace_commands(registry);
    register_row_commands(registry);
}

}  // namespace pcsim
