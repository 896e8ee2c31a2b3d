#include "apps/pcsim/command_registry.h"

namespace pcsim {

void register_all_commands(CommandRegistry& registry) {
    register_machine_commands(registry);
}

}  // namespace pcsim
