// The shared bitmap cursor of the hook words, for back-ends that bring none of their own: an arrow of 16 x
// 20 cells with its hot spot at the top-left corner, plotted dot by dot over a save-under of 13 pixels a
// row. Only pixels on the screen are plotted, saved and written back.
#include "driver/screen/bitmap_cursor.h"

#include <algorithm>

#include "driver/core/variant.h"
#include "driver/core/write_modes.h"
#include "driver/screen/pixel_rows.h"

namespace gd {

namespace {
// Row 0 first; bit 15 is the leftmost column. A pixel is plotted where its mask bit is 1, in colour 7
// where its colour bit is 1, else in colour 0.
constexpr uint16_t kColour[kBitmapCursorRows] = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, 0x7F80, 0x7FC0,
    0x7FE0, 0x7E00, 0x6300, 0x0300, 0x0180, 0x0180, 0x00C0, 0x00C0, 0x0000, 0x0000,
};
constexpr uint16_t kMask[kBitmapCursorRows] = {
    0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00, 0xFF00, 0xFF80, 0xFFC0, 0xFFE0, 0xFFF0,
    0xFFF0, 0xFFF0, 0xFF80, 0xF7C0, 0x07C0, 0x03E0, 0x03E0, 0x01E0, 0x01E0, 0x0000,
};
constexpr uint16_t kSavedPixels = 13;
constexpr uint16_t kBodyColour = 7, kEdgeColour = 0;

// The part of a saved row on the screen: its pixels from..to and how far in from the cell's left edge.
struct Span {
    int32_t y, from, to;
};
bool row_span(const Gd& g, int32_t x, int32_t y, uint16_t row, Span& s) {
    s.y = y + row;
    s.from = std::max<int32_t>(x, 0);
    s.to = std::min<int32_t>(x + kSavedPixels - 1, g.d.desc.xmax);
    return s.y >= 0 && s.y <= g.d.desc.ymax && s.from <= s.to;
}

pc::FarPtr saved(Gd& g, uint16_t row, int32_t skip) {
    return g.data_ptr(uint16_t(GD_FIELD(graphics_cursor.under) + row * kBitmapCursorStride + skip));
}
}  // namespace

void cursor_bitmap_save(Gd& g, int16_t x, int16_t y) {
    CursorState& c = g.d.graphics_cursor;
    for (uint16_t row = 0; row < kBitmapCursorRows; ++row) {
        Span s;
        if (row_span(g, x, y, row, s))
            backend_ops(g).read_pixel_row(g, int16_t(s.from), int16_t(s.y), uint16_t(s.to - s.from + 1),
                                          saved(g, row, s.from - x));
    }
    c.saved_x = x;
    c.saved_y = y;
    c.saved = 1;
}

void cursor_bitmap_restore(Gd& g) {
    CursorState& c = g.d.graphics_cursor;
    if (c.saved == 0) return;
    for (uint16_t row = 0; row < kBitmapCursorRows; ++row) {
        Span s;
        if (row_span(g, c.saved_x, c.saved_y, row, s))  // one byte per pixel, as saved
            write_pixel_row_bytes(g, int16_t(s.from), int16_t(s.y), uint16_t(s.to - s.from + 1),
                                  saved(g, row, s.from - c.saved_x));
    }
    c.saved = 0;
}

void cursor_bitmap_plot(Gd& g, int16_t x, int16_t y) {
    for (uint16_t row = 0; row < kBitmapCursorRows; ++row) {
        for (uint16_t col = 0; col < 16; ++col) {
            const uint16_t bit = uint16_t(0x8000 >> col);
            if ((kMask[row] & bit) == 0) continue;
            const int32_t px = int32_t(x) + col, py = int32_t(y) + row;
            if (px < 0 || py < 0 || px > g.d.desc.xmax || py > g.d.desc.ymax) continue;
            const uint16_t colour = (kColour[row] & bit) ? kBodyColour : kEdgeColour;
            backend_ops(g).acrtc_set_colours(g, kWriteReplace, colour, g.d.p.background_colour);
            g.d.work.x1 = int16_t(px);
            g.d.work.y1 = int16_t(py);
            backend_ops(g).draw_dot(g);
        }
    }
}

void cursor_bitmap_draw(Gd& g, pc::Regs&) {
    cursor_bitmap_save(g, g.d.cursor_x, g.d.cursor_y);
    cursor_bitmap_plot(g, g.d.cursor_x, g.d.cursor_y);
}

void cursor_bitmap_erase(Gd& g, pc::Regs&) { cursor_bitmap_restore(g); }

}  // namespace gd
