#pragma once
#include <cstdint>
#include <cstdlib>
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
class CirclePath {
public:
    // Calls visit(point) for each pixel in order; returns how many there are.
    template <class Visit>
    size_t walk(ChipPoint c, int32_t r, bool clockwise, Visit&& visit);

private:
    // The first octant (from the positive x axis up to the diagonal) by the midpoint rule; the other seven
    // are its mirror images, walked so that the whole path runs round the circle once.
    void make_octant(int32_t r);
    struct Mirror {
        bool swap;
        int sx, sy;
        bool reversed;
    };
    static constexpr Mirror kOctants[8] = {
        {false, 1, 1, false},  {true, 1, 1, true},   {true, -1, 1, false}, {false, -1, 1, true},
        {false, -1, -1, false}, {true, -1, -1, true}, {true, 1, -1, false}, {false, 1, -1, true},
    };
    std::vector<ChipPoint> octant_;
};

template <class Visit>
size_t CirclePath::walk(ChipPoint c, int32_t r, bool clockwise, Visit&& visit) {
    make_octant(r);
    const size_t n = octant_.size();
    // Counterclockwise the octants run 0..7, each as its mirror says; clockwise the same path backward
    // after its first pixel. Where two octants meet they share a pixel, drawn once; the path ends where it
    // would come back to its first pixel.
    const ChipPoint first{c.x + r, c.y};
    ChipPoint last = first;
    size_t count = 1;
    visit(first);
    for (int k = 0; k < 8; ++k) {
        const Mirror& m = kOctants[clockwise ? 7 - k : k];
        const bool reversed = m.reversed != clockwise;
        for (size_t i = 0; i < n; ++i) {
            ChipPoint q = octant_[reversed ? n - 1 - i : i];
            ChipPoint p = m.swap ? ChipPoint{c.x + m.sx * q.y, c.y + m.sy * q.x} : ChipPoint{c.x + m.sx * q.x, c.y + m.sy * q.y};
            if (p == last || p == first) continue;
            visit(p);
            last = p;
            ++count;
        }
    }
    return count;
}

}  // namespace pc
