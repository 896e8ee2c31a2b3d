// Commands that show what the machine did: how much virtual time passed, and a trace of the port writes
// to the graphics boards.
#include "apps/pcsim/clock_trace_commands.h"

#include <cstdio>
#include <ostream>

#include "apps/pcsim/board_families.h"

namespace pcsim {

namespace {

void clock_command(Session& s, const ScriptLine& line) {
    if (line.size() != 1) throw ScriptError("usage: clock");
    report_virtual_time(s, s.out());
    for (const BoardFamily& f : board_families()) f.report_time(s.machine(), s.out());
}

void trace_command(Session& s, const ScriptLine& line) {
    constexpr const char* kUsage = "usage: trace ports on|off";
    if (line.size() != 3 || line.words[1].quoted || line.words[2].quoted || line.words[1].text != "ports")
        throw ScriptError(kUsage);
    const std::string& state = line.words[2].text;
    if (state != "on" && state != "off") throw ScriptError(kUsage);
    std::ostream& out = s.out();
    for (const BoardFamily& f : board_families()) {
        if (state == "off") f.set_trace(s.machine(), {});
        else f.set_trace(s.machine(), [&out](const std::string& text) { out << text << "\n"; });
    }
}

}  // namespace

void report_virtual_time(Session& session, std::ostream& out) {
    uint64_t ns = session.machine().now_ns();
    char buf[96];
    std::snprintf(buf, sizeof buf, "clock: %llu.%09llu s of virtual time\n", (unsigned long long)(ns / 1000000000u),
                  (unsigned long long)(ns % 1000000000u));
    out << buf;
}

void register_clock_trace_commands(CommandRegistry& r) {
    r.add("clock", {"clock", "print the virtual time that has passed", "clock"}, clock_command);
    r.add("trace", {"trace ports on|off", "print each port write to a graphics board, named", "trace ports on"},
          trace_command);
}

}  // namespace pcsim
