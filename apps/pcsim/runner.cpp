#include "apps/pcsim/runner.h"

#include <ostream>

#include "apps/pcsim/board_advice.h"
#include "apps/pcsim/clock_trace_commands.h"
#include "apps/pcsim/command_registry.h"
#include "apps/pcsim/include_command.h"
#include "apps/pcsim/script_line.h"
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
              std::ostream& out, std::ostream& err, IncludeSource builtin, const std::string& top_key,
              const RunOptions& options) {
    std::vector<ScriptLine> lines;
    try {
        lines = parse_script(text);
    } catch (const ScriptSyntaxError& e) {
        err << script_name << ":" << e.line() << ": " << e.what() << "\n";
        return 1;
    }
    CommandRegistry registry;
    register_all_commands(registry);
    register_include_command(registry, builtin, top_key);
    Session session(script_dir, out, err);
    if (options.setup) options.setup(session);
    for (const ScriptLine& line : lines) {
        const std::string at = script_name + ":" + std::to_string(line.number) + ": ";
        // A fault's likely cause, on a line of its own after it.
        auto cause = [&](const std::string& fault, bool wait) {
            const std::string c = fault_cause(session, fault, wait);
            return c.empty() ? c : at + c + "\n";
        };
        try {
            run_script_line(session, registry, script_name, line);
        } catch (const ExpectationFailed& e) {
            out.flush();
            err << at << "expectation failed: " << e.what() << "\n";
            return 1;
        } catch (const ScriptError& e) {
            out.flush();
            err << at << e.what() << "\n";
            return 1;
        } catch (const pc::PollBudgetExceeded& e) {
            out.flush();
            err << at << "machine fault: " << e.what() << "\n" << cause(e.what(), true);
            return 1;
        } catch (const pc::MachineError& e) {
            out.flush();
            err << at << "machine fault: " << e.what() << "\n" << cause(e.what(), false);
            return 1;
        } catch (const std::exception& e) {
            out.flush();
            err << at << e.what() << "\n";
            return 1;
        }
    }
    report_virtual_time(session, out);
    return 0;
}
}  // namespace

int run_script(const std::string& text, const std::string& script_name, const std::filesystem::path& script_dir,
               std::ostream& out, std::ostream& err, const RunOptions& options) {
    std::error_code ec;
    const std::filesystem::path self =
        std::filesystem::weakly_canonical(script_dir / std::filesystem::path(script_name).filename(), ec);
    return run_lines(text, script_name, script_dir, out, err, nullptr, ec ? std::string() : self.string(), options);
}

int run_demo(std::ostream& out, std::ostream& err, const std::filesystem::path& dir, const RunOptions& options) {
    return run_lines(demo_script(), "demo", dir, out, err, builtin_example, "built-in demo", options);
}

}  // namespace pcsim
