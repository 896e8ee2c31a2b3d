#include "apps/pcsim/runner.h"

#include <ostream>

#include "apps/pcsim/clock_trace_commands.h"
#include "apps/pcsim/command_registry.h"
#include "apps/pcsim/include_command.h"
#include "apps/pcsim/session.h"
#include "pc/core/errors.h"

namespace pcsim {

std::string command_help() {
    CommandRegistry registry;
    register_all_commands(registry);
    register_include_command(registry);
    return registry.usage_text();
}

namespace {
int run_lines(const std::string& text, const std::string& script_name, const std::filesystem::path& script_dir,
              std::ostream& out, std::ostream& err, IncludeSource builtin, const RunOptions& options) {
    std::vector<ScriptLine> lines;
    try {
        lines = parse_script(text);
    } catch (const ScriptError& e) {
        err << script_name << ": " << e.what() << "\n";
        return 1;
    }
    CommandRegistry registry;
    register_all_commands(registry);
    register_include_command(registry, builtin);
    Session session(script_dir, out);
    if (options.setup) options.setup(session);
    for (const ScriptLine& line : lines) {
        session.machine().reset_poll_budget();
        try {
            registry.run(session, line);
        } catch (const ExpectationFailed& e) {
            out.flush();
            err << script_name << ":" << line.number << ": expectation failed: " << e.what() << "\n";
            return 1;
        } catch (const ScriptError& e) {
            out.flush();
            err << script_name << ":" << line.number << ": " << e.what() << "\n";
            return 1;
        } catch (const pc::MachineError& e) {
            out.flush();
            err << script_name << ":" << line.number << ": machine fault: " << e.what() << "\n";
            return 1;
        } catch (const std::exception& e) {
            out.flush();
            err << script_name << ":" << line.number << ": " << e.what() << "\n";
            return 1;
        }
    }
    report_virtual_time(session, out);
    return 0;
}
}  // namespace

int run_script(const std::string& text, const std::string& script_name, const std::filesystem::path& script_dir,
               std::ostream& out, std::ostream& err, const RunOptions& options) {
    return run_lines(text, script_name, script_dir, out, err, nullptr, options);
}

int run_demo(std::ostream& out, std::ostream& err, const std::filesystem::path& dir, const RunOptions& options) {
    return run_lines(demo_script(), "demo", dir, out, err, builtin_example, options);
}

}  // namespace pcsim
