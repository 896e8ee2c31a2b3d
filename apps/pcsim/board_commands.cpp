// HD63484 boards of the machine: `board KIND [SETTING=VALUE ...]`, one kind for each row of the board
// table; the settings a board takes come from the table below and what its row has.
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/pcsim/board_families.h"
#include "driver/core/variant.h"
#include "pc/core/errors.h"
#include "pc/hw/acrtc_board.h"
#include "programs/driver_boards.h"

namespace pcsim {

namespace {

bool has_readable_latch(const pc::AcrtcBoardRow& row) {
    for (const pc::AcrtcLatch& l : row.latches)
        if (l.readable) return true;
    return false;
}

struct BoardSetting {
    const char* key;
    const char* form;  // as the usage shows it
    bool (*offered)(const pc::AcrtcBoardRow&);
    void (*apply)(const pc::AcrtcBoardRow&, const std::string& value, pc::AcrtcBoardOptions&);
};

const BoardSetting kSettings[] = {
    {"port", "port=N", [](const pc::AcrtcBoardRow&) { return true; },
     [](const pc::AcrtcBoardRow&, const std::string& v, pc::AcrtcBoardOptions& o) {
         o.port_base = uint16_t(parse_int(v, 0, 0xFFFF, "port"));
     }},
    {"control", "control=N", has_readable_latch,
     [](const pc::AcrtcBoardRow&, const std::string& v, pc::AcrtcBoardOptions& o) {
         o.latch_reads = uint8_t(parse_int(v, 0, 0xFF, "control"));
     }},
    {"bus", "bus=8|16", [](const pc::AcrtcBoardRow& row) { return row.bus == pc::AcrtcBus::WordsOrBytePairs; },
     [](const pc::AcrtcBoardRow&, const std::string& v, pc::AcrtcBoardOptions& o) {
         int64_t bits = parse_int(v, 8, 16, "bus");
         if (bits != 8 && bits != 16) throw ScriptError("bus is 8 or 16 (bits)");
         o.eight_bit_bus = bits == 8;
     }},
    {"preset", "preset=4|8", [](const pc::AcrtcBoardRow& row) { return row.preset != nullptr; },
     [](const pc::AcrtcBoardRow& row, const std::string& v, pc::AcrtcBoardOptions& o) {
         int64_t bpp = parse_int(v, 4, 8, "preset");
         if (bpp != 4 && bpp != 8) throw ScriptError("preset is 4 or 8 (bits per pixel)");
         o.register_presets = row.preset(int(bpp));
     }},
};

std::string usage(const pc::AcrtcBoardRow& row) {
    std::string u = std::string("board ") + row.kind;
    for (const BoardSetting& s : kSettings)
        if (s.offered(row)) u += std::string(" [") + s.form + "]";
    return u;
}

std::string description(const pc::AcrtcBoardRow& row) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s, %dx%d, at port N (0x%03X)", row.name, row.width, row.height,
                  unsigned(row.port_base));
    std::string d = buf;
    if (has_readable_latch(row)) d += "; its id latch reads CONTROL";
    if (row.bus == pc::AcrtcBus::WordsOrBytePairs) d += "; on a 16-bit bus unless bus=8";
    if (row.preset) d += "; preset: already set up at 4 or 8 bits per pixel";
    return d;
}

void board_command(const pc::AcrtcBoardRow& row, Session& s, const ScriptLine& line) {
    pc::AcrtcBoardOptions options;
    for (size_t i = 2; i < line.size(); ++i) {
        if (line.words[i].quoted) throw ScriptError("usage: " + usage(row));
        auto [key, value] = split_assignment(line.words[i], usage(row));
        const BoardSetting* setting = nullptr;
        for (const BoardSetting& b : kSettings)
            if (key == b.key && b.offered(row)) setting = &b;
        if (!setting) throw ScriptError("unknown " + std::string(row.kind) + " setting '" + key + "' (usage: " + usage(row) + ")");
        setting->apply(row, value, options);
    }
    try {
        pc::attach_acrtc_board(s.machine(), row, options);
    } catch (const pc::MachineError& e) {
        throw ScriptError(std::string("cannot attach the ") + row.name + ": " + e.what());
    }
}

}  // namespace

void acrtc_boards_in(pc::Machine& m, std::vector<BoardInMachine>& out) {
    if (const pc::AcrtcBoards* boards = m.get<pc::AcrtcBoards>())
        for (const pc::AcrtcBoard* b : boards->all()) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "the %s at port 0x%04X", b->row().name, unsigned(b->port_base()));
            out.push_back({b->row().kind, buf});
        }
}

std::vector<std::string> acrtc_kinds_for(const gd::DriverVariant& v) {
    const std::span<const std::string_view> kinds = programs::acrtc_board_kinds(v);
    return {kinds.begin(), kinds.end()};
}

void register_acrtc_boards(CommandRegistry& r) {
    for (const pc::AcrtcBoardRow& row : pc::acrtc_board_rows()) {
        // The example shows a setting where the board has one beside its port.
        std::string example = std::string("board ") + row.kind;
        if (row.bus == pc::AcrtcBus::WordsOrBytePairs) example += " bus=8";
        else if (row.preset) example += " preset=8";
        r.add_board(row.kind, {usage(row), description(row), example},
                    [&row](Session& s, const ScriptLine& line) { board_command(row, s, line); });
    }
}

void set_acrtc_trace(pc::Machine& m, std::function<void(const std::string&)> sink) {
    pc::AcrtcBoards* boards = m.get<pc::AcrtcBoards>();
    // Boards attached later join the same list, and so the same trace.
    if (!boards) boards = &m.install<pc::AcrtcBoards>();
    boards->set_trace(std::move(sink));
}

void report_acrtc_time(pc::Machine& m, std::ostream& out) {
    if (const pc::AcrtcBoards* boards = m.get<pc::AcrtcBoards>())
        for (const pc::AcrtcBoard* b : boards->all())
            out << engine_time_line(b->row().name, b->chip().command_end_ns(), m.now_ns()) << "\n";
}

}  // namespace pcsim
