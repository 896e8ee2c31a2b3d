#include "driver/acrtc/acrtc_drawing.h"

#include <algorithm>

#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_colours.h"
#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "driver/acrtc/acrtc_waits.h"

namespace gd {

using namespace acrtc;

namespace {
uint16_t op(Gd& g) { return acrtc_data(g).operation; }

void move_to_point1(Gd& g) {
    const WorkPoints& p = g.d.work;
    acrtc_send_command(g, {kAmove, uint16_t(p.x1), chip_y(p.y1)});
}

// A corner command of the lists (ARCT, AFRCT) with the operation byte, to point 2.
void send_corner(Gd& g, CommandList<3>& list, uint16_t list_offset, uint16_t command) {
    const WorkPoints& p = g.d.work;
    list.words[0] = uint16_t(command | op(g));
    list.words[1] = uint16_t(p.x2);
    list.words[2] = chip_y(p.y2);
    acrtc_send_list(g, list_offset);
}

// A segment word of the line batch: DS:SI + 2 x index.
uint16_t segment_word(Gd& g, uint16_t segments, uint16_t index) { return g.data_word(uint16_t(segments + 2 * index)); }
}  // namespace

void draw_dot(Gd& g) {
    acrtc_send_list_paced(g, GD_ACRTC_LIST(solid_pattern));
    acrtc_reset_pattern_pointers(g);
    move_to_point1(g);
    acrtc_send_command(g, {uint16_t(kDot | op(g))});
}

uint16_t read_pixel(Gd& g) { return uint16_t(acrtc_read_pixel_bits(g) & g.d.desc.colour_mask); }

uint16_t acrtc_read_pixel_bits(Gd& g) {
    acrtc_point_rwp(g);
    acrtc_send_list(g, GD_ACRTC_LIST(read));
    const uint16_t word = acrtc_read_word(g);
    AcrtcData& a = acrtc_data(g);
    const unsigned depth_code = (acrtc_image_word(a.board, kImageCcr) >> 8) & 7;
    const unsigned pixel = unsigned(a.drawing_pointer_low & 0x0F) >> depth_code;
    const uint16_t bits = acrtc_bits_per_pixel(g);
    const unsigned shift = uint8_t(pixel * bits);
    // Pixel 0 of a word is in its low bits; a shift past the word leaves nothing of it.
    const uint16_t value = shift < 16 ? uint16_t(word >> shift) : 0;
    return bits >= 16 ? value : uint16_t(value & ((1u << bits) - 1));
}

void acrtc_set_line_style(Gd& g, uint16_t style) {
    AcrtcData& a = acrtc_data(g);
    a.lists.one_word_pattern.words[2] = a.board.line_styles[style < kLineStyles ? style : 0];
    acrtc_send_list(g, GD_ACRTC_LIST(one_word_pattern));
    acrtc_reset_pattern_pointers(g);
}

void draw_styled_line(Gd& g, uint16_t style) {
    acrtc_set_line_style(g, style);
    const WorkPoints& p = g.d.work;
    move_to_point1(g);
    acrtc_send_command(g, {uint16_t(kAline | op(g)), uint16_t(p.x2), chip_y(p.y2)});
    acrtc_send_command(g, {uint16_t(kDot | op(g))});
}

namespace {
// Byte pairs: each segment on its own, AMOVE, ALINE and a DOT on its end point.
void polyline_segments(Gd& g, uint16_t count, uint16_t segments) {
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t first = uint16_t(4 * i);
        acrtc_wait_idle(g);
        acrtc_out_word(g, kAmove);
        for (uint16_t k = 0; k < 2; ++k) {
            acrtc_wait_ready(g);
            acrtc_out_word(g, segment_word(g, segments, uint16_t(first + k)));
        }
        acrtc_wait_idle(g);
        acrtc_out_word(g, uint16_t(kAline | op(g)));
        acrtc_out_word(g, segment_word(g, segments, uint16_t(first + 2)));
        acrtc_wait_ready(g);
        acrtc_out_word(g, segment_word(g, segments, uint16_t(first + 3)));
        acrtc_send_command(g, {uint16_t(kDot | op(g))});
    }
}

// Whether segment i of the batch starts exactly at the end of segment i - 1 (both words equal).
bool starts_at_last_end(Gd& g, uint16_t segments, uint16_t i) {
    const uint16_t start = uint16_t(4 * i), last_end = uint16_t(start - 2);
    return i > 0 && segment_word(g, segments, start) == segment_word(g, segments, last_end) &&
           segment_word(g, segments, uint16_t(start + 1)) == segment_word(g, segments, uint16_t(last_end + 1));
}

// 16-bit transfers: a segment that starts where the one before it ended goes on with the next ALINE, so
// joined segments are one chain of ALINEs behind one AMOVE, and only the chain's last point takes a DOT.
void polyline_chained(Gd& g, uint16_t count, uint16_t segments) {
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t first = uint16_t(4 * i);
        if (!starts_at_last_end(g, segments, i))
            acrtc_send_command(g, {kAmove, segment_word(g, segments, first), segment_word(g, segments, uint16_t(first + 1))});
        acrtc_send_command(g, {uint16_t(kAline | op(g)), segment_word(g, segments, uint16_t(first + 2)),
                               segment_word(g, segments, uint16_t(first + 3))});
        if (i + 1 == count || !starts_at_last_end(g, segments, uint16_t(i + 1))) acrtc_send_command(g, {uint16_t(kDot | op(g))});
    }
}
}  // namespace

void acrtc_polyline(Gd& g, uint16_t count, uint16_t segments) {
    const LineBatchAttributes& batch = g.d.line_batch;
    acrtc_set_colours(g, batch.write_mode, batch.colour, g.d.p.background_colour);
    acrtc_set_line_style(g, batch.style);
    constexpr uint16_t kBatchSegments = 64;
    count = std::min(count, kBatchSegments);
    if (acrtc_word_io(g))
        polyline_chained(g, count, segments);
    else
        polyline_segments(g, count, segments);
}

void draw_rectangle(Gd& g, bool filled) {
    acrtc_send_list_paced(g, GD_ACRTC_LIST(solid_pattern));
    acrtc_reset_pattern_pointers(g);
    move_to_point1(g);
    AcrtcLists& l = acrtc_data(g).lists;
    if (filled)
        send_corner(g, l.filled_rectangle, GD_ACRTC_LIST(filled_rectangle), kAfrct);
    else
        send_corner(g, l.rectangle, GD_ACRTC_LIST(rectangle), kArct);
}

}  // namespace gd
