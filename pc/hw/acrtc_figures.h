#pragma once
#include <cstdint>
#include <vector>

namespace pc {

// A point in the graphics processor's coordinates: x to the right, y upward, relative to the origin.
struct ChipPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ChipPoint&) const = default;
};

// The pixels of a straight line from a towards b, in drawing order. The line stops short of b: it has
// max(|dx|, |dy|) pixels, none when a = b.
std::vector<ChipPoint> line_pixels(ChipPoint a, ChipPoint b);

// The pixels of a circle of radius r around c, each exactly once, in drawing order starting at
// (c.x + r, c.y) and running counterclockwise (y upward) or clockwise. Radius 0 is the centre alone.
std::vector<ChipPoint> circle_pixels(ChipPoint c, int32_t r, bool clockwise);

}  // namespace pc
