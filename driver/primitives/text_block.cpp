// Block text (API codes 34, 35, 36 and escape sub-code 34): a text block's characters as opaque, unscaled
// cells of the text font in the block's colours, left to right until the window's right clip edge. Not
// recorded; the graphics cursor stays.
#include <algorithm>
#include <cstdint>

#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"
#include "driver/drawing/clipping.h"
#include "driver/drawing/view_transform.h"
#include "driver/primitives/text_entries.h"

namespace gd {

namespace {

// The text block at ES:SI: a word not read, the far pointer to the text, x, y, foreground, background.
struct TextBlock {
    pc::FarPtr text;
    int16_t x, y;
    uint16_t foreground, background;
};
TextBlock read_block(Gd& g, const pc::Regs& r) {
    auto word = [&](uint16_t offset) { return g.mem().read16(pc::FarPtr{r.es, uint16_t(r.si + offset)}); };
    return TextBlock{pc::FarPtr{word(4), word(2)}, int16_t(word(6)), int16_t(word(8)), word(10), word(12)};
}

// The characters from the absolute screen point (x, y). A cell whose corner is off the screen is left
// out; the text stops before a cell whose left edge lies right of the window's clip right edge (the first
// cell is never stopped) and where x would leave the word.
void draw_block_text(Gd& g, const TextBlock& b, int16_t x, int16_t y) {
    backend_ops(g).acrtc_set_colours(g, kWriteReplace, b.foreground, b.background);
    const int32_t right = int32_t(g.d.win.origin_x) + g.d.win.clip_x2;
    const int32_t width = g.d.font.width;
    int32_t cx = x;
    for (uint16_t i = 0;; ++i) {
        const uint8_t c = g.mem().read8(pc::FarPtr{b.text.seg, uint16_t(b.text.off + i)});
        if (c == 0) return;
        if (i > 0 && cx > right) return;
        if (cx >= 0 && y >= 0 && cx <= g.d.desc.xmax && y <= g.d.desc.ymax) {
            g.d.work.x1 = int16_t(cx);
            g.d.work.y1 = y;
            backend_ops(g).draw_glyph_cell(g, c);
        }
        cx += width;
        if (cx > INT16_MAX || i == 0xFFFF) return;
    }
}
}  // namespace

void gd_text_block(Gd& g, pc::Regs& r) {
    const TextBlock b = read_block(g, r);
    draw_block_text(g, b, wrap_s16(b.x + g.d.win.origin_x), wrap_s16(b.y + g.d.win.origin_y));
}

void gd_text_block_screen(Gd& g, pc::Regs& r) {
    const TextBlock b = read_block(g, r);
    draw_block_text(g, b, b.x, b.y);
}

void gd_text_block_view(Gd& g, pc::Regs& r) {
    const TextBlock b = read_block(g, r);
    ClipPoint p{b.x, b.y};
    list_to_screen_1(g, p);
    draw_block_text(g, b, clamp_s16(p.x + g.d.win.origin_x), clamp_s16(p.y + g.d.win.origin_y));
}

}  // namespace gd
