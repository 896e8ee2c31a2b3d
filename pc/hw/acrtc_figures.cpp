#include "pc/hw/acrtc_figures.h"

#include <algorithm>
#include <cstdlib>

namespace pc {

std::vector<ChipPoint> line_pixels(ChipPoint a, ChipPoint b) {
    int32_t dx = b.x - a.x, dy = b.y - a.y;
    int32_t ax = std::abs(dx), ay = std::abs(dy);
    int32_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    std::vector<ChipPoint> out;
    out.reserve(size_t(std::max(ax, ay)));
    ChipPoint p = a;
    if (ax >= ay) {
        int32_t err = ax / 2;
        for (int32_t i = 0; i < ax; ++i) {
            out.push_back(p);
            p.x += sx;
            err -= ay;
            if (err < 0) {
                p.y += sy;
                err += ax;
            }
        }
    } else {
        int32_t err = ay / 2;
        for (int32_t i = 0; i < ay; ++i) {
            out.push_back(p);
            p.y += sy;
            err -= ax;
            if (err < 0) {
                p.x += sx;
                err += ay;
            }
        }
    }
    return out;
}

std::vector<ChipPoint> circle_pixels(ChipPoint c, int32_t r, bool clockwise) {
    // The first octant (from the positive x axis up to the diagonal) by the midpoint rule; the other seven
    // are its mirror images, walked so that the whole list runs round the circle once.
    std::vector<ChipPoint> octant;
    for (int32_t x = r, y = 0, d = 1 - r; y <= x;) {
        octant.push_back({x, y});
        ++y;
        if (d < 0) {
            d += 2 * y + 1;
        } else {
            --x;
            d += 2 * (y - x) + 1;
        }
    }
    struct Mirror {
        bool swap;
        int sx, sy;
        bool reversed;
    };
    static constexpr Mirror kOctants[8] = {
        {false, 1, 1, false},  {true, 1, 1, true},   {true, -1, 1, false}, {false, -1, 1, true},
        {false, -1, -1, false}, {true, -1, -1, true}, {true, 1, -1, false}, {false, 1, -1, true},
    };
    std::vector<ChipPoint> out;
    out.reserve(octant.size() * 8);
    for (const Mirror& m : kOctants) {
        for (size_t i = 0; i < octant.size(); ++i) {
            ChipPoint q = octant[m.reversed ? octant.size() - 1 - i : i];
            if (m.swap) std::swap(q.x, q.y);
            ChipPoint p{c.x + m.sx * q.x, c.y + m.sy * q.y};
            if (out.empty() || !(out.back() == p)) out.push_back(p);
        }
    }
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    if (clockwise && out.size() > 2) std::reverse(out.begin() + 1, out.end());
    return out;
}

}  // namespace pc
