#include "pc/hw/acrtc_figures.h"

#include <algorithm>

namespace pc {

const std::vector<ChipPoint>& CirclePath::walk(ChipPoint c, int32_t r, bool clockwise) {
    // The first octant (from the positive x axis up to the diagonal) by the midpoint rule; the other seven
    // are its mirror images, walked so that the whole list runs round the circle once.
    octant_.clear();
    for (int32_t x = r, y = 0, d = 1 - r; y <= x;) {
        octant_.push_back({x, y});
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
    path_.clear();
    path_.reserve(octant_.size() * 8);
    const size_t n = octant_.size();
    for (const Mirror& m : kOctants) {
        for (size_t i = 0; i < n; ++i) {
            ChipPoint q = octant_[m.reversed ? n - 1 - i : i];
            if (m.swap) std::swap(q.x, q.y);
            ChipPoint p{c.x + m.sx * q.x, c.y + m.sy * q.y};
            if (path_.empty() || !(path_.back() == p)) path_.push_back(p);
        }
    }
    while (path_.size() > 1 && path_.back() == path_.front()) path_.pop_back();
    if (clockwise && path_.size() > 2) std::reverse(path_.begin() + 1, path_.end());
    return path_;
}

}  // namespace pc
