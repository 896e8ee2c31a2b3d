#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_drawing.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"
#include "driver/drawing/triangle_scan.h"

namespace gd {

using namespace acrtc;

namespace {
constexpr uint16_t kDiscStyle = 7;
constexpr int16_t kPatternedRadius = 8;  // smaller circles are drawn solid whatever the style

void send_pattern_word(Gd& g, uint16_t word) {
    acrtc_data(g).lists.one_word_pattern.words[2] = word;
    acrtc_send_list(g, GD_ACRTC_LIST(one_word_pattern));
    acrtc_reset_pattern_pointers(g);
}

// One span of the disc, clipped to the window: AMOVE, ALINE and DOT at its right end.
void draw_span(Gd& g, int32_t y, int32_t x1, int32_t x2) {
    ClippedSpan s;
    if (!clip_span_to_window(g.d.win, y, x1, x2, s)) return;
    const uint16_t op = acrtc_data(g).operation;
    acrtc_send_command(g, {kAmove, uint16_t(s.a), chip_y(y)});
    acrtc_send_command(g, {uint16_t(kAline | op), uint16_t(s.b), chip_y(y)});
    acrtc_send_command(g, {uint16_t(kDot | op)});
}

// The rows k below and above the centre, each 2w + 1 pixels wide (row cy once when k = 0).
void draw_row_pair(Gd& g, int32_t cx, int32_t cy, int32_t k, int32_t w) {
    draw_span(g, cy + k, cx - w, cx + w);
    if (k != 0) draw_span(g, cy - k, cx - w, cx + w);
}
}  // namespace

void draw_circle(Gd& g) {
    acrtc_set_clip_window(g);
    const uint16_t style = g.d.p.line_style;
    if (style == kDiscStyle) return fill_circle(g);
    const WorkPoints& p = g.d.work;
    const AcrtcData& a = acrtc_data(g);
    uint16_t pattern = 0xFFFF;
    if (p.radius >= kPatternedRadius && style < kLineStyles) pattern = a.board.line_styles[style];
    send_pattern_word(g, pattern);
    acrtc_send_command(g, {kAmove, uint16_t(p.x1), chip_y(p.y1)});
    CommandList<2>& circle = acrtc_data(g).lists.circle;
    // The chip clips the outline to the area registers, which hold the window.
    circle.words[0] = uint16_t(kCrcl | (a.operation & 0x1F) | kAreaCheckClip);
    circle.words[1] = uint16_t(p.radius);
    acrtc_send_list(g, GD_ACRTC_LIST(circle));
    acrtc_set_clip_screen(g);
}

void fill_circle(Gd& g) {
    send_pattern_word(g, 0xFFFF);
    const int32_t cx = g.d.work.x1, cy = g.d.work.y1, r = g.d.work.radius;
    if (r < 0) return;
    // The outline's steps: x grows by one each time, y falls when the error goes negative. Each step's
    // point (x, y) and its mirror (y, x) lie on the outline. Rows cy +- x end at +-y: each x comes once, so
    // such a row is drawn at once (unless x = y: that row is the last of the y rows). Rows cy +- y end at
    // the largest x of that y: drawn when y moves on, and after the last step.
    int32_t x = 0, y = r, d = r;
    int32_t row_y = r, row_x = 0;  // the y whose row is still growing, and its largest x so far
    for (;;) {
        if (d < 0) {
            --y;
            d += 2 * y;
        }
        if (y != row_y) {
            draw_row_pair(g, cx, cy, row_y, row_x);
            row_y = y;
        }
        row_x = x;
        if (x < y) draw_row_pair(g, cx, cy, x, y);
        d -= 2 * x + 1;
        ++x;
        if (!(y > x)) break;
    }
    draw_row_pair(g, cx, cy, row_y, row_x);
}

}  // namespace gd
