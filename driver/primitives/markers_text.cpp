// Markers (API code 18) and host text (API code 19): each symbol or character one MARKER record of the
// display list, drawn through the back-end's scaled-glyph operation centred on its point.
#include <algorithm>
#include <cstdint>

#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_recorders.h"
#include "driver/drawing/clipping.h"
#include "driver/drawing/view_transform.h"
#include "driver/primitives/text_entries.h"
#include "driver/screen/cursor.h"

namespace gd {

namespace {
constexpr uint16_t kLastMarkerCode = 9;
constexpr uint16_t kMaxTextChars = 79;

bool marker_symbol(uint16_t code) { return code <= kLastMarkerCode; }

// The glyph cell of a code: 8 x 8 for the marker symbols, else the text font's.
struct Cell {
    uint16_t width, height;
};
Cell glyph_cell(const Gd& g, uint16_t code) {
    if (marker_symbol(code)) return {kMarkerCell, kMarkerCell};
    return {g.d.font.width, g.d.font.height};
}

bool scaled_with_list(const Gd& g) { return (g.d.p.list_on & 1) != 0 && (g.d.win.unscaled & 1) == 0; }

// List units per window pixel at zoom-all: 2 to the zoom range (parameter 247, bounded to a word's shifts).
int32_t zoom_all_unit(const Gd& g) { return int32_t(1) << std::min<uint16_t>(g.d.p.zoom_range, 15); }

// A marker is kept off the plane's left and bottom edges by its own size at zoom-all scale.
void plane_edge_rule(const Gd& g, int16_t& x, int16_t& y, uint16_t code, int16_t size) {
    const Cell cell = glyph_cell(g, code);
    const int32_t h = int32_t(cell.width) * zoom_all_unit(g) * size;
    const int32_t v = int32_t(cell.height) * zoom_all_unit(g) * size;
    if (x <= h) x = int16_t(uint16_t(x + h));
    const int32_t limit = int16_t(g.d.p.plane_height) - v;
    if (y >= limit) y = int16_t(uint16_t(limit));
}

bool on_screen(const Gd& g, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x <= g.d.desc.xmax && y <= g.d.desc.ymax;
}

// A marker or character recorded and copied into the bird's-eye window, not drawn.
void marker_record_only(Gd& g, int16_t x, int16_t y, uint16_t code, int16_t size) {
    cursor_hide(g);
    dl_record_marker(g, x, y, int16_t(code), size);
    dl_bird_marker(g, x, y, int16_t(code), size);
}
}  // namespace

int16_t marker_size(uint16_t size) {
    const int16_t s = int16_t(size & 3);
    return s == 0 ? 1 : s;
}

void marker_centre(int16_t& x, int16_t& y, uint16_t cell_width, uint16_t cell_height, int16_t size) {
    x = int16_t(uint16_t(x - size * (cell_width / 2)));
    y = int16_t(uint16_t(y - size * (cell_height / 2)));
}

void gd_marker(Gd& g, pc::Regs& r) {
    int16_t x = wrap_s16(r.bx), y = wrap_s16(r.cx);
    const uint16_t code = r.dx;
    const int16_t size = marker_size(r.si);
    if (scaled_with_list(g)) plane_edge_rule(g, x, y, code, size);
    gd_marker_record(g, x, y, code, size);
}

void gd_marker_record(Gd& g, int16_t x, int16_t y, uint16_t code, int16_t size) {
    marker_record_only(g, x, y, code, size);
    gd_marker_draw(g, x, y, int16_t(code), size);
}

void gd_marker_draw(Gd& g, int16_t x, int16_t y, int16_t code_word, int16_t size_word) {
    const uint16_t code = uint16_t(code_word);
    const int16_t size = marker_size(uint16_t(size_word));
    ClipPoint p{x, y};
    list_to_screen_1(g, p);
    // The whole square of the glyph around its point lies inside the clip window, or nothing is drawn.
    const Cell cell = glyph_cell(g, code);
    const int32_t w = int32_t(cell.width) * size, h = int32_t(cell.height) * size;
    if (clip_outcodes(g.d.clip, {p.x - w, p.y - h}, {p.x + w, p.y + h}) != 0) return;
    // Inside the window the point fits the board's words.
    int16_t sx = int16_t(p.x + g.d.win.origin_x);
    int16_t sy = int16_t(p.y + g.d.win.origin_y);
    marker_centre(sx, sy, cell.width, cell.height, size);
    if (!on_screen(g, sx, sy)) return;
    backend_ops(g).acrtc_set_colours(g, g.d.win.write_mode, g.d.win.colour, g.d.p.background_colour);
    g.d.glyph = GlyphDescriptor{marker_symbol(code) ? GD_FIELD(marker_font) : GD_FIELD(buffers.text_font),
                                cell.width, cell.height, code, uint16_t(size)};
    g.d.work.x1 = sx;
    g.d.work.y1 = sy;
    backend_ops(g).draw_glyph_scaled(g);
}

void gd_text(Gd& g, pc::Regs& r) {
    text_chars(g, wrap_s16(r.bx), wrap_s16(r.cx), pc::FarPtr{r.es, r.si}, g.d.font.width, 1);
}

void gd_text_chars(Gd& g, pc::Regs& r) {
    text_chars(g, wrap_s16(r.bx), wrap_s16(r.cx), pc::FarPtr{r.es, r.si}, kMarkerCell, marker_size(r.dx));
}

void text_chars(Gd& g, int16_t x, int16_t y, pc::FarPtr text, uint16_t cell_width, int16_t size) {
    // The point is each character's centre. With the list on in a scaled window the text is laid out in
    // list units, so that it is transformed (and replayed) like any other element; else in window pixels.
    const int32_t unit = scaled_with_list(g) ? zoom_all_unit(g) : 1;
    const int32_t half = int32_t(cell_width / 2) * unit, advance = int32_t(cell_width) * unit;
    int32_t cx = int32_t(x) + half;
    const int16_t cy = int16_t(uint16_t(y - half));
    // Right of the window nothing more is drawn, but every character is recorded, so that another view
    // shows the whole text. Where x would leave the list's word the text ends.
    bool drawing = true;
    for (uint16_t i = 0; i < kMaxTextChars && cx <= INT16_MAX; ++i, cx += advance) {
        const uint8_t c = g.mem().read8(pc::FarPtr{text.seg, uint16_t(text.off + i)});
        if (c == 0) return;
        if (drawing) {
            ClipPoint at{cx, cy};
            list_to_screen_1(g, at);
            drawing = at.x <= g.d.clip.xmax;
        }
        if (drawing)
            gd_marker_record(g, int16_t(cx), cy, c, size);
        else
            marker_record_only(g, int16_t(cx), cy, c, size);
    }
}

}  // namespace gd
