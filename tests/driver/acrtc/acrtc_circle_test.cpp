// Circles and filled discs of the HD63484 back-end on the simulated ARTIST-10: the outline's line style by
// radius, the chip's clipping of the outline to the window, and discs whose every row spans the disc's
// own outline, clipped to the window, each row drawn once, from one disc to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/driver/acrtc/artist10_screen.h"

namespace {

using gdtest::Artist10Screen;

void circle(Artist10Screen& s, int16_t cx, int16_t cy, int16_t r, uint16_t style) {
    s.d.set(226, style);
    s.points(cx, cy);
    s.g.d.work.radius = r;
    s.ops().draw_circle(s.g);
}

// The rows of a disc from its outline: the steps x = 0, 1, ... with y falling as the error goes negative,
// each giving the eight points (+-x, +-y) and (+-y, +-x). Each row reaches from its leftmost to its
// rightmost outline point.
std::map<int, std::pair<int, int>> disc_rows(int cx, int cy, int r) {
    std::map<int, std::pair<int, int>> rows;
    auto add = [&](int x, int y) {
        auto [it, fresh] = rows.try_emplace(cy + y, cx + x, cx + x);
        it->second.first = std::min(it->second.first, cx + x);
        it->second.second = std::max(it->second.second, cx + x);
    };
    for (int x = 0, y = r, d = r;;) {
        if (d < 0) d += 2 * --y;
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                add(sx * x, sy * y);
                add(sx * y, sy * x);
            }
        d -= 2 * x + 1;
        if (!(y > ++x)) break;
    }
    return rows;
}

// Pixels of (x1, y1)-(x2, y2) that are not `colour` where the disc is inside the window, or not `old`
// elsewhere.
size_t disc_errors(const Artist10Screen& s, int cx, int cy, int r, int wx1, int wy1, int wx2, int wy2, int x1, int y1,
                   int x2, int y2, uint16_t colour, uint16_t old) {
    const auto rows = disc_rows(cx, cy, r);
    size_t wrong = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const auto it = rows.find(y);
            const bool in_disc = it != rows.end() && x >= it->second.first && x <= it->second.second;
            const bool in_window = x >= wx1 && x <= wx2 && y >= wy1 && y <= wy2;
            wrong += s.at(x, y) != (in_disc && in_window ? colour : old);
        }
    return wrong;
}

TEST(AcrtcCircle, BelowRadiusEightAnOutlineIsSolidWhateverTheStyle) {
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        s.window(0, 0, 1023, 767);
        for (int16_t r : {7, 8}) {
            s.paint(180, 180, 220, 220, 15);
            s.colours(4, 5, 0);  // the pattern's 0 bits draw the background, 0
            circle(s, 200, 200, r, 3);
            const std::vector<uint16_t> px = s.grab(180, 180, 220, 220);
            const size_t drawn = size_t(std::count(px.begin(), px.end(), 5));
            const size_t gaps = size_t(std::count(px.begin(), px.end(), 0));
            EXPECT_GT(drawn, 0u);
            if (r == 7)
                EXPECT_EQ(gaps, 0u) << bits << " bits: radius 7 is drawn solid";
            else
                EXPECT_GT(gaps, 0u) << bits << " bits: radius 8 has the gaps of 0xE7E7";
        }
    }
}

// The outline reaching over the window's edges: inside the window it is the circle the whole screen
// shows; nothing outside is drawn; the area registers hold the whole screen again afterwards.
TEST(AcrtcCircle, TheChipClipsAnOutlineToTheWindow) {
    const struct { int16_t cx, cy, r; } kCircles[] = {{300, 330, 25}, {330, 300, 40}, {360, 360, 30}, {330, 330, 100}};
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        for (const auto& c : kCircles) {
            s.paint(200, 200, 470, 470, 15);
            s.window(0, 0, 1023, 767);
            s.colours(4, 6, 0);
            circle(s, c.cx, c.cy, c.r, 0);
            const std::vector<uint16_t> whole = s.grab(290, 290, 370, 370);
            s.paint(200, 200, 470, 470, 15);
            s.window(300, 300, 60, 60);
            s.colours(4, 6, 0);
            circle(s, c.cx, c.cy, c.r, 0);
            size_t wrong = 0;
            for (int y = 290; y <= 370; ++y)
                for (int x = 290; x <= 370; ++x) {
                    const bool inside = x >= 300 && x <= 360 && y >= 300 && y <= 360;
                    wrong += s.at(x, y) != (inside ? whole[size_t(y - 290) * 81 + size_t(x - 290)] : 15);
                }
            EXPECT_EQ(wrong, 0u) << bits << " bits, circle at " << c.cx << "," << c.cy << " radius " << c.r;
            EXPECT_EQ(s.parameter(8), 0);
            EXPECT_EQ(s.parameter(9), uint16_t(-767));
            EXPECT_EQ(s.parameter(10), 1023);
            EXPECT_EQ(s.parameter(11), 0) << "the whole screen again";
        }
    }
}

TEST(AcrtcDisc, ARadiusOneDiscIsThreeRows) {
    Artist10Screen s(4);
    s.window(0, 0, 1023, 767);
    s.paint(95, 95, 105, 105, 0);
    s.colours(4, 7, 0);
    circle(s, 100, 100, 1, 7);
    EXPECT_EQ(gdtest::region_picture(s, 98, 98, 102, 102, 0),
              ".....\n"
              "..7..\n"
              ".777.\n"
              "..7..\n"
              ".....\n");
}

TEST(AcrtcDisc, EachRowSpansTheDiscsOutline) {
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        s.window(0, 0, 1023, 767);
        for (int16_t r : {0, 1, 2, 3, 4, 5, 6, 9, 11, 17, 40}) {
            s.paint(440, 340, 560, 460, 15);
            s.colours(4, 4, 0);
            circle(s, 500, 400, r, 7);
            EXPECT_EQ(disc_errors(s, 500, 400, r, 0, 0, 1023, 767, 440, 340, 560, 460, 4, 15), 0u)
                << bits << " bits, radius " << r;
        }
    }
}

// Discs over each edge and corner of a window, and one larger than the window: clipped span by span.
TEST(AcrtcDisc, DiscsAtTheWindowsEdgesAreClippedToIt) {
    const struct {
        int16_t cx, cy, r;
    } kDiscs[] = {{200, 240, 30}, {300, 240, 30}, {250, 200, 30}, {250, 280, 30},
                  {200, 200, 25}, {300, 280, 41}, {180, 240, 25}, {250, 240, 200}};
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        for (const auto& c : kDiscs) {
            s.window(0, 0, 1023, 767);
            s.paint(150, 150, 350, 330, 15);
            s.window(200, 200, 100, 80);
            s.colours(4, 2, 0);
            circle(s, c.cx, c.cy, c.r, 7);
            EXPECT_EQ(disc_errors(s, c.cx, c.cy, c.r, 200, 200, 300, 280, 150, 150, 350, 330, 2, 15), 0u)
                << bits << " bits, disc at " << c.cx << "," << c.cy << " radius " << c.r;
            EXPECT_EQ(s.parameter(8), 200) << "the area registers keep the window after a disc";
            EXPECT_EQ(s.parameter(11), uint16_t(-200));
        }
    }
}

// In exclusive OR each row is drawn once, and a second disc finds no row of the first remembered: the
// same disc twice leaves the screen as it was.
TEST(AcrtcDisc, InExclusiveOrEachRowIsDrawnOnceFromOneDiscToTheNext) {
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        s.window(0, 0, 1023, 767);
        for (int16_t r : {1, 7, 12, 30}) {
            s.paint(560, 160, 640, 240, 15);
            s.colours(3, 5, 0);
            circle(s, 600, 200, r, 7);
            EXPECT_EQ(disc_errors(s, 600, 200, r, 0, 0, 1023, 767, 560, 160, 640, 240, 15 ^ 5, 15), 0u)
                << bits << " bits, radius " << r;
            circle(s, 600, 200, r, 7);
            EXPECT_EQ(s.differing(560, 160, 640, 240, 15), "") << bits << " bits, radius " << r << " twice";
        }
    }
}

TEST(AcrtcDisc, ANegativeRadiusDrawsNothing) {
    Artist10Screen s(4);
    s.window(0, 0, 1023, 767);
    s.colours(4, 5, 0);
    circle(s, 600, 200, -5, 7);
    EXPECT_EQ(s.differing(580, 180, 620, 220, 15), "");
}

}  // namespace
