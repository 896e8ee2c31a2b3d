// The screen-to-screen block copy of API codes 40 and 41 through the chip's AGCPY, scanning away from the
// destination so that an overlapping copy does not smear.
#include "driver/acrtc/acrtc_block_copy.h"

#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_drawing.h"
#include "driver/acrtc/acrtc_lists.h"

namespace gd {

using namespace acrtc;

namespace {
// Where a copy of each direction starts, as multiples of the width and height from the stored corners,
// and the signs of its size words. Bit 1 of the direction scans x downward; bit 0 scans the chip's y
// downward, that is the screen's rows from the top.
struct CopyStart {
    int8_t at_w, at_h;      // start = corner + at_w x width, corner + at_h x height
    int8_t sign_w, sign_h;  // size words = sign x width, sign x height
};
constexpr CopyStart kStarts[4] = {
    {0, 1, +1, +1},  // 0: destination at or left of the source, below it: from the bottom-left corner
    {0, 0, +1, -1},  // 1: at or left of it, at or above it: from the top-left corner
    {1, 1, -1, +1},  // 2: right of it, below it: from the bottom-right corner
    {1, 0, -1, -1},  // 3: right of it, at or above it: from the top-right corner
};
}  // namespace

uint16_t copy_block(Gd& g) {
    CopyRecord& c = g.d.copy;
    c.width = int16_t(c.x2 - c.x1);
    c.height = int16_t(c.y2 - c.y1);
    return 0xFFFF;
}

uint16_t copy_block_direction(int16_t sx, int16_t sy, int16_t dx, int16_t dy) {
    uint16_t d = 0;
    if (dx > sx) d = uint16_t(d + 2);
    if (dy <= sy) d = uint16_t(d + 1);
    return d;
}

void copy_block_to(Gd& g) {
    CopyRecord& c = g.d.copy;
    const uint16_t d = copy_block_direction(c.x1, c.y1, c.dest_x, c.dest_y);
    c.direction = d;
    const CopyStart& s = kStarts[d];
    const int16_t w = c.width, h = c.height;
    const int16_t sx = int16_t(c.x1 + s.at_w * w), sy = int16_t(c.y1 + s.at_h * h);
    const int16_t dx = int16_t(c.dest_x + s.at_w * w), dy = int16_t(c.dest_y + s.at_h * h);
    acrtc_send_command(g, {kAmove, uint16_t(dx), chip_y(dy)});
    AcrtcData& a = acrtc_data(g);
    CommandList<5>& l = a.lists.copy;
    l.words[0] = uint16_t((0xE0 | d) << 8 | a.operation);
    l.words[1] = uint16_t(sx);
    l.words[2] = chip_y(sy);
    l.words[3] = uint16_t(s.sign_w * w);
    l.words[4] = uint16_t(s.sign_h * h);
    acrtc_send_list(g, GD_ACRTC_LIST(copy));
}

}  // namespace gd
