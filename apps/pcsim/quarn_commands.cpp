#include "apps/pcsim/command_registry.h"

namespace pcsim {

void register_quarn_commands(CommandRegistry&) {}

}  // namespace pcsim
