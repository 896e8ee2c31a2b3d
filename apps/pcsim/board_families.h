#pragma once
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "apps/pcsim/command_registry.h"
#include "pc/core/machine.h"

namespace gd {
struct DriverVariant;
}

namespace pcsim {

// A board in the machine as the runner's messages name it: its `board` kind and a phrase for a person
// ("the ARTIST-10 at port 0x03E0").
struct BoardInMachine {
    std::string kind;
    std::string phrase;
};

// What the runner knows of one family of graphics boards: its `board KIND` commands, how its boards
// trace their port writes, and what they say about their engines' time. A new family adds a row here (and
// its file of board commands), not commands of its own.
struct BoardFamily {
    const char* name;
    // The family's board as a person names it, for a driver with no board layer that names its board.
    const char* board;
    void (*register_boards)(CommandRegistry& r);
    // Sends each port write of the family's boards (and each command they carry out) to `sink`; an empty
    // sink switches the trace off.
    void (*set_trace)(pc::Machine& m, std::function<void(const std::string&)> sink);
    // One line per board of the family in the machine: when its engine is done with what it was sent.
    void (*report_time)(pc::Machine& m, std::ostream& out);
    // The family's boards in the machine.
    void (*boards_in)(pc::Machine& m, std::vector<BoardInMachine>& out);
    // The `board` kinds a driver of the family is made for (a driver's back-end is named as its family).
    std::vector<std::string> (*kinds_for)(const gd::DriverVariant& v);
};

std::span<const BoardFamily> board_families();

// Every board of the machine, of every family.
std::vector<BoardInMachine> boards_in_machine(pc::Machine& m);
// The `board` kinds a driver is made for, and the name of that board ("zantLINEA 530").
std::vector<std::string> board_kinds_for(const gd::DriverVariant& v);
std::string board_name_for(const gd::DriverVariant& v);
// Whether the machine has a board of the driver's family, of whatever kind.
bool has_board_of_family(pc::Machine& m, const gd::DriverVariant& v);

// Each family's file of board commands.
void register_acrtc_boards(CommandRegistry& r);
void set_acrtc_trace(pc::Machine& m, std::function<void(const std::string&)> sink);
void report_acrtc_time(pc::Machine& m, std::ostream& out);
void acrtc_boards_in(pc::Machine& m, std::vector<BoardInMachine>& out);
std::vector<std::string> acrtc_kinds_for(const gd::DriverVariant& v);
void register_reg8514_boards(CommandRegistry& r);
void set_reg8514_trace(pc::Machine& m, std::function<void(const std::string&)> sink);
void report_reg8514_time(pc::Machine& m, std::ostream& out);
void reg8514_boards_in(pc::Machine& m, std::vector<BoardInMachine>& out);
std::vector<std::string> reg8514_kinds_for(const gd::DriverVariant& v);
void register_tiga_boards(CommandRegistry& r);
void set_tiga_trace(pc::Machine& m, std::function<void(const std::string&)> sink);
void report_tiga_time(pc::Machine& m, std::ostream& out);
void tiga_boards_in(pc::Machine& m, std::vector<BoardInMachine>& out);
std::vector<std::string> tiga_kinds_for(const gd::DriverVariant& v);

// "  NAME: engine busy until S s of virtual time" or "... idle".
std::string engine_time_line(const std::string& board, uint64_t end_ns, uint64_t now_ns);

}  // namespace pcsim
