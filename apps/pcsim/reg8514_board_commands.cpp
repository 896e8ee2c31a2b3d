// The zantTALIX board (8514/A register set) beside the machine's VGA: `board ztalix [screens=0..3] [model=M]`.
#include <ostream>
#include <string>

#include "apps/pcsim/board_families.h"
#include "pc/core/errors.h"
#include "pc/hw/board_trace.h"
#include "pc/hw/reg8514_board.h"

namespace pcsim {

namespace {

constexpr const char* kUsage = "board ztalix [screens=N] [model=mr|hr|mr2|hr2]";

void board_command(Session& s, const ScriptLine& line) {
    pc::Reg8514BoardOptions options;
    for (size_t i = 2; i < line.size(); ++i) {
        if (line.words[i].quoted) throw ScriptError(std::string("usage: ") + kUsage);
        auto [key, value] = split_assignment(line.words[i], kUsage);
        if (key == "screens") {
            options.screens = uint8_t(parse_int(value, 0, 3, "screens"));
        } else if (key == "model") {
            options.model = pc::find_reg8514_model(value);
            if (!options.model) throw ScriptError("unknown ztalix model '" + value + "' (usage: " + kUsage + ")");
        } else {
            throw ScriptError("unknown ztalix setting '" + key + "' (usage: " + kUsage + ")");
        }
    }
    try {
        pc::attach_reg8514_board(s.machine(), options);
    } catch (const pc::MachineError& e) {
        throw ScriptError(std::string("cannot attach the zantTALIX board: ") + e.what());
    }
}

}  // namespace

void register_reg8514_boards(CommandRegistry& r) {
    r.add_board("ztalix", {kUsage,
                           "zantTALIX (8514/A), 1024x768 or 1280x1024, beside the VGA; port 0x5AE8 bits 1-0 read N (1 "
                           "or 2: one monitor, the default 1; 0 or 3: the board's and the VGA's); model M as talpatch "
                           "tells them apart: mr (the default) and mr2 with 1 MB, hr and hr2 with 2 MB",
                           "board ztalix model=hr"},
                board_command);
}

void set_reg8514_trace(pc::Machine& m, std::function<void(const std::string&)> sink) {
    pc::board_trace(m).set_sink(std::move(sink));
}

void reg8514_boards_in(pc::Machine& m, std::vector<BoardInMachine>& out) {
    if (const pc::Reg8514Board* b = pc::find_reg8514_board(m))
        out.push_back({"ztalix", "the " + b->monitor_name() + " (8514/A) beside the VGA"});
}

std::vector<std::string> reg8514_kinds_for(const gd::DriverVariant&) { return {"ztalix"}; }

void report_reg8514_time(pc::Machine& m, std::ostream& out) {
    if (const pc::Reg8514Board* b = pc::find_reg8514_board(m))
        out << engine_time_line(b->monitor_name(), b->engine().command_end_ns(), m.now_ns()) << "\n";
}

}  // namespace pcsim
