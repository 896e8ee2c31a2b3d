#pragma once
#include <functional>
#include <iosfwd>
#include <span>
#include <string>

#include "apps/pcsim/command_registry.h"
#include "pc/core/machine.h"

namespace pcsim {

// What the runner knows of one family of graphics boards: its `board KIND` commands, how its boards
// trace their port writes, and what they say about their engines' time. A new family adds a row here (and
// its file of board commands), not commands of its own.
struct BoardFamily {
    const char* name;
    void (*register_boards)(CommandRegistry& r);
    // Sends each port write of the family's boards (and each command they carry out) to `sink`; an empty
    // sink switches the trace off.
    void (*set_trace)(pc::Machine& m, std::function<void(const std::string&)> sink);
    // One line per board of the family in the machine: when its engine is done with what it was sent.
    void (*report_time)(pc::Machine& m, std::ostream& out);
};

std::span<const BoardFamily> board_families();

// Each family's file of board commands.
void register_acrtc_boards(CommandRegistry& r);
void set_acrtc_trace(pc::Machine& m, std::function<void(const std::string&)> sink);
void report_acrtc_time(pc::Machine& m, std::ostream& out);
void register_reg8514_boards(CommandRegistry& r);
void set_reg8514_trace(pc::Machine& m, std::function<void(const std::string&)> sink);
void report_reg8514_time(pc::Machine& m, std::ostream& out);
void register_tiga_boards(CommandRegistry& r);
void set_tiga_trace(pc::Machine& m, std::function<void(const std::string&)> sink);
void report_tiga_time(pc::Machine& m, std::ostream& out);

// "  NAME: engine busy until S s of virtual time" or "... idle".
std::string engine_time_line(const std::string& board, uint64_t end_ns, uint64_t now_ns);

}  // namespace pcsim
