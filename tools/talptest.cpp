// talptest: the listing of a driver file's patch area: its capacity, count and monitor name, and each
// filled timing, with every register value when asked for "test".
#include "tools/talptest.h"

#include <cstring>

#include "boards/reg8514/patch_area.h"
#include "tools/boxes.h"
#include "tools/patch_writer.h"
#include "tools/tool_dos.h"
#include "tools/tool_stdio.h"

namespace tools {

namespace {
constexpr size_t kSmallBox = 50;
constexpr size_t kErrorBox = 48;
constexpr size_t kListing = 70;
constexpr size_t kNameShown = 40;  // a name without a zero byte shows its 40 bytes
constexpr uint16_t kStreamBuffer = 4096;

void print(Tool& t, const std::string& s) { dos::write_stdout(t, s); }

void show_banner(Tool& t) {
    print(t, box_top(kSmallBox) + box_line("TalPTest Driver utility for zantTALIX Series.", kSmallBox) +
                 box_line("(Version 3.1)", kSmallBox) + box_line("", kSmallBox) +
                 box_line("Shows the timings patched into a driver file.", kSmallBox) + box_bottom(kSmallBox));
}

void show_usage(Tool& t) {
    print(t, box_top(kSmallBox) + box_line("usage: talptest [driver.???]", kSmallBox) + box_bottom(kSmallBox));
}

void show_error(Tool& t, int result) {
    const char* text = result == -1   ? "file not found or file read error ..."
                       : result == -2 ? "zanTALIX Marker not found ..."
                                      : "no patch area found or file read error ...";
    print(t, std::string(1, kBel) + box_top(kErrorBox) + box_line(text, kErrorBox) + box_bottom(kErrorBox));
}

std::string listing_line(const std::string& inner) { return box_line(inner, kListing); }
}  // namespace

int show_patch_area(Tool& t, std::string_view path, bool test) {
    const io::Stream s = io::open(t, path, "rb+", kStreamBuffer);
    if (s < 0) return -1;
    if (find_marker(t, s) < 0) {
        io::close(t, s);
        return -2;
    }
    reg8514::PatchAreaHeader& h = t.d.header_image;
    if (io::read(t, s, std::span<uint8_t>(reinterpret_cast<uint8_t*>(&h), sizeof h)) != sizeof h) {
        io::close(t, s);
        return -3;
    }
    const void* nul = std::memchr(h.monitor_name, 0, kNameShown);
    const std::string name(reinterpret_cast<const char*>(h.monitor_name),
                           nul ? static_cast<const uint8_t*>(nul) - h.monitor_name : kNameShown);
    const std::string shown(path);
    std::string out = box_top(kListing);
    out += listing_line(format("Source  file     : %-31s                    ", shown.c_str()));
    out += listing_line(format("Timings available: %-31d                    ", h.capacity));
    out += listing_line(format("Patched timings  : %-31d                    ", h.count));
    out += listing_line(format("Monitor          : %-31s                    ", name.c_str()));
    out += listing_line("Timings          :");
    print(t, out);
    for (uint16_t i = 0; i < h.count; ++i) {
        reg8514::PatchTiming& p = t.d.patch_timing;
        if (io::read(t, s, std::span<uint8_t>(reinterpret_cast<uint8_t*>(&p), sizeof p)) != sizeof p) {
            io::close(t, s);
            return -3;
        }
        std::string rec = listing_line(format("      %4d x %4d  %2d bits/pixel %4d MHz                             ",
                                              p.width, p.height, p.bits_per_pixel, p.mhz));
        if (test) {
            rec += listing_line("");
            rec += listing_line(format("h_total 0x%4.4x, h_disp 0x%4.4x, h_sync_start 0x%4.4x, h_syn_width 0x%4.4x",
                                       p.h_total, p.h_disp, p.h_sync_start, p.h_syn_width));
            rec += listing_line(format("v_total 0x%4.4x, v_disp 0x%4.4x, v_sync_start 0x%4.4x, v_syn_width 0x%4.4x",
                                       p.v_total, p.v_disp, p.v_sync_start, p.v_syn_width));
            rec += listing_line(format("disp_cntl 0x%4.4x, ec3 0x%4.4x                                          ",
                                       p.disp_cntl, p.ec3));
            rec += listing_line(format("gen_cntl 0x%4.4x, input_clk 0x%4.4x, output_clk 0x%4.4x, mux_cntl 0x%4.4x ",
                                       p.gen_cntl, p.input_clk, p.output_clk, p.mux_cntl));
            rec += listing_line("");
        }
        print(t, rec);
    }
    print(t, box_bottom(kListing));
    io::close(t, s);
    return 0;
}

int talptest_main(Tool& t, const std::vector<std::string>& args) {
    show_banner(t);
    if (args.empty() || args.size() > 2 || args[0] == "?") {
        show_usage(t);
        return 255;
    }
    const bool test = args.size() == 2 && args[1] == "test";
    const int result = show_patch_area(t, args[0], test);
    if (result == 0) return 0;
    show_error(t, result);
    return 255;
}

}  // namespace tools
