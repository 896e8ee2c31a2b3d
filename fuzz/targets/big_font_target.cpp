// Big font files: any bytes as C:\GD_TLX11.FNT, read by gddztalix's big-font loader at a 1280 x 1024
// graphics start on a simulated zantTALIX board. The start must succeed; the font is loaded exactly when
// its header is one the loader accepts, and the text cell is then the header's size, else the text font's
// own 8 x 14; the board never sees a fault of the engine (a PIX_TRANS transfer out of step, a full FIFO),
// which would throw; with a refused font the picture is the same as with no font file at all.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "boards/reg8514/reg8514_font.h"
#include "driver/core/driver_data.h"
#include "fuzz/targets/fuzz_targets.h"
#include "host/standard_pc.h"
#include "host/ztalix_program.h"
#include "pc/hw/reg8514_board.h"

namespace fuzz {

namespace {
[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "big font loader: %s\n", what);
    std::abort();
}

struct Started {
    gd::FontHeader font;
    std::vector<uint8_t> picture;
};

Started start_with(const uint8_t* data, size_t size, bool with_file) {
    host::StandardPc pc;
    pc::attach_reg8514_board(pc.machine(), pc::Reg8514BoardOptions{3, true, &pc::kReg8514Models[1]});
    host::write_ztalix_program(pc, host::ZtalixPatch{{host::ztalix_timing_1280()}});
    if (with_file) {
        std::ofstream out(pc.drive_c() / "GD_TLX11.FNT", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    if (!pc.run("GDDTALIX").resident) finding("gddztalix did not install");
    std::unique_ptr<host::QuarnHost> quarn = pc.start_quarn();
    auto call = [&](uint16_t code, uint16_t bx = 0, uint16_t cx = 0) {
        pc::Regs r = quarn->fresh_regs();
        r.ax = code;
        r.bx = bx;
        r.cx = cx;
        return quarn->call(r);
    };
    call(0);
    call(30, 1000, 1280);
    call(30, 1001, 1024);
    if (call(2).ax != 0) finding("the 1280 x 1024 start failed");
    const uint16_t ds = pc.machine().mem().read16(pc.machine().vector(0x79) + uint16_t(-21));
    Started s{};
    s.font = *reinterpret_cast<const gd::FontHeader*>(
        pc.machine().mem().host_view(pc::linear(ds, GD_FIELD(font)), sizeof(gd::FontHeader)));
    const pc::Reg8514Board& board = *pc::find_reg8514_board(pc.machine());
    for (int y = 0; y < 1024; y += 7)
        for (int x = 0; x < 1280; x += 5) s.picture.push_back(board.shown_index(x, y));
    return s;
}
}  // namespace

int big_font_input(const uint8_t* data, size_t size) {
    const Started s = start_with(data, size, true);
    gd::BigFontHeader h{};
    if (size >= 8)
        h = {uint16_t(data[0] | data[1] << 8), uint16_t(data[2] | data[3] << 8), uint16_t(data[4] | data[5] << 8),
             uint16_t(data[6] | data[7] << 8)};
    const bool valid = size >= 8 && gd::big_font_header_valid(h);
    if (valid && (s.font.width != h.width || s.font.height != h.height)) finding("an accepted font's cell is not its own");
    if (!valid && (s.font.width != 8 || s.font.height != 14)) finding("a refused font changed the text cell");
    static const Started without = start_with(nullptr, 0, false);
    if (!valid && s.picture != without.picture) finding("a refused font reached the visible picture");
    return 0;
}

}  // namespace fuzz
