#include "driver/acrtc/acrtc_pixel_rows.h"

#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_colours.h"
#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_drawing.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"
#include "driver/acrtc/acrtc_waits.h"
#include "driver/screen/pixel_rows.h"

namespace gd {

using namespace acrtc;

namespace {
// Rows are packed as the chip stores them: by BitsPerPixel, whatever the colour mask.
struct Packing {
    uint16_t bits, per_word, pixel_mask;
};
Packing packing(Gd& g) {
    const uint16_t bits = acrtc_bits_per_pixel(g) == 8 ? 8 : 4;
    return Packing{bits, uint16_t(16 / bits), uint16_t((1u << bits) - 1)};
}

pc::FarPtr at(pc::FarPtr p, uint16_t i) { return pc::FarPtr{p.seg, uint16_t(p.off + i)}; }

// The on-screen part of a row walked as its head pixels (up to the first whole memory word), its whole
// words and its tail pixels; `at` of each call counts from the row's first pixel as the caller gave it.
template <class Single, class Word>
void walk_row(Gd& g, int16_t x, int16_t y, uint16_t count, Single single, Word word) {
    RowCut cut;
    if (!row_cut_to_screen(g, x, y, count, cut)) return;
    const Packing pk = packing(g);
    uint16_t i = 0;
    auto pixel = [&](uint16_t k) { return int16_t(cut.x + k); };
    auto index = [&](uint16_t k) { return uint16_t(cut.skip + k); };
    for (; i < cut.count && (uint16_t(pixel(i)) & (pk.per_word - 1)) != 0; ++i) single(pixel(i), index(i));
    if (i == cut.count) return;
    WorkPoints& p = g.d.work;
    p.x1 = pixel(i);
    p.y1 = y;
    acrtc_point_rwp(g);
    for (uint16_t words = uint16_t((cut.count - i) / pk.per_word); words > 0; --words, i = uint16_t(i + pk.per_word))
        word(index(i), pk);
    for (; i < cut.count; ++i) single(pixel(i), index(i));
}

uint8_t reversed(uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i) r = uint8_t(r | (((b >> i) & 1) << (7 - i)));
    return r;
}

// Eight pixels from (x, y) of a one-bit-per-pixel byte (first pixel in bit 7): its 1 bits drawn in colour
// 1, its 0 bits leave the pixel; the part off the screen is left out.
void draw_bit_byte(Gd& g, int16_t x, int16_t y, uint8_t b) {
    RowCut cut;
    if (b == 0 || !row_cut_to_screen(g, x, y, 8, cut)) return;
    AcrtcData& a = acrtc_data(g);
    a.lists.one_word_pattern.words[2] = uint16_t((reversed(b) * 0x101u) >> cut.skip);
    acrtc_send_list(g, GD_ACRTC_LIST(one_word_pattern));
    acrtc_send_list(g, GD_ACRTC_LIST(pattern_pointer_reset));
    acrtc_send_command(g, {kAmove, uint16_t(cut.x), chip_y(y)});
    acrtc_send_command(g, {uint16_t(kAline | a.operation), uint16_t(cut.x + cut.count), chip_y(y)});
}

// Bit rows draw in the window's colour over what is there, from the first pattern pixel.
void start_bit_rows(Gd& g) {
    acrtc_set_colours(g, 4, g.d.win.colour, 7);
    acrtc_set_colour_mode(g, kColourModeTransparent);
    acrtc_reset_pattern_pointers(g);
}

void write_pixel_bits(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source) {
    start_bit_rows(g);
    const uint16_t bytes = uint16_t(count >> 3);  // pixels beyond the last whole byte are not written
    for (uint16_t i = 0; i < bytes; ++i) draw_bit_byte(g, int16_t(x + 8 * i), y, g.mem().read8(at(source, i)));
}

void write_pixel_column(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source) {
    start_bit_rows(g);
    for (uint16_t i = 0; i < count; ++i) draw_bit_byte(g, x, int16_t(y + i), g.mem().read8(at(source, i)));
}
}  // namespace

void read_pixel_row(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr buffer) {
    auto put = [&](uint16_t i, uint16_t v) { g.mem().write8(at(buffer, i), uint8_t(v)); };
    walk_row(
        g, x, y, count,
        [&](int16_t px, uint16_t i) {
            g.d.work.x1 = px;
            g.d.work.y1 = y;
            put(i, acrtc_read_pixel_bits(g));
        },
        [&](uint16_t i, const Packing& pk) {
            acrtc_send_list(g, GD_ACRTC_LIST(read));
            const uint16_t w = acrtc_read_word(g);
            for (uint16_t k = 0; k < pk.per_word; ++k) put(uint16_t(i + k), uint16_t(w >> (k * pk.bits)) & pk.pixel_mask);
        });
}

void write_pixel_bytes(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source) {
    const uint16_t pixel_mask = packing(g).pixel_mask;
    auto get = [&](uint16_t i) { return uint16_t(g.mem().read8(at(source, i)) & pixel_mask); };
    walk_row(
        g, x, y, count,
        [&](int16_t px, uint16_t i) {
            const uint16_t v = get(i);
            acrtc_set_colours(g, 4, v, v);
            acrtc_send_command(g, {kAmove, uint16_t(px), chip_y(y)});
            acrtc_send_command(g, {uint16_t(kDot | acrtc_data(g).operation)});
        },
        [&](uint16_t i, const Packing& pk) {
            uint16_t w = 0;
            for (uint16_t k = 0; k < pk.per_word; ++k) w = uint16_t(w | get(uint16_t(i + k)) << (k * pk.bits));
            acrtc_wait_idle(g);
            acrtc_out_word(g, kWt);
            acrtc_out_word(g, w);
        });
}

void write_pixel_row(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source) {
    switch (g.d.p.row_format) {
    case kRowBits: return write_pixel_bits(g, x, y, count, source);
    case kRowColumn: return write_pixel_column(g, x, y, count, source);
    default: return write_pixel_bytes(g, x, y, count, source);
    }
}

}  // namespace gd
