#include "apps/pcsim/board_families.h"

#include <cstdio>

#include "driver/core/variant.h"

namespace pcsim {

namespace {
constexpr BoardFamily kFamilies[] = {
    {"HD63484", "HD63484 board", register_acrtc_boards, set_acrtc_trace, report_acrtc_time, acrtc_boards_in, acrtc_kinds_for},
    {"8514/A", "zantTALIX (8514/A)", register_reg8514_boards, set_reg8514_trace, report_reg8514_time, reg8514_boards_in, reg8514_kinds_for},
    {"TIGA", "TIGA 2.01 board", register_tiga_boards, set_tiga_trace, report_tiga_time, tiga_boards_in, tiga_kinds_for},
};
}  // namespace

std::span<const BoardFamily> board_families() { return kFamilies; }

std::vector<BoardInMachine> boards_in_machine(pc::Machine& m) {
    std::vector<BoardInMachine> out;
    for (const BoardFamily& f : kFamilies) f.boards_in(m, out);
    return out;
}

namespace {
const BoardFamily* family_of(const gd::DriverVariant& v) {
    for (const BoardFamily& f : kFamilies)
        if (v.backend && std::string_view(v.backend->name) == f.name) return &f;
    return nullptr;
}
}  // namespace

std::vector<std::string> board_kinds_for(const gd::DriverVariant& v) {
    const BoardFamily* f = family_of(v);
    return f ? f->kinds_for(v) : std::vector<std::string>{};
}

std::string board_name_for(const gd::DriverVariant& v) {
    if (v.board) return v.board->name;
    const BoardFamily* f = family_of(v);
    return f ? f->board : v.description.board_name;
}

bool has_board_of_family(pc::Machine& m, const gd::DriverVariant& v) {
    const BoardFamily* f = family_of(v);
    if (!f) return false;
    std::vector<BoardInMachine> boards;
    f->boards_in(m, boards);
    return !boards.empty();
}

void register_board_commands(CommandRegistry& r) {
    for (const BoardFamily& f : kFamilies) f.register_boards(r);
}

std::string engine_time_line(const std::string& board, uint64_t end_ns, uint64_t now_ns) {
    char buf[160];
    if (end_ns > now_ns)
        std::snprintf(buf, sizeof buf, "  %s: engine busy until %llu.%09llu s of virtual time", board.c_str(),
                      (unsigned long long)(end_ns / 1000000000u), (unsigned long long)(end_ns % 1000000000u));
    else
        std::snprintf(buf, sizeof buf, "  %s: engine idle", board.c_str());
    return buf;
}

}  // namespace pcsim
