#include "driver/core/word_arith.h"
#include "driver/drawing/clipping.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace gd {

namespace {
constexpr uint8_t kX1Left = 0x01, kX1Right = 0x02, kY1Below = 0x04, kY1Above = 0x08;
// The second end's bits are the first end's shifted up by four (clip_outcodes): kX2Left = 0x10, kX2Right = 0x20,
// kY2Below = 0x40, kY2Above = 0x80.

uint8_t point_bits(const ClipWindow& c, ClipPoint p) {
    uint8_t b = 0;
    if (p.x < c.xmin) b |= kX1Left;
    else if (p.x > c.xmax) b |= kX1Right;
    if (p.y < c.ymin) b |= kY1Above;
    else if (p.y > c.ymax) b |= kY1Below;
    return b;
}

// The x87's store of a double into an integer under round to nearest: ties go to the even integer.
int32_t round_even(double v) {
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return r < 0 ? INT32_MIN : INT32_MAX;  // never a UB cast
    return int32_t(r);
}

// The general cut, in coordinates translated so that the window is [0, W] x [0, H]. Every intersection
// comes from the unclipped second end and the deltas of the unclipped line.
bool clip_line_general(const ClipWindow& c, ClipPoint& p1, ClipPoint& p2) {
    const int32_t W = c.w, H = c.h;
    int32_t x1 = int32_t(p1.x) - c.xmin, y1 = int32_t(p1.y) - c.ymin;
    int32_t x2 = int32_t(p2.x) - c.xmin, y2 = int32_t(p2.y) - c.ymin;
    const double fx2 = x2, fyf2 = double(H - y2);
    const double dx = double(x2 - x1), dy = double((H - y2) - (H - y1));
    bool x1_left = false, x1_right = false, x2_left = false, x2_right = false;
    if (x2 > x1) {
        x1_left = x1 < 0;
        x2_right = x2 > W;
    } else {
        x2_left = x2 < 0;
        x1_right = x1 > W;
    }
    // y of the line at the x boundary xb (y measured downward again).
    auto y_at = [&](int32_t xb) { return H - round_even(fyf2 + (double(xb) - fx2) * dy / dx); };
    // x of the line at the y boundary: Yf = H at y = 0, Yf = 0 at y = H.
    auto x_at = [&](double yfb) { return round_even(fx2 + (yfb - fyf2) * dx / dy); };
    for (;;) {
        if (y2 <= y1) {
            if (y1 <= 0 || y2 >= H) return false;
        } else if (y2 <= 0 || y1 >= H) {
            return false;
        }
        if (x1_left || x1_right || x2_left || x2_right) {
            if (x1_left) x1 = 0, y1 = y_at(0);
            if (x1_right) x1 = W, y1 = y_at(W);
            if (x2_left) x2 = 0, y2 = y_at(0);
            if (x2_right) x2 = W, y2 = y_at(W);
            x1_left = x1_right = x2_left = x2_right = false;
            continue;
        }
        // The upper end (smaller y) down to the top edge, the lower end up to the bottom edge.
        int32_t& upper_y = y1 <= y2 ? y1 : y2;
        int32_t& upper_x = y1 <= y2 ? x1 : x2;
        int32_t& lower_y = y1 <= y2 ? y2 : y1;
        int32_t& lower_x = y1 <= y2 ? x2 : x1;
        if (upper_y < 0) {
            upper_x = x_at(double(H));
            upper_y = 0;
        }
        if (lower_y > H) {
            lower_x = x_at(0.0);
            lower_y = H;
        }
        break;
    }
    p1 = ClipPoint{clamp_s16(x1 + c.xmin, c.xmin, c.xmax), clamp_s16(y1 + c.ymin, c.ymin, c.ymax)};
    p2 = ClipPoint{clamp_s16(x2 + c.xmin, c.xmin, c.xmax), clamp_s16(y2 + c.ymin, c.ymin, c.ymax)};
    return true;
}

// Replaces each coordinate that lies beyond an edge by that edge.
void clamp_into(const ClipWindow& c, ClipPoint& p) {
    p.x = clamp_s16(p.x, c.xmin, c.xmax);
    p.y = clamp_s16(p.y, c.ymin, c.ymax);
}
}  // namespace

ClipWindow make_clip_window(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return ClipWindow{x1, y1, x2, y2, int16_t(uint16_t(x2) - uint16_t(x1)), int16_t(uint16_t(y2) - uint16_t(y1))};
}

uint8_t clip_outcodes(const ClipWindow& c, ClipPoint p1, ClipPoint p2) {
    return uint8_t(point_bits(c, p1) | point_bits(c, p2) << 4);
}

bool clip_line(const ClipWindow& c, ClipPoint& p1, ClipPoint& p2) {
    const uint8_t out = clip_outcodes(c, p1, p2);
    if (out == 0) return true;
    if (clip_common_bits(out)) return false;
    if (p1.y == p2.y || p1.x == p2.x) {
        // Horizontal and vertical lines: each end clamped by its own bits, integers only.
        clamp_into(c, p1);
        clamp_into(c, p2);
        return true;
    }
    return clip_line_general(c, p1, p2);
}

bool clip_rect(const ClipWindow& c, ClipPoint& p1, ClipPoint& p2) {
    const uint8_t out = clip_outcodes(c, p1, p2);
    if (out == 0) return true;
    if (clip_common_bits(out)) return false;
    clamp_into(c, p1);
    clamp_into(c, p2);
    return true;
}

bool clip_circle_accepts(const ClipWindow& c, int32_t x, int32_t y, int32_t r) {
    return clip_common_bits(clip_outcodes(c, {x - r, y - r}, {x + r, y + r})) == 0;
}

bool clip_triangle_accepts(const ClipWindow& c, ClipPoint a, ClipPoint b, ClipPoint v3) {
    const uint8_t out = clip_outcodes(c, a, b);
    if (out == 0) return true;
    const uint8_t third = point_bits(c, v3);
    if (third == 0) return true;
    return (out & (out >> 4) & third & 0x0F) == 0;
}

bool clip_dot_accepts(const ClipWindow& c, ClipPoint p) { return point_bits(c, p) == 0; }

ClippedPolygon clip_triangle_to_window(const ClipWindow& c, ClipPoint a, ClipPoint b, ClipPoint v3) {
    struct P {
        double x, y;
    };
    P poly[8] = {{double(a.x), double(a.y)}, {double(b.x), double(b.y)}, {double(v3.x), double(v3.y)}};
    int n = 3;
    // One edge at a time: the side kept is where `inside` holds; an edge crossing it is cut there.
    auto cut = [&](auto inside, auto cross) {
        P out[8];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const P p = poly[i], q = poly[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) out[m++] = p;
            if (pin != qin && m < 8) out[m++] = cross(p, q);
        }
        n = m;
        std::copy(out, out + m, poly);
    };
    auto at_x = [](double xe) {
        return [xe](P p, P q) { return P{xe, p.y + (q.y - p.y) * (xe - p.x) / (q.x - p.x)}; };
    };
    auto at_y = [](double ye) {
        return [ye](P p, P q) { return P{p.x + (q.x - p.x) * (ye - p.y) / (q.y - p.y), ye}; };
    };
    const double x0 = c.xmin, x1 = c.xmax, y0 = c.ymin, y1 = c.ymax;
    cut([=](P p) { return p.x >= x0; }, at_x(x0));
    cut([=](P p) { return p.x <= x1; }, at_x(x1));
    cut([=](P p) { return p.y >= y0; }, at_y(y0));
    cut([=](P p) { return p.y <= y1; }, at_y(y1));
    ClippedPolygon r{};
    r.count = std::min(n, 7);
    for (int i = 0; i < r.count; ++i)
        r.v[i] =
            ClipPoint{clamp_s16(round_even(poly[i].x), c.xmin, c.xmax), clamp_s16(round_even(poly[i].y), c.ymin, c.ymax)};
    return r;
}

}  // namespace gd
