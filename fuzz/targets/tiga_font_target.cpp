// TIGA font files: any bytes as C:\TIGA.FNT, named by TIGAFONT, read by gddtiga's font loader at API code 0
// on a simulated TIGA board. A load either installs a font whose metrics lay out a text cell, or leaves the
// board's built-in font with its 8 x 14 cell; either way no board memory but the installed font's block
// stays taken, the DOS block used while loading is given back and the file is closed.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "boards/tiga/tiga_data.h"
#include "fuzz/targets/fuzz_targets.h"
#include "host/standard_pc.h"
#include "pc/dos/dos.h"
#include "pc/hw/tiga/tiga_board.h"
#include "programs/drivers.h"

namespace fuzz {

namespace {
[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "TIGA font loader: %s\n", what);
    std::abort();
}
}  // namespace

int tiga_font_input(const uint8_t* data, size_t size) {
    host::StandardPc pc;
    pc::TigaBoard& board = pc::attach_tiga_board(pc.machine(), {});
    {
        std::ofstream f(pc.drive_c() / "TIGA.FNT", std::ios::binary);
        f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        std::ofstream cnf(pc.drive_c() / "QUARN.CNF", std::ios::binary);
        cnf << "TIGAFONT C:\\TIGA.FNT\r\n";
    }
    if (!pc.run("TIGACD").resident || !pc.run("GDDTIGA").resident) finding("the TIGA driver did not start");
    auto quarn = pc.start_quarn();
    const std::optional<uint16_t> free_before = pc.dos().arena().largest_free();
    pc::Regs r = quarn->fresh_regs();
    r.ax = 0;
    if (quarn->call(r).ax != 0) finding("API code 0 failed");
    if (pc.dos().arena().largest_free() != free_before) finding("the DOS block of the load stayed taken");
    if (pc.dos().file_table().open_disk_files() != 0) finding("the font file stayed open");
    pc::Regs e = quarn->fresh_regs();
    e.cs = pc.machine().vector(0x79).seg;
    const gd::Gd g = gd::enter_driver(pc.machine(), e, programs::kGddtiga);
    const gd::TigaData& t = const_cast<gd::Gd&>(g).backend_data<gd::TigaData>();
    if (t.font_id == 0) {
        if (board.memory().block_count() != 0) finding("a refused font left board memory taken");
        if (g.d.font.width != 8 || g.d.font.height != 14) finding("the built-in font's cell is not 8 x 14");
        if (board.selected_font() != 0) finding("a refused font is selected");
        return 0;
    }
    if (board.memory().block_count() != 1 || board.selected_font() != t.font_id) finding("the font is not the one installed");
    if (g.d.font.width == 0 || g.d.font.height == 0) finding("an installed font gave an empty text cell");
    // Loaded again, the old font is removed and its block freed first.
    r = quarn->fresh_regs();
    r.ax = 0;
    quarn->call(r);
    if (board.installed_fonts() != 1 || board.memory().block_count() != 1) finding("a second load kept the first font");
    return 0;
}

}  // namespace fuzz
