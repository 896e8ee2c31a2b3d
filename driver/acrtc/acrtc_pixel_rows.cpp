#include "driver/acrtc/acrtc_pixel_rows.h"

#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_colours.h"
#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_drawing.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"
#include "driver/acrtc/acrtc_waits.h"

namespace gd {

using namespace acrtc;

namespace {
uint16_t pixels_per_word(const Gd& g) { return g.d.desc.colour_mask == 0x0F ? 4 : 2; }
uint16_t bits_of_pixel(uint16_t per_word) { return per_word == 4 ? 4 : 8; }

// A row walked as its head pixels (up to the first whole word), its whole words and its tail pixels.
template <class Single, class Word>
void walk_row(Gd& g, int16_t x, int16_t y, uint16_t count, Single single, Word word) {
    const uint16_t per_word = pixels_per_word(g);
    uint16_t at = 0;
    for (; at < count && (uint16_t(x + at) & (per_word - 1)) != 0; ++at) single(int16_t(x + at), at);
    if (at == count) return;
    WorkPoints& p = g.d.work;
    p.x1 = int16_t(x + at);
    p.y1 = y;
    acrtc_point_rwp(g);
    for (uint16_t words = uint16_t((count - at) / per_word); words > 0; --words, at = uint16_t(at + per_word))
        word(at, per_word);
    for (; at < count; ++at) single(int16_t(x + at), at);
}
}  // namespace

void read_pixel_row(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr buffer) {
    auto put = [&](uint16_t at, uint16_t v) { g.mem().write8(pc::FarPtr{buffer.seg, uint16_t(buffer.off + at)}, uint8_t(v)); };
    walk_row(
        g, x, y, count,
        [&](int16_t px, uint16_t at) {
            g.d.work.x1 = px;
            g.d.work.y1 = y;
            put(at, read_pixel(g));
        },
        [&](uint16_t at, uint16_t per_word) {
            acrtc_send_list(g, GD_ACRTC_LIST(read));
            const uint16_t w = acrtc_read_word(g);
            const uint16_t bits = bits_of_pixel(per_word), mask = uint16_t((1u << bits) - 1);
            for (uint16_t i = 0; i < per_word; ++i) put(uint16_t(at + i), uint16_t(w >> (i * bits)) & mask);
        });
}

void write_pixel_bytes(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source) {
    auto get = [&](uint16_t at) { return g.mem().read8(pc::FarPtr{source.seg, uint16_t(source.off + at)}); };
    walk_row(
        g, x, y, count,
        [&](int16_t px, uint16_t at) {
            const uint8_t v = get(at);
            acrtc_set_colours(g, 4, v, v);
            acrtc_send_command(g, {kAmove, uint16_t(px), chip_y(y)});
            acrtc_send_command(g, {uint16_t(kDot | acrtc_data(g).operation)});
        },
        [&](uint16_t at, uint16_t per_word) {
            const uint16_t bits = bits_of_pixel(per_word), mask = uint16_t((1u << bits) - 1);
            uint16_t w = 0;
            for (uint16_t i = 0; i < per_word; ++i) w = uint16_t(w | (get(uint16_t(at + i)) & mask) << (i * bits));
            acrtc_wait_idle(g);
            acrtc_out_word(g, kWt);
            acrtc_out_word(g, w);
        });
}

}  // namespace gd
