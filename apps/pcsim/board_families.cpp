#include "apps/pcsim/board_families.h"

#include <cstdio>

namespace pcsim {

namespace {
constexpr BoardFamily kFamilies[] = {
    {"HD63484", register_acrtc_boards, set_acrtc_trace, report_acrtc_time},
    {"8514/A", register_reg8514_boards, set_reg8514_trace, report_reg8514_time},
    {"TIGA", register_tiga_boards, set_tiga_trace, report_tiga_time},
};
}  // namespace

std::span<const BoardFamily> board_families() { return kFamilies; }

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
