#include "driver/drawing/view_transform.h"

#include "driver/core/word_arith.h"

namespace gd {

namespace {
// Points, lines and circles look at bit 0 of the list-on and unscaled words.
bool transforms(const Gd& g) { return (g.d.p.list_on & 1) != 0 && (g.d.win.unscaled & 1) == 0; }

bool bird_mode(const Gd& g) { return g.d.bird_mode != 0; }

// One coordinate: arithmetic shift by the current shift (as the 8086 family shifts a word, so any count
// is defined), the pan subtracted wide, so that a point far off the plane stays where it lies instead of
// wrapping round to the other side of the view.
int32_t shift_and_pan(const Gd& g, int16_t v, int16_t pan) {
    const int32_t s = int32_t(sar16(v, g.d.view.current_shift)) - pan;
    return bird_mode(g) ? bird_scale(g, s) : s;
}

// A point of a record or of Quarn: its coordinates are list words.
void transform(const Gd& g, ClipPoint& p) {
    p.x = shift_and_pan(g, int16_t(p.x), g.d.view.pan_x);
    p.y = shift_and_pan(g, int16_t(p.y), g.d.view.pan_y);
}
}  // namespace

int32_t bird_scale(const Gd& g, int32_t v) {
    const int32_t d = g.d.bird.divisor != 0 ? g.d.bird.divisor : 1;  // a divisor of 0 would fault the CPU
    if (v >= 0) return v / d;
    // Left of or above the plane: divided downward, so the point stays outside the box.
    return -((-v + d - 1) / d);
}

void list_to_screen_1(const Gd& g, ClipPoint& p) {
    if (transforms(g)) transform(g, p);
}

void list_to_screen_2(const Gd& g, ClipPoint& p1, ClipPoint& p2) {
    if (!transforms(g)) return;
    transform(g, p1);
    transform(g, p2);
}

void list_to_screen_3(const Gd& g, ClipPoint& p1, ClipPoint& p2, ClipPoint& p3) {
    if (g.d.p.list_on == 0 || g.d.win.unscaled == 1) return;
    transform(g, p1);
    transform(g, p2);
    transform(g, p3);
}

void list_to_screen_circle(const Gd& g, ClipPoint& centre, int16_t& radius) {
    if (!transforms(g)) return;
    transform(g, centre);
    radius = sar16(radius, g.d.view.current_shift);
    if (bird_mode(g)) radius = int16_t(bird_scale(g, radius));
}

}  // namespace gd
