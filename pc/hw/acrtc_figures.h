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
// The walk keeps its buffers from one circle to the next.
class CirclePath {
public:
    const std::vector<ChipPoint>& walk(ChipPoint c, int32_t r, bool clockwise);

private:
    std::vector<ChipPoint> octant_;
    std::vector<ChipPoint> path_;
};

}  // namespace pc
