// Filled triangles of the HD63484 back-end on the simulated ARTIST-10: one span per row from the scan
// converter, clipped to the window, each pixel drawn once, at 4 and 8 bits per pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/drawing/triangle_scan.h"
#include "tests/driver/acrtc/artist10_screen.h"

namespace {

using gdtest::Artist10Screen;

struct Triangle {
    const char* what;
    gd::ScanPoint v1, v2, v3;  // sorted by y, as the triangle entry hands them on
};
const Triangle kTriangles[] = {
    {"general", {150, 110}, {110, 150}, {210, 190}},
    {"flat top", {110, 120}, {200, 120}, {160, 190}},
    {"flat bottom", {160, 110}, {110, 180}, {205, 180}},
    {"one pixel wide", {140, 115}, {140, 150}, {140, 185}},
    {"a thin sliver", {120, 112}, {121, 113}, {200, 188}},
    {"one row", {120, 150}, {150, 150}, {200, 150}},
    {"past the window's left and top edges", {90, 80}, {40, 140}, {170, 160}},
    {"past its right and bottom edges", {200, 150}, {160, 170}, {300, 260}},
    {"wholly beyond its right edge on some rows", {230, 100}, {180, 140}, {240, 180}},
};

// The window and the area around it the tests look at.
constexpr int kWx1 = 100, kWy1 = 100, kWx2 = 220, kWy2 = 200;
constexpr int kX1 = 80, kY1 = 80, kX2 = 240, kY2 = 220;

// What the filled triangle covers: the scan converter's spans, clipped to the window.
std::vector<std::vector<bool>> expected_cover(const Triangle& t) {
    std::vector<std::vector<bool>> cover(size_t(kY2 - kY1 + 1), std::vector<bool>(size_t(kX2 - kX1 + 1)));
    gd::triangle_scan(t.v1, t.v2, t.v3, [&](int16_t x1, int16_t x2, int16_t y) {
        if (y < kWy1 || y > kWy2) return;
        for (int x = std::max(int(std::min(x1, x2)), kWx1); x <= std::min(int(std::max(x1, x2)), kWx2); ++x)
            cover[size_t(y - kY1)][size_t(x - kX1)] = true;
    });
    return cover;
}

size_t errors(const Artist10Screen& s, const std::vector<std::vector<bool>>& cover, uint16_t colour, uint16_t old) {
    size_t wrong = 0;
    for (int y = kY1; y <= kY2; ++y)
        for (int x = kX1; x <= kX2; ++x)
            wrong += s.at(x, y) != (cover[size_t(y - kY1)][size_t(x - kX1)] ? colour : old);
    return wrong;
}

void fill(Artist10Screen& s, const Triangle& t) {
    s.points(t.v1.x, t.v1.y, t.v2.x, t.v2.y, t.v3.x, t.v3.y);
    s.d.set(226, 0);
    s.ops().fill_triangle(s.g);
}

TEST(AcrtcTriangle, EachRowBelowTheTopIsOneSpanClippedToTheWindow) {
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        for (const Triangle& t : kTriangles) {
            s.window(0, 0, 1023, 767);
            s.paint(kX1, kY1, kX2, kY2, 15);
            s.window(kWx1, kWy1, kWx2 - kWx1, kWy2 - kWy1);
            // Exclusive OR: a pixel drawn twice would show the old colour again.
            s.colours(3, 6, 0);
            fill(s, t);
            EXPECT_EQ(errors(s, expected_cover(t), 15 ^ 6, 15), 0u) << bits << " bits, " << t.what;
        }
    }
}

TEST(AcrtcTriangle, TheTopRowIsNotFilledAndTheBottomRowIs) {
    Artist10Screen s(4);
    s.window(0, 0, 1023, 767);
    s.paint(100, 100, 130, 130, 0);
    s.colours(4, 9, 0);
    fill(s, {"flat top", {110, 110}, {120, 110}, {110, 120}});
    EXPECT_EQ(s.differing(100, 110, 130, 110, 0), "") << "the top edge's row";
    EXPECT_EQ(s.at(110, 111), 9);
    EXPECT_EQ(s.at(120, 111), 9);
    EXPECT_EQ(s.at(110, 120), 9);
}

TEST(AcrtcTriangle, AOnePixelWideTriangleIsDrawnAsDots) {
    Artist10Screen s(8);
    s.window(0, 0, 1023, 767);
    s.record_commands();
    s.colours(4, 77, 0);
    fill(s, {"one pixel wide", {300, 300}, {300, 303}, {300, 306}});
    const std::vector<std::string> commands = s.take_commands();
    EXPECT_EQ(
        std::count_if(commands.begin(), commands.end(), [](const std::string& c) { return c.rfind("DOT", 0) == 0; }),
        6);
    EXPECT_EQ(
        std::count_if(commands.begin(), commands.end(), [](const std::string& c) { return c.rfind("ALINE", 0) == 0; }),
        0);
    for (int y = 301; y <= 306; ++y) EXPECT_EQ(s.at(300, y), 77) << y;
    EXPECT_EQ(s.at(300, 300), 15);
}

}  // namespace
