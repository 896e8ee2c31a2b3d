// The picture-file reader: any bytes as a picture file on drive C:, its header read and fitted (API code
// 58) and the file drawn (API code 59) by gddart10 with graphics started on the simulated ARTIST-10. No
// crash, no hang, no file left open; code 58 answers the header copy or nothing, with a size that fits the
// drawing window; code 59 answers 0 or 0xFFFF and records nothing into the list.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/core/driver_data.h"
#include "driver/resident/driver_image.h"
#include "fuzz/targets/fuzz_targets.h"
#include "host/standard_pc.h"
#include "pc/core/errors.h"
#include "pc/hw/acrtc_board.h"
#include "programs/drivers.h"

namespace fuzz {

namespace {
[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "picture file: %s\n", what);
    std::abort();
}

pc::Regs named(host::DriverSession& d, pc::Regs r) {
    d.quarn().reset_buffers();
    const pc::FarPtr name = d.quarn().place_string("PIC.DAD");
    r.es = name.seg;
    r.si = name.off;
    return r;
}
}  // namespace

// The first six bytes are code 59's BX, CX and DX (the shift kept to 0..17, so that a few beyond 15 are
// tried), then the write mode of parameter 228 in one byte; the rest is the file.
int picture_file_input(const uint8_t* data, size_t size) {
    if (size < 7) return 0;
    const uint16_t x = take16(data, size), y = take16(data, size), shift = uint16_t(take16(data, size) % 18);
    const uint8_t mode = uint8_t(*data++ % 5);
    --size;
    host::DriverSession d("GDDART10");
    pc::attach_acrtc_board(d.machine(), *pc::find_acrtc_board_row("artist10"), {});
    d.activate();
    d.call(2);
    d.call(3);
    d.set(228, mode);
    {
        std::FILE* f = std::fopen((d.pc().drive_c() / "PIC.DAD").c_str(), "wb");
        if (!f) finding("the file could not be made");
        if (size && std::fwrite(data, 1, size, f) != size) finding("the file could not be written");
        std::fclose(f);
    }
    const gd::DriverData& dd = gd::driver_data_at(d.machine(), d.data_segment());
    const int open_files = d.pc().dos().file_table().open_disk_files();
    const uint16_t stored = dd.dl.stored_pages, open_count = *reinterpret_cast<const uint16_t*>(dd.buffers.open_page);
    try {
        const pc::Regs h = d.call(58, named(d, d.quarn().fresh_regs()));
        if (h.dx != 0 || h.ax != 0) {
            if (h.dx != d.data_segment() || h.ax != GD_FIELD(picture.header)) finding("code 58 answered another address");
            if (size < 32) finding("code 58 took a file shorter than a header");
            if (int32_t(dd.picture.header.width) > dd.win.clip_x2 + 1 ||
                int32_t(dd.picture.header.height) > dd.win.clip_y2 + 1)
                finding("code 58's size does not fit the window");
        }
        pc::Regs r = d.quarn().fresh_regs();
        r.bx = x;
        r.cx = y;
        r.dx = shift;
        const pc::Regs drawn = d.call(59, named(d, r));
        if (drawn.ax != 0 && drawn.ax != 0xFFFF) finding("code 59 answered neither 0 nor 0xFFFF");
        if (shift > 15 && drawn.ax != 0xFFFF) finding("code 59 drew with a shift beyond 15");
    } catch (const pc::PollBudgetExceeded&) {
        finding("the reader waited for ever");
    }
    if (d.pc().dos().file_table().open_disk_files() != open_files) finding("the file was left open");
    if (dd.dl.stored_pages != stored || *reinterpret_cast<const uint16_t*>(dd.buffers.open_page) != open_count)
        finding("drawing the picture recorded into the list");
    return 0;
}

}  // namespace fuzz
