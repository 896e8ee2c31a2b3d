#pragma once
#include <cstdint>

namespace gd {

struct ScanPoint {
    int16_t x, y;
    bool operator==(const ScanPoint&) const = default;
};

// One edge of a triangle walked row by row with integer steps (fill_triangle_edge1/2_init and _step). An
// edge with dy > dx is y-major: each step moves one row and x when the error passes dy. Otherwise it is
// x-major: a step moves along x until the error passes dx and returns the x at which it enters the next
// row. The arithmetic is wider than the points, so edges across the whole 16-bit plane step exactly.
class TriangleEdge {
public:
    struct Step {
        ScanPoint point;
        bool more;  // true: a new point one row further; false: the edge is finished
    };

    TriangleEdge(ScanPoint start, ScanPoint end);
    Step step();

private:
    int32_t x_, y_, end_y_;
    int32_t dx_, dy_, sx_, sy_;
    int32_t count_, error_;
    bool y_major_;
};

// The scan converter of the filled triangle (fill_triangle_scan): v1, v2, v3 sorted by y. The long edge
// v1-v3 and the short edges v1-v2, then v2-v3 are stepped together; span(x1, x2, y) is called once for each
// row from v1.y + 1 down to v3.y (the top vertex's row is never filled), x1 on the long edge. In the lower
// part the short edge's x is the one of the row above. Returns the point the last step gave.
template <class Span>
ScanPoint triangle_scan(ScanPoint v1, ScanPoint v2, ScanPoint v3, Span&& span) {
    TriangleEdge long_edge(v1, v3);
    TriangleEdge short_edge(v1, v2);
    // The upper part, down to the row of v2.
    ScanPoint p1 = v1;
    for (;;) {
        const TriangleEdge::Step a = long_edge.step();
        p1 = a.point;
        if (!a.more) return a.point;
        const TriangleEdge::Step b = short_edge.step();
        if (!b.more) break;
        span(p1.x, b.point.x, p1.y);
    }
    // The switch to the lower short edge: this row ends at v2.
    short_edge = TriangleEdge(v2, v3);
    span(p1.x, v2.x, p1.y);
    for (;;) {
        const TriangleEdge::Step a = long_edge.step();
        if (!a.more) return a.point;
        const TriangleEdge::Step b = short_edge.step();
        if (!b.more) return b.point;
        span(a.point.x, b.point.x, a.point.y);
    }
}

}  // namespace gd
