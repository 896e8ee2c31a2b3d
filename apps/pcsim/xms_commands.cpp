#include "apps/pcsim/command_registry.h"

namespace pcsim {

void register_xms_commands(CommandRegistry&) {}

}  // namespace pcsim
