#include "apps/pcsim/script_line.h"

#include "apps/pcsim/unclaimed_ports.h"

namespace pcsim {

void run_script_line(Session& s, const CommandRegistry& registry, const std::string& file, const ScriptLine& line) {
    s.machine().reset_poll_budget();
    const Session::AtLine at(s, file, line.number);
    try {
        registry.run(s, line);
    } catch (...) {
        warn_of_unclaimed_ports(s);
        throw;
    }
    warn_of_unclaimed_ports(s);
}

}  // namespace pcsim
