#pragma once
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pc {

// A point in the graphics processor's coordinates: x to the right, y upward, relative to the origin.
struct ChipPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ChipPoint&) const = default;
};

// One step of a straight line from a towards b: which axes move (by -1 or +1, or 0).
struct LineStep {
    int32_t dx;
    int32_t dy;
};

// Walks a straight line from a towards b in drawing order: `visit(step)` for each of its pixels, the first
// (at a) with step {0, 0}, every other with the step that leads to it from the one before. The line stops
// short of b: it has max(|dx|, |dy|) pixels, none when a = b.
template <class Visit>
void walk_line(ChipPoint a, ChipPoint b, Visit&& visit) {
    int32_t dx = b.x - a.x, dy = b.y - a.y;
    int32_t ax = std::abs(dx), ay = std::abs(dy);
    int32_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    bool x_major = ax >= ay;
    int32_t major = x_major ? ax : ay, minor = x_major ? ay : ax;
    int32_t err = major / 2;
    LineStep next{0, 0};
    for (int32_t i = 0; i < major; ++i) {
        visit(next);
        err -= minor;
        bool side = err < 0;
        if (side) err += major;
        next = x_major ? LineStep{sx, side ? sy : 0} : LineStep{side ? sx : 0, sy};
    }
}

// The pixels of a circle of radius r around c, each exactly once, in drawing order starting at
// (c.x + r, c.y) and running counterclockwise (y upward) or clockwise. Radius 0 is the centre alone.
// The walk keeps its buffer from one circle to the next.
//
// The first octant (from the positive x axis up to the diagonal) comes from the midpoint rule; the other
// seven are its mirror images, walked so that the path runs round the circle once. Where two octants meet
// on an axis they share a pixel, drawn once, and so do two that meet on a diagonal pixel; the path ends
// before it would come back to its first pixel. Clockwise is the same path mirrored about the x axis.
class CirclePath {
public:
    // Calls start(first pixel), then step(dx, dy) from each pixel to the next (dx, dy in -1..1); returns
    // the number of pixels.
    template <class Start, class Step>
    size_t walk_steps(ChipPoint c, int32_t r, bool clockwise, Start&& start, Step&& step);
    // The same walk as points: visit(point) for each pixel in order.
    template <class Visit>
    size_t walk(ChipPoint c, int32_t r, bool clockwise, Visit&& visit) {
        ChipPoint at;
        return walk_steps(
            c, r, clockwise,
            [&](ChipPoint first) {
                at = first;
                visit(at);
            },
            [&](int32_t dx, int32_t dy) {
                at = {at.x + dx, at.y + dy};
                visit(at);
            });
    }

private:
    // x of the first octant's pixels, y being their index.
    void make_octant(int32_t r);
    std::vector<int32_t> octant_x_;
};

template <class Start, class Step>
size_t CirclePath::walk_steps(ChipPoint c, int32_t r, bool clockwise, Start&& start, Step&& step) {
    make_octant(r);
    const int32_t n = int32_t(octant_x_.size());
    const int32_t* x = octant_x_.data();
    const int32_t flip = clockwise ? -1 : 1;
    // The octants in order: whether x and y swap, the signs, and whether the octant runs backward.
    struct Mirror {
        bool swap;
        int32_t sx, sy;
        bool reversed;
    };
    static constexpr Mirror kMirrors[8] = {
        {false, 1, 1, false},  {true, 1, 1, true},   {true, -1, 1, false}, {false, -1, 1, true},
        {false, -1, -1, false}, {true, -1, -1, true}, {true, 1, -1, false}, {false, 1, -1, true},
    };
    const bool diagonal = x[n - 1] == n - 1;  // the octant's last pixel lies on the diagonal
    auto place = [&](const Mirror& m, int32_t i) {
        int32_t px = x[i], py = i;
        if (m.swap) std::swap(px, py);
        return ChipPoint{m.sx * px, flip * m.sy * py};
    };
    ChipPoint at{r, 0};  // relative to the centre
    start(ChipPoint{c.x + r, c.y});
    size_t count = 1;
    for (int k = 0; k < 8; ++k) {
        const Mirror& m = kMirrors[k];
        // The first pixel of an octant repeats the last of the one before on an axis (even octants after the
        // first) and on a diagonal pixel (odd octants); the last octant's last pixel is the first of all.
        const int32_t first = (k % 2 == 0 || diagonal) ? 1 : 0;
        const int32_t last = n - (k == 7 ? 1 : 0);
        if (first >= last) continue;
        // Onto the octant's first pixel; then each pixel is one octant step from the one before: y by one,
        // x by the difference of the octant's x values, through the mirror.
        ChipPoint p = place(m, m.reversed ? n - 1 - first : first);
        step(p.x - at.x, p.y - at.y);
        ++count;
        const int32_t dir = m.reversed ? -1 : 1;
        const int32_t sy = flip * m.sy;
        int32_t i = m.reversed ? n - 1 - first : first;
        for (int32_t j = first + 1; j < last; ++j) {
            const int32_t dx = x[i + dir] - x[i];
            i += dir;
            if (m.swap)
                step(m.sx * dir, sy * dx);
            else
                step(m.sx * dx, sy * dir);
        }
        count += size_t(last - first - 1);
        at = place(m, i);
    }
    return count;
}

}  // namespace pc
