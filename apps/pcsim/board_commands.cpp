#include "apps/pcsim/command_registry.h"

namespace pcsim {

void register_board_commands(CommandRegistry&) {}

}  // namespace pcsim
