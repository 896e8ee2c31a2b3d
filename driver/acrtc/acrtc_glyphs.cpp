// Glyphs through the chip's pattern RAM: scaled glyphs for markers and host text (PTN), unscaled opaque
// character cells for block text, menus and the console (one patterned line per row).
#include <algorithm>

#include "driver/acrtc/acrtc_colours.h"
#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_drawing.h"
#include "driver/acrtc/acrtc_glyphs.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"
#include "driver/files/text_font.h"

namespace gd {

using namespace acrtc;

namespace {
constexpr uint16_t kPatternRows = 16;  // the pattern RAM and the glyph-pattern list

bool glyph_size_valid(uint16_t width, uint16_t height) { return width >= 1 && width <= 16 && height >= 1 && height <= 24; }

// Row `row` of the glyph whose rows start at DS:first, as a pattern word: a word row as it is, a byte row
// in both halves (its pattern repeats after 8 pixels).
uint16_t pattern_row(Gd& g, uint16_t first, uint16_t row, bool word_rows) {
    if (word_rows) return g.data_word(uint16_t(first + 2 * row));
    return uint16_t(g.mem().read8(g.data_ptr(uint16_t(first + row))) * 0x101);
}

uint16_t glyph_rows_at(uint16_t table, uint16_t code, uint16_t height, bool word_rows) {
    return uint16_t(table + (code & 0xFF) * height * (word_rows ? 2 : 1));
}

// WPR 7 for a pattern of `rows` x `width` bits, each bit repeated `zoom` times both ways.
uint16_t pattern_end(uint16_t rows, uint16_t width, uint16_t zoom) {
    const uint16_t z = uint16_t(zoom - 1);
    return uint16_t((rows - 1) << 12 | z << 8 | (width - 1) << 4 | z);
}
}  // namespace

void draw_glyph_scaled(Gd& g) {
    const GlyphDescriptor gl = g.d.glyph;
    if (!glyph_size_valid(gl.width, gl.height)) return;
    if (gl.table == GD_FIELD(buffers.text_font)) font_reverse_rows(g);
    const uint16_t zoom = std::max<uint16_t>(uint16_t(gl.scale & 0x0F), 1);
    const bool word_rows = gl.width > 8;
    const uint16_t first = glyph_rows_at(gl.table, gl.code, gl.height, word_rows);
    WorkPoints& p = g.d.work;
    const int16_t x = p.x1, top = p.y1;
    AcrtcData& a = acrtc_data(g);
    // The chip fills a pattern upward from its start point, so the rows go into the pattern RAM last row
    // first. A glyph taller than the pattern RAM is drawn in blocks of at most 16 rows.
    for (uint16_t done = 0; done < gl.height;) {
        const uint16_t rows = std::min<uint16_t>(kPatternRows, uint16_t(gl.height - done));
        for (uint16_t i = 0; i < kPatternRows; ++i)
            a.lists.glyph_pattern.words[2 + i] =
                i < rows ? pattern_row(g, first, uint16_t(done + rows - 1 - i), word_rows) : 0;
        acrtc_send_list_paced(g, GD_ACRTC_LIST(glyph_pattern));
        acrtc_send_list(g, GD_ACRTC_LIST(pattern_pointer_reset));
        acrtc_send_list(g, GD_ACRTC_LIST(pattern_start_reset));
        acrtc_write_parameter(g, kPatternEnd, pattern_end(rows, gl.width, zoom));
        done = uint16_t(done + rows);
        // From the bottom row of the block: the glyph's rows land at top .. top + height x zoom - 1.
        acrtc_send_command(g, {kAmove, uint16_t(x), chip_y(int32_t(top) + done * zoom - 1)});
        CommandList<2>& ptn = a.lists.pattern_block;
        ptn.words[0] = uint16_t(kPtn | a.operation);
        ptn.words[1] = uint16_t(uint8_t(zoom * rows - 1) << 8 | uint8_t(zoom * gl.width - 1));
        acrtc_send_list(g, GD_ACRTC_LIST(pattern_block));
    }
    p.y1 = int16_t(top + gl.height * zoom);
}

void draw_glyph_cell(Gd& g, uint8_t code) {
    const FontHeader f = g.d.font;
    if (!glyph_size_valid(f.width, f.height)) return;
    font_reverse_rows(g);
    const bool word_rows = f.width > 8;
    const uint16_t first = glyph_rows_at(GD_FIELD(buffers.text_font), code, f.height, word_rows);
    const WorkPoints p = g.d.work;
    AcrtcData& a = acrtc_data(g);
    acrtc_set_colour_mode(g, kColourModeOpaque);  // bit 0 draws the background: the cell is opaque
    acrtc_send_list(g, GD_ACRTC_LIST(one_word_pattern));
    acrtc_reset_pattern_pointers(g);
    // Only the part of the cell on the screen is drawn.
    const int32_t from = std::max<int32_t>(p.x1, 0), to = std::min<int32_t>(int32_t(p.x1) + f.width - 1, g.d.desc.xmax);
    if (from > to) return;
    for (uint16_t row = 0; row < f.height; ++row) {
        const int32_t y = int32_t(p.y1) + row;
        if (y < 0 || y > g.d.desc.ymax) continue;
        a.lists.one_word_pattern.words[2] = uint16_t(pattern_row(g, first, row, word_rows) >> (from - p.x1));
        acrtc_send_list(g, GD_ACRTC_LIST(one_word_pattern));
        // Every row starts at the pattern's first bit (a narrow font's rows would shift along otherwise).
        acrtc_send_list(g, GD_ACRTC_LIST(pattern_pointer_reset));
        if (word_rows) acrtc_send_list(g, GD_ACRTC_LIST(wide_pattern_end));
        acrtc_send_command(g, {kAmove, uint16_t(from), chip_y(y)});
        acrtc_send_command(g, {uint16_t(kAline | a.operation), uint16_t(to + 1), chip_y(y)});  // the end is not drawn
    }
    g.d.work = p;
}

}  // namespace gd
