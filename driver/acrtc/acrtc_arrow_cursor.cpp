#include "driver/acrtc/acrtc_arrow_cursor.h"

#include <algorithm>
#include <cstdint>

#include "driver/acrtc/acrtc_colours.h"
#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_drawing.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"
#include "driver/acrtc/acrtc_pixel_rows.h"

namespace gd {

using namespace acrtc;

namespace {
constexpr uint16_t kSpan = kArrowWidth - 3;  // pixels of a row that the arrow covers

// Bit 0 = leftmost pixel. The body in colour 7, the outline in colour 0.
constexpr uint16_t kBody[kArrowHeight] = {0x0000, 0x0002, 0x0006, 0x000E, 0x001E, 0x003E, 0x007E,
                                          0x00FE, 0x01FE, 0x03FE, 0x07FE, 0x007E, 0x00C6, 0x00C0,
                                          0x0180, 0x0180, 0x0300, 0x0300, 0x0000};
constexpr uint16_t kOutline[kArrowHeight] = {0x0003, 0x0005, 0x0009, 0x0011, 0x0021, 0x0041, 0x0081,
                                             0x0101, 0x0201, 0x0401, 0x0801, 0x0F81, 0x0139, 0x012F,
                                             0x0260, 0x0240, 0x04C0, 0x0480, 0x0780};

// The part of row `row` of an arrow with its corner at (x, y) that lies on the screen: screen pixels
// from..to, `skip` pixels in from the arrow's left edge.
struct RowSpan {
    int16_t y, from, to;
    uint16_t skip;
};
bool on_screen(const Gd& g, int16_t x, int16_t y, uint16_t row, RowSpan& s) {
    const int32_t ry = int32_t(y) + row;
    const int32_t from = std::max<int32_t>(x, 0), to = std::min<int32_t>(int32_t(x) + kSpan - 1, g.d.desc.xmax);
    if (ry < 0 || ry > g.d.desc.ymax || from > to) return false;
    s = RowSpan{int16_t(ry), int16_t(from), int16_t(to), uint16_t(from - x)};
    return true;
}

pc::FarPtr saved_row(Gd& g, uint16_t row, uint16_t skip) {
    return g.data_ptr(uint16_t(GD_ACRTC_FIELD(arrow_under) + row * kArrowWidth + skip));
}

// The mask's 1 bits drawn in colour 1; its 0 bits leave the pixels.
void draw_mask(Gd& g, int16_t x, int16_t y, const uint16_t (&mask)[kArrowHeight]) {
    AcrtcData& a = acrtc_data(g);
    acrtc_set_colour_mode(g, kColourModeTransparent);
    acrtc_reset_pattern_pointers(g);
    for (uint16_t row = 0; row < kArrowHeight; ++row) {
        RowSpan s;
        if (!on_screen(g, x, y, row, s)) continue;
        a.lists.one_word_pattern.words[2] = uint16_t(mask[row] >> s.skip);
        acrtc_send_list(g, GD_ACRTC_LIST(one_word_pattern));
        acrtc_send_list(g, GD_ACRTC_LIST(pattern_pointer_reset));
        acrtc_send_command(g, {kAmove, uint16_t(s.from), chip_y(s.y)});
        acrtc_send_command(g, {uint16_t(kAline | a.operation), uint16_t(s.to + 1), chip_y(s.y)});  // end not drawn
    }
}
}  // namespace

void cursor_draw(Gd& g) {
    AcrtcData& a = acrtc_data(g);
    const int16_t x = g.d.cursor_x, y = g.d.cursor_y;  // the hot spot is the corner
    for (uint16_t row = 0; row < kArrowHeight; ++row) {
        RowSpan s;
        if (on_screen(g, x, y, row, s))
            read_pixel_row(g, s.from, s.y, uint16_t(s.to - s.from + 1), saved_row(g, row, s.skip));
    }
    a.arrow_x = x;
    a.arrow_y = y;
    a.arrow_saved = 1;
    acrtc_set_colours(g, 4, 7, 0);
    draw_mask(g, x, y, kBody);
    acrtc_set_colours(g, 4, 0, 7);
    draw_mask(g, x, y, kOutline);
}

void cursor_restore(Gd& g) {
    AcrtcData& a = acrtc_data(g);
    if (a.arrow_saved == 0) return;
    const int16_t x = a.arrow_x, y = a.arrow_y;
    for (uint16_t row = 0; row < kArrowHeight; ++row) {
        RowSpan s;
        if (on_screen(g, x, y, row, s))
            write_pixel_bytes(g, s.from, s.y, uint16_t(s.to - s.from + 1), saved_row(g, row, s.skip));
    }
    a.arrow_saved = 0;
}

void cursor_draw_hook(Gd& g, pc::Regs&) { cursor_draw(g); }
void cursor_restore_hook(Gd& g, pc::Regs&) { cursor_restore(g); }

}  // namespace gd
