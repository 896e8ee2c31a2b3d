// The triangle scan converter: its edge steppers over every slope, and the spans of the triangles the
// filled-triangle operation meets: flat top, flat bottom, one pixel wide, a single row, and edges across
// the whole 16-bit plane.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "driver/drawing/triangle_scan.h"

namespace {

using gd::ScanPoint;
using gd::TriangleEdge;

struct Span {
    int16_t x1, x2, y;
    bool operator==(const Span&) const = default;
};
void PrintTo(const Span& s, std::ostream* os) { *os << "(" << s.x1 << ".." << s.x2 << " @" << s.y << ")"; }

std::vector<Span> spans_of(ScanPoint v1, ScanPoint v2, ScanPoint v3, ScanPoint* end = nullptr) {
    std::vector<Span> out;
    const ScanPoint last = gd::triangle_scan(v1, v2, v3, [&](int16_t x1, int16_t x2, int16_t y) {
        out.push_back({x1, x2, y});
    });
    if (end) *end = last;
    return out;
}

// Every edge that runs down the screen (the scan's edges all do) steps exactly one row per new point, ends
// on its end row, and keeps x between its ends.
TEST(TriangleEdge, EverySlopeStepsOneRowAtATimeToItsEndRow) {
    for (int dy = 0; dy <= 48; ++dy)
        for (int dx = -48; dx <= 48; ++dx) {
            const ScanPoint s{100, 200}, t{int16_t(100 + dx), int16_t(200 + dy)};
            TriangleEdge e(s, t);
            int rows = 0;
            int16_t y = s.y;
            for (;;) {
                const TriangleEdge::Step step = e.step();
                if (!step.more) break;
                ASSERT_EQ(step.point.y, y + 1) << dx << "," << dy;
                y = step.point.y;
                ASSERT_GE(step.point.x, std::min(s.x, t.x)) << dx << "," << dy;
                ASSERT_LE(step.point.x, std::max(s.x, t.x)) << dx << "," << dy;
                ASSERT_LE(++rows, dy) << dx << "," << dy;
            }
            EXPECT_EQ(rows, dy) << "slope " << dx << "/" << dy;
            EXPECT_FALSE(e.step().more) << "a finished edge stays finished";
        }
}

TEST(TriangleEdge, AnXMajorEdgeEntersEachRowAtItsFirstPixel) {
    TriangleEdge e({0, 0}, {9, 3});  // runs of three pixels per row
    std::vector<ScanPoint> points;
    for (TriangleEdge::Step s = e.step(); s.more; s = e.step()) points.push_back(s.point);
    EXPECT_EQ(points, (std::vector<ScanPoint>{{2, 1}, {5, 2}, {8, 3}}));
}

TEST(TriangleEdge, EdgesAcrossTheWholePlaneStepWithoutOverflow) {
    TriangleEdge e({-32000, -32000}, {32000, 32000});
    int rows = 0;
    ScanPoint last{};
    for (TriangleEdge::Step s = e.step(); s.more; s = e.step()) {
        last = s.point;
        ++rows;
    }
    EXPECT_EQ(rows, 64000);
    EXPECT_EQ(last, (ScanPoint{32000, 32000}));
}

struct ScanCase {
    const char* what;
    ScanPoint v1, v2, v3;
    std::vector<Span> spans;
};
const ScanCase kScans[] = {
    {"one row: nothing", {0, 5}, {8, 5}, {20, 5}, {}},
    {"a single point: nothing", {3, 3}, {3, 3}, {3, 3}, {}},
    // The top edge's row is not filled: the first span is at the switch, on the row below it.
    {"flat top", {0, 0}, {4, 0}, {0, 4}, {{0, 4, 1}, {0, 3, 2}, {0, 2, 3}, {0, 1, 4}}},
    {"flat bottom", {2, 0}, {0, 3}, {4, 3}, {{2, 2, 1}, {3, 1, 2}, {4, 0, 3}}},
    {"one pixel wide", {5, 0}, {5, 3}, {5, 6}, {{5, 5, 1}, {5, 5, 2}, {5, 5, 3}, {5, 5, 4}, {5, 5, 5}, {5, 5, 6}}},
    // The lower part uses the short edge's x of the row above.
    {"general", {4, 0}, {0, 2}, {8, 4}, {{5, 2, 1}, {6, 0, 2}, {7, 0, 3}, {8, 3, 4}}},
    // A long edge of one diagonal pixel still reaches its row.
    {"one row below a diagonal", {0, 0}, {5, 1}, {1, 1}, {{1, 4, 1}}},
};

TEST(TriangleScan, SpansOfEachShape) {
    for (const ScanCase& c : kScans) EXPECT_EQ(spans_of(c.v1, c.v2, c.v3), c.spans) << c.what;
}

TEST(TriangleScan, EveryRowBelowTheTopIsSpannedOnce) {
    const ScanPoint shapes[][3] = {
        {{10, 0}, {-30, 17}, {25, 40}},
        {{0, 0}, {60, 1}, {-60, 2}},
        {{0, 0}, {0, 30}, {90, 31}},
        {{7, 2}, {7, 9}, {7, 9}},
    };
    for (const auto& v : shapes) {
        const std::vector<Span> spans = spans_of(v[0], v[1], v[2]);
        ASSERT_EQ(spans.size(), size_t(v[2].y - v[0].y));
        for (size_t i = 0; i < spans.size(); ++i) EXPECT_EQ(spans[i].y, v[0].y + 1 + int(i));
    }
}

TEST(TriangleScan, EndsOnThePointOfTheLastStep) {
    ScanPoint end{};
    spans_of({0, 0}, {4, 0}, {0, 4}, &end);
    EXPECT_EQ(end, (ScanPoint{0, 4}));
}

}  // namespace
