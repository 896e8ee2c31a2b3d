#include "apps/pcsim/runner.h"

#include <cctype>
#include <ostream>

#include "apps/pcsim/clock_trace_commands.h"
#include "apps/pcsim/command_registry.h"
#include "apps/pcsim/include_command.h"
#include "apps/pcsim/session.h"
#include "pc/core/errors.h"
#include "pc/picture/monitor.h"
#include "programs/drivers.h"

namespace pcsim {

std::string command_help() {
    CommandRegistry registry;
    register_all_commands(registry);
    register_include_command(registry);
    return registry.usage_text();
}

namespace {
// "GDDART10 (for the ARTIST-10 ...)": a program the prompt started, with the board its description names
// when it is one of the drivers.
std::string program_and_board(const std::string& started) {
    std::string name;
    for (char c : started) name.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    if (name.ends_with(".EXE")) name.resize(name.size() - 4);
    if (const size_t slash = name.find_last_of("\\:"); slash != std::string::npos) name = name.substr(slash + 1);
    for (const gd::DriverVariant* v : programs::driver_variants()) {
        const std::string file = v->file_name;
        if (name != v->identity && name != file.substr(0, file.find('.'))) continue;
        std::string board = v->description.board_name;
        board.erase(board.find_last_not_of(' ') + 1);
        board.erase(0, board.find_first_not_of(' '));
        return started + " (the driver for the " + board + ")";
    }
    return started;
}

// Why a wait that cannot end most likely happened, for someone who wrote the script: the programs started
// and the boards attached, and what to look at.
std::string likely_cause(Session& s, const std::string& fault) {
    std::string boards;
    if (const auto* monitors = s.machine().get<pc::Monitors>())
        for (const pc::MonitorSource* m : monitors->all()) boards += (boards.empty() ? "" : ", ") + m->monitor_name();
    std::string programs;
    for (const std::string& p : programs_started(s)) programs += (programs.empty() ? "" : ", ") + program_and_board(p);
    const std::string attached = "boards attached: " + (boards.empty() ? std::string("none") : boards) +
                                 "; programs started: " + (programs.empty() ? std::string("none") : programs);
    if (fault.find("no device claims port") != std::string::npos)
        return "likely cause: no board answers at that port: attach the driver's board where the driver looks for it "
               "(board KIND [port=N]) (" + attached + ")";
    return "likely cause: the driver runs on a board it is not written for (the README's table names each driver's "
           "board KIND), or a parameter word set through API code 30 points it at another port or pauses the chip (" +
           attached + ")";
}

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
    Session session(script_dir, out);
    if (options.setup) options.setup(session);
    for (const ScriptLine& line : lines) {
        session.machine().reset_poll_budget();
        const std::string at = script_name + ":" + std::to_string(line.number) + ": ";
        try {
            registry.run(session, line);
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
            err << at << "machine fault: " << e.what() << "\n" << at << likely_cause(session, e.what()) << "\n";
            return 1;
        } catch (const pc::MachineError& e) {
            out.flush();
            err << at << "machine fault: " << e.what() << "\n";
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
