#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "driver/acrtc/acrtc_data.h"
#include "driver/core/backend_ops.h"
#include "driver/core/gd.h"
#include "pc/hw/acrtc_board.h"
#include "tests/driver/acrtc/port_trace.h"
#include "tests/driver/driver_fixture.h"

namespace gdtest {

// gddart10 on a simulated ARTIST-10 as Quarn starts it: API code 0, the colour mask for the depth (API
// code 30, 0xFF for 8 bits per pixel), API code 2, and the drawing lock off. The chip, its latches and the
// RAMDAC (0x3E0-0x3ED) are traced from before API code 2; the driver is entered for calls of the
// back-end's table, with WorkPoints and the window set as the shared output stages set them. WorkPoints,
// the line batch, the glyph and the radius have no entry of their own (the stages write them right before
// they call the back-end), so the tests write them too; parameters go through API code 30.
struct Artist10Screen {
    explicit Artist10Screen(int bits_per_pixel = 4, const pc::AcrtcBoardOptions& options = {});

    DriverUnderTest d;
    pc::AcrtcBoard& board;
    PortTrace trace;
    gd::Gd g;
    pc::Regs started;  // what API code 2 answered
    std::vector<std::string> commands;

    const gd::BackEndOps& ops() { return gd::backend_ops(g); }
    gd::AcrtcData& acrtc_block() { return gd::acrtc_data(g); }
    // The traced accesses since the last look (acrtc_trace_text), the trace starting afresh.
    std::string take_trace();
    // The colour index the monitor shows at screen pixel (x, y).
    uint16_t at(int x, int y) const { return board.shown_index(x, y); }
    // A drawing-parameter register as the chip holds it.
    uint16_t parameter(uint8_t reg) const { return board.chip().drawing().read_parameter(reg); }

    // The current window: origin and clip rectangle (0, 0)-(w, h), as the windows the driver builds.
    void window(int16_t ox, int16_t oy, int16_t w, int16_t h);
    void points(int16_t x1, int16_t y1, int16_t x2 = 0, int16_t y2 = 0, int16_t x3 = 0, int16_t y3 = 0);
    void colours(uint16_t mode, uint16_t colour, uint16_t background = 0) {
        ops().acrtc_set_colours(g, mode, colour, background);
    }
    // Frame memory of the screen set to one colour index, through the chip's own clear.
    void fill_screen(uint16_t colour);
    // A rectangle of the screen set to one colour index (a filled rectangle in replace mode).
    void paint(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour);
    // The colour indices of a rectangle of the screen, row by row.
    std::vector<uint16_t> grab(int x1, int y1, int x2, int y2) const;
    // The commands the chip carries out from now on, as the board's trace describes them ("AMOVE 8000 x=1
    // y=-2"), and the ones since the last look.
    void record_commands();
    std::vector<std::string> take_commands();
    // The pixels of the rectangle (x1, y1)-(x2, y2) that do not show `colour`, as "(x,y)=v" items.
    std::string differing(int x1, int y1, int x2, int y2, uint16_t colour) const;
};

// The colour indices of a screen region as rows of hex digits (one per pixel, '.' for `blank`), for
// pictures of small figures in test expectations.
std::string region_picture(const Artist10Screen& s, int x1, int y1, int x2, int y2, uint16_t blank);

}  // namespace gdtest
