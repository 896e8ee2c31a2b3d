#include "apps/pcsim/command_registry.h"

namespace pcsim {

void register_dos_commands(CommandRegistry&) {}

}  // namespace pcsim
