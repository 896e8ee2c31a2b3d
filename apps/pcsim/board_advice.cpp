#include "apps/pcsim/board_advice.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "apps/pcsim/board_families.h"
#include "apps/pcsim/command_registry.h"
#include "programs/drivers.h"

namespace pcsim {

namespace {

// The driver a program name the prompt started names ("gddart10", "Z:\GDDART10.EXE"), or none.
const gd::DriverVariant* driver_named(const std::string& started) {
    std::string name;
    for (char c : started) name.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    if (name.ends_with(".EXE")) name.resize(name.size() - 4);
    if (const size_t slash = name.find_last_of("\\:"); slash != std::string::npos) name = name.substr(slash + 1);
    for (const gd::DriverVariant* v : programs::driver_variants()) {
        const std::string file = v->file_name;
        if (name == v->identity || name == file.substr(0, file.find('.'))) return v;
    }
    return nullptr;
}

// "board artist12 or artist12-b"
std::string kinds_text(const std::vector<std::string>& kinds) {
    std::string out = "board ";
    for (size_t i = 0; i < kinds.size(); ++i) out += (i ? " or " : "") + kinds[i];
    return out;
}

// "GDDART10 (the driver for the ARTIST-10, board artist10)"
std::string driver_text(const std::string& started, const gd::DriverVariant& v) {
    std::string out = started + " (the driver for the " + board_name_for(v);
    if (const auto kinds = board_kinds_for(v); !kinds.empty()) out += ", " + kinds_text(kinds);
    return out + ")";
}

// "the machine has the ARTIST-10 at port 0x03E0 (board artist10)", or "the machine has no graphics board".
std::string machine_text(const std::vector<BoardInMachine>& boards) {
    if (boards.empty()) return "the machine has no graphics board";
    std::string out = "the machine has ";
    for (size_t i = 0; i < boards.size(); ++i)
        out += (i ? " and " : "") + boards[i].phrase + " (board " + boards[i].kind + ")";
    return out;
}

bool has_its_board(const gd::DriverVariant& v, const std::vector<BoardInMachine>& boards) {
    const auto kinds = board_kinds_for(v);
    return std::any_of(boards.begin(), boards.end(), [&kinds](const BoardInMachine& b) {
        return std::find(kinds.begin(), kinds.end(), b.kind) != kinds.end();
    });
}

struct Started {
    std::string name;
    const gd::DriverVariant* driver;
};

std::vector<Started> started_drivers(Session& s) {
    std::vector<Started> out;
    for (const std::string& p : programs_started(s))
        if (const gd::DriverVariant* v = driver_named(p)) out.push_back({p, v});
    return out;
}

// "GDDZL530 is the driver for the zantLINEA 530 (board zl530), and the machine has the ARTIST-10 ...": the
// drivers started whose board the machine does not have; empty when every one has its board.
std::string drivers_off_their_boards(Session& s, const std::vector<BoardInMachine>& boards, bool kin_only = false) {
    std::string drivers;
    for (const Started& d : started_drivers(s)) {
        if (has_its_board(*d.driver, boards)) continue;
        if (kin_only && !has_board_of_family(s.machine(), *d.driver)) continue;
        drivers += (drivers.empty() ? "" : " and ") + d.name + " is the driver for the " + board_name_for(*d.driver);
        if (const auto kinds = board_kinds_for(*d.driver); !kinds.empty()) drivers += " (" + kinds_text(kinds) + ")";
    }
    if (drivers.empty()) return {};
    return drivers + ", and " + machine_text(boards) + ": attach the driver's board, or start the driver for the "
           "board the machine has (the README's table names each driver's board)";
}

// "(the machine has ...; programs started: ...)"
std::string context(Session& s, const std::vector<BoardInMachine>& boards) {
    std::string programs;
    for (const std::string& p : programs_started(s)) programs += (programs.empty() ? "" : ", ") + program_and_board(p);
    return "(" + machine_text(boards) + "; programs started: " + (programs.empty() ? std::string("none") : programs) + ")";
}

}  // namespace

std::string drivers_on_kin_boards(Session& s) {
    return drivers_off_their_boards(s, boards_in_machine(s.machine()), true);
}

std::string program_and_board(const std::string& started) {
    const gd::DriverVariant* v = driver_named(started);
    return v ? driver_text(started, *v) : started;
}

std::string fault_cause(Session& s, const std::string& fault, bool wait) {
    const std::vector<BoardInMachine> boards = boards_in_machine(s.machine());
    if (std::string off = drivers_off_their_boards(s, boards); !off.empty()) return "likely cause: " + off;
    if (fault.find("no device claims port") != std::string::npos)
        return "likely cause: no board answers at that port: the board sits at other ports than the driver uses "
               "(board KIND port=N), or a parameter word set through API code 30 points the driver there " +
               context(s, boards);
    if (wait)
        return "likely cause: a parameter word set through API code 30 (a port of the board, a register image) points "
               "the driver at another port or pauses the chip " + context(s, boards);
    return {};
}

std::string unclaimed_ports_cause(Session& s) {
    const std::vector<BoardInMachine> boards = boards_in_machine(s.machine());
    if (std::string off = drivers_off_their_boards(s, boards); !off.empty())
        return "likely cause: no board answers at the ports the driver uses: " + off;
    return "likely cause: the driver's board sits at other ports than the driver uses: attach it at the driver's "
           "ports (board KIND port=N), or set the driver's port words through API code 30 " + context(s, boards);
}

}  // namespace pcsim
