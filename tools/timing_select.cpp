// The choice of monitor records for a board class or a resolution, and their conversion to patch records.
#include "tools/timing_select.h"

#include <cstring>

#include "tools/monitor_file.h"

namespace tools {

namespace {
constexpr uint32_t kOneMegabyte = 1048576;

struct ClockWords {
    uint16_t gen_cntl, input_clk, output_clk, mux_cntl;
};
// Clock words of generic timings by family and depth. The MR family's boards take the input clock from
// the high byte of the word (see to_patch_timing), so its default 1 stands there.
constexpr ClockWords kMrDeep{0, 0x0100, 24, 13}, kMrShallow{0, 0x0100, 26, 30};
constexpr ClockWords kHrDeep{0, 8, 24, 13}, kHrShallow{0, 8, 26, 30};

constexpr Resolution kHrResolutions[13] = {
    {1280, 1024, 8}, {1280, 960, 8}, {1152, 864, 8}, {1024, 768, 16}, {1024, 768, 8}, {768, 512, 32}, {768, 512, 24},
    {768, 512, 16},  {768, 512, 8},  {640, 480, 32}, {640, 480, 24},  {640, 480, 16}, {640, 480, 8},
};
constexpr Resolution kMrResolutions[13] = {
    {1280, 1024, 8}, {1280, 960, 8}, {1152, 864, 4}, {1024, 768, 16}, {1024, 768, 8}, {768, 512, 32}, {768, 512, 24},
    {768, 512, 16},  {768, 512, 8},  {512, 384, 32}, {512, 384, 24},  {640, 480, 16}, {640, 480, 8},
};

bool has_clock_words(const MonitorTiming& r) { return r.gen_cntl || r.input_clk || r.output_clk || r.mux_cntl; }

void set_clock_words(MonitorTiming& r, bool mr) {
    const bool deep = int16_t(r.bits_per_pixel) > 8;
    const ClockWords& w = mr ? (deep ? kMrDeep : kMrShallow) : (deep ? kHrDeep : kHrShallow);
    r.gen_cntl = w.gen_cntl;
    r.input_clk = w.input_clk;
    r.output_clk = w.output_clk;
    r.mux_cntl = w.mux_cntl;
}

bool same_size(const MonitorTiming& a, const MonitorTiming& b) {
    return a.x == b.x && a.y == b.y && a.bits_per_pixel == b.bits_per_pixel;
}

// The generic rules; true when the record is accepted as a generic timing.
bool accept_generic(Tool& t, MonitorTiming& r, int c, bool os2) {
    const bool eight_bits = r.bits_per_pixel == 8;
    if (is_mr_family(c)) {
        if (display_bytes(r) > kOneMegabyte || int16_t(r.mhz) > 85 || (os2 && !eight_bits)) return false;
        set_clock_words(r, true);
        return true;
    }
    if (os2 && !(eight_bits && int16_t(r.x) <= 1024)) return false;
    set_clock_words(r, false);
    if (!t.d.generic_taken) return true;
    if (int16_t(r.bits_per_pixel) == 32) return display_bytes(r) > kOneMegabyte;
    return !same_size(r, t.d.last_generic);
}
}  // namespace

int next_monitor_timing(Tool& t, io::Stream s, MonitorTiming& out, int c) {
    if (c < 1 || c > kBoardClasses) {
        t.d.generic_taken = 0;
        return 0;
    }
    const bool os2 = is_os2(t) != 0;
    for (;;) {
        if (!read_monitor_timing(t, s, out)) {
            t.d.generic_taken = 0;
            return 0;
        }
        for (char& ch : out.name)
            if (ch == '_') ch = ' ';
        if (!t.d.generic_taken && has_clock_words(out)) {
            if (!(out.gen_cntl & (1u << (7 + c)))) continue;
            if (!os2) return 1;
            const bool common = out.bits_per_pixel == 8 && ((out.x == 1024 && out.y == 768) || (out.x == 640 && out.y == 480));
            if (common) return 1;
            continue;
        }
        if (!accept_generic(t, out, c, os2)) continue;
        t.d.last_generic = out;
        t.d.generic_taken = 1;
        return 1;
    }
}

Resolution resolution_of(int position, bool mr_family) {
    const int i = position - 8;
    return (mr_family ? kMrResolutions : kHrResolutions)[i];
}

int find_resolution_timing(Tool& t, io::Stream s, MonitorTiming& out, int p, int h, int& board_class) {
    board_class = kNoBoard;
    if (p < 8 || p > 20) return 0;
    int c = detect_board(t);
    if (c == kNoBoard) return 0;
    const Resolution want = resolution_of(p, is_mr_family(c));
    if ((c == 2 || c == 4 || c == 6) && h == 7) c = 7;
    board_class = c;
    while (next_monitor_timing(t, s, out, c)) {
        if (out.x == want.width && out.y == want.height && out.bits_per_pixel == want.bits_per_pixel) {
            t.d.chosen_resolution[0] = out.x;
            t.d.chosen_resolution[1] = out.y;
            t.d.chosen_resolution[2] = out.bits_per_pixel;
            next_monitor_timing(t, s, out, kClearSelection);
            return 1;
        }
    }
    return 0;
}

void to_patch_timing(int board_class, const MonitorTiming& in, reg8514::PatchTiming& out) {
    out.width = in.x;
    out.height = in.y;
    out.reserved1 = 0;
    out.reserved2 = 0;
    out.bits_per_pixel = in.bits_per_pixel;
    out.mhz = in.mhz;
    out.h_total = in.h_total;
    out.h_disp = in.h_disp;
    out.h_sync_start = in.h_sync_start;
    out.h_syn_width = in.h_syn_width;
    out.v_total = in.v_total;
    out.v_disp = in.v_disp;
    out.v_sync_start = in.v_sync_start;
    out.v_syn_width = in.v_syn_width;
    out.disp_cntl = in.disp_cntl;
    out.ec3 = in.ec3;
    out.gen_cntl = uint16_t(in.gen_cntl & 0xFF);  // the board-class mask stays behind
    out.input_clk = is_mr_family(board_class) ? uint16_t(in.input_clk >> 8) : uint16_t(in.input_clk & 0xFF);
    out.output_clk = uint16_t(in.output_clk & 0xFF);
    out.mux_cntl = uint16_t(in.mux_cntl & 0xFF);
}

}  // namespace tools
