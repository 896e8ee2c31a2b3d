// PCX, BMP and ICO pictures: any bytes as C:\PIC.PCX, PIC.BMP or PIC.ICO read by escape 51 into a 64 x 48
// rectangle of the drawing window of gddart10 on the simulated ARTIST-10, as Quarn asks for a picture. The
// reader may change only its own state, the row buffer, the loaded-page buffer it borrows and the list's
// loaded-page words, and the board's words of the back-end; it answers 0, 1 or (PCX only) 0xFFFF, and no
// pixel of the screen outside the rectangle changes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/core/gd.h"
#include "driver/core/variant.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/guarded_driver.h"
#include "pc/hw/acrtc_board.h"
#include "programs/drivers.h"

namespace fuzz {

namespace {
constexpr int kX = 10, kY = 12, kW = 64, kH = 48;

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "picture reader: %s\n", what);
    std::abort();
}

constexpr std::pair<uint16_t, uint16_t> field(uint16_t offset, size_t size) { return {offset, uint16_t(size)}; }

int picture_input(const uint8_t* data, size_t size, const char* name, bool pcx) {
    GuardedDriver d;
    host::DriverSession& s = d.session();
    pc::AcrtcBoard& board = pc::attach_acrtc_board(s.machine(), *pc::find_acrtc_board_row("artist10"), {});
    s.call(2);
    s.call(3);
    d.put_file(name, data, size);
    const gd::DriverData& dd = gd::driver_data_at(s.machine(), s.data_segment());
    const int ox = dd.win.origin_x, oy = dd.win.origin_y;
    const std::vector<uint16_t> before = *board.shown_indices();

    const pc::FarPtr text = s.quarn().place_string(name);
    const pc::FarPtr block = s.quarn().place_words({51, text.off, text.seg, kX, kY, kW, kH});
    pc::Regs r = s.quarn().fresh_regs();
    r.es = block.seg;
    r.si = block.off;
    d.snapshot();
    r = s.call(80, r);
    d.check_writes({field(GD_FIELD(image), sizeof(gd::ImageState)), field(GD_FIELD(buffers.row_buffer), 2048),
                    field(GD_FIELD(buffers.loaded_page), 2048), field(GD_FIELD(dl), sizeof(gd::DisplayListState)),
                    field(GD_FIELD(work), sizeof(gd::WorkPoints)), field(GD_FIELD(win), sizeof(gd::WindowState)),
                    field(gd::kBackEndBlock, gd::data_segment_size(programs::kGddart10) - gd::kBackEndBlock)});
    if (r.ax != 0 && r.ax != 1 && !(pcx && r.ax == 0xFFFF)) finding("an unknown status");
    if (dd.win.absolute_rows != 0) finding("the window's absolute-rows flag was not put back");
    const std::vector<uint16_t> after = *board.shown_indices();
    const int width = dd.desc.xmax + 1;
    for (size_t i = 0; i < after.size(); ++i) {
        const int x = int(i % size_t(width)) - ox, y = int(i / size_t(width)) - oy;
        const bool inside = x >= kX && x < kX + kW && y >= kY && y < kY + kH;
        if (!inside && after[i] != before[i]) finding("a pixel outside the rectangle changed");
    }
    return 0;
}
}  // namespace

int pcx_file_input(const uint8_t* data, size_t size) { return picture_input(data, size, "PIC.PCX", true); }
int bmp_file_input(const uint8_t* data, size_t size) { return picture_input(data, size, "PIC.BMP", false); }
int ico_file_input(const uint8_t* data, size_t size) { return picture_input(data, size, "PIC.ICO", false); }

}  // namespace fuzz
