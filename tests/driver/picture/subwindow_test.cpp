// The sub-window on gddart10 and the simulated ARTIST-10 through Quarn's calls: API code 53 opens it (and
// sets the console's size to it), 52 closes it and draws the list into it again, and the text console
// writes into it while it is open.
#include <gtest/gtest.h>

#include <set>

#include "driver/screen/console.h"
#include "tests/driver/picture/picture_fixture.h"

namespace {

using gdtest::PictureUnderTest;

struct Corners {
    int x1, y1, x2, y2;
    bool operator==(const Corners&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Corners& c) {
    return o << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

// The sub-window's corners as Quarn reads them (parameters 1046, 1047, 1049, 1050).
Corners corners(PictureUnderTest& t) {
    return {int16_t(t.d.get(1046)), int16_t(t.d.get(1047)), int16_t(t.d.get(1049)), int16_t(t.d.get(1050))};
}

struct OpenCase {
    const char* name;
    int x1, y1, x2, y2;  // as Quarn gives them; -1 for x2, y2: the clip edge plus `beyond`
    int beyond;
    uint16_t ax;
    Corners window_relative;  // when opened; x2 or y2 of -1: the clip edge
};

TEST(Subwindow, Api53OpensOnEitherCornerOrderAndCutsAtTheClipEdges) {
    PictureUnderTest t;
    const int cw = t.d.get(300), ch = t.d.get(301);
    const int right = t.win0().clip_x2, bottom = t.win0().clip_y2;
    ASSERT_GT(cw, 0);
    ASSERT_GT(ch, 0);
    const OpenCase cases[] = {
        {"corners in order", 100, 50, 300, 200, 0, 0, {100, 50, 300, 200}},
        {"corners swapped", 300, 200, 100, 50, 0, 0, {100, 50, 300, 200}},
        {"x swapped only", 300, 50, 100, 200, 0, 0, {100, 50, 300, 200}},
        {"right part beyond the window", 800, 400, -1, -1, 100, 0, {800, 400, right, bottom}},
        {"left edge beyond the window", right + 1, 10, right + 50, 100, 0, 0xFFFD, {}},
        {"top edge beyond the window", 10, bottom + 1, 100, bottom + 40, 0, 0xFFFD, {}},
        {"left and top of the window: at its edge", -40, -30, 200, 150, 0, 0, {0, 0, 200, 150}},
        {"exactly one cell wide", 10, 10, 10 + cw - 1, 200, 0, 1, {}},
        {"one pixel more than a cell", 10, 10, 10 + cw, 200, 0, 0, {10, 10, 10 + cw, 200}},
        {"exactly one cell high", 10, 10, 200, 10 + ch - 1, 0, 0, {10, 10, 200, 10 + ch - 1}},
        {"less than a cell high", 10, 10, 200, 10 + ch - 2, 0, 1, {}},
        {"wholly left of the window", -300, 10, -100, 200, 0, 1, {}},
    };
    const int ox = t.win0().origin_x, oy = t.win0().origin_y;
    const uint16_t columns = t.d.get(203), rows = t.d.get(204);
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int x2 = c.x2 == -1 ? right + c.beyond : c.x2, y2 = c.y2 == -1 ? bottom + c.beyond : c.y2;
        ASSERT_EQ(t.open(c.x1, c.y1, x2, y2).ax, c.ax);
        if (c.ax != 0) {
            EXPECT_EQ(t.d.get(1051), 0) << "stays closed";
            EXPECT_EQ(t.d.get(203), columns) << "the console keeps its size";
            EXPECT_EQ(t.d.get(204), rows);
            EXPECT_EQ(t.close(), 1) << "nothing to close";
            continue;
        }
        const Corners& w = c.window_relative;
        EXPECT_EQ(t.d.get(1051), 1);
        EXPECT_EQ(corners(t), (Corners{w.x1 + ox, w.y1 + oy, w.x2 + ox, w.y2 + oy})) << "absolute while open";
        EXPECT_EQ(t.d.get(203), (w.x2 - w.x1 + 1) / cw);
        EXPECT_EQ(t.d.get(204), (w.y2 - w.y1 + 1) / ch - 1);
        EXPECT_EQ(t.open(0, 0, 300, 300).ax, 2) << "a second one without closing";
        EXPECT_EQ(t.close(), 0);
        EXPECT_EQ(t.d.get(1051), 0);
        EXPECT_EQ(t.d.get(1046), 0);
        EXPECT_EQ(t.d.get(1047), 0);
        EXPECT_EQ(t.d.get(203), columns) << "the console's size put back";
        EXPECT_EQ(t.d.get(204), rows);
    }
}

TEST(Subwindow, ClearingOnOpenAndCloseErasesOnlyTheRectangleInsideTheWindow) {
    PictureUnderTest t;
    const int right = t.win0().clip_x2, bottom = t.win0().clip_y2;
    t.paint(0, 0, right, bottom, 5);
    const std::vector<uint16_t> screen = t.screen();
    // Reaching past the window's left and bottom edges: only the part inside is erased.
    ASSERT_EQ(t.open(-20, bottom - 100, 120, bottom + 50, 1).ax, 0);
    EXPECT_EQ(t.lit(0, bottom - 100, 120, bottom), 0u) << "erased";
    EXPECT_EQ(t.at(121, bottom - 50), 5);
    EXPECT_EQ(t.at(60, bottom - 101), 5);
    const int ox = t.win0().origin_x, oy = t.win0().origin_y;
    EXPECT_EQ(t.board.shown_index(ox - 1, oy + bottom - 50), screen[size_t(oy + bottom - 50) * 1024 + size_t(ox - 1)])
        << "the frame left of the window is kept";
    EXPECT_EQ(t.board.shown_index(ox + 60, oy + bottom + 1), screen[size_t(oy + bottom + 1) * 1024 + size_t(ox + 60)])
        << "and the one below it";
    ASSERT_EQ(t.close(), 0);
    t.paint(0, 0, right, bottom, 5);
    ASSERT_EQ(t.open(200, 100, 400, 300).ax, 0);
    EXPECT_EQ(t.lit(200, 100, 400, 300), 201u * 201u) << "DI = 0 leaves the area";
    ASSERT_EQ(t.close(1), 0);
    EXPECT_EQ(t.lit(200, 100, 400, 300), 0u) << "BX = 1 clears it as it closes";
    EXPECT_EQ(t.at(199, 200), 5);
    EXPECT_EQ(t.at(401, 200), 5);
}

TEST(Subwindow, ClosingDrawsTheListAgainIntoTheRectangleOnly) {
    PictureUnderTest t;
    // Lines along the axes and a circle: clipped anywhere they keep their pixels (an oblique line cut at
    // an edge may start a pixel aside).
    for (int i = 0; i < 40; ++i) t.line(10 + 20 * i, 20, 10 + 20 * i, 600);
    for (int i = 0; i < 24; ++i) t.line(10, 30 + 25 * i, 900, 30 + 25 * i);
    t.circle(450, 330, 200);
    t.box(420, 300, 480, 360, 1);
    const std::vector<uint16_t> drawn = t.grab(0, 0, t.win0().clip_x2, t.win0().clip_y2);
    ASSERT_EQ(t.open(300, 200, 600, 450, 1).ax, 0);
    EXPECT_EQ(t.lit(300, 200, 600, 450), 0u);
    // Outside the sub-window the picture is painted over, which its close must not touch.
    t.paint(0, 0, 290, t.win0().clip_y2, 9);
    ASSERT_EQ(t.close(), 0);
    size_t differ = 0;
    std::string where;
    for (int y = 200; y <= 450; ++y)
        for (int x = 300; x <= 600; ++x)
            if (t.at(x, y) != drawn[size_t(y) * size_t(t.win0().clip_x2 + 1) + size_t(x)]) {
                ++differ;
                if (where.size() < 200) where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
    EXPECT_EQ(differ, 0u) << "the sub-window shows the list as it was drawn:" << where;
    EXPECT_EQ(t.lit(0, 0, 290, t.win0().clip_y2), 291u * size_t(t.win0().clip_y2 + 1)) << "nothing drawn left of it";
    for (int y = 0; y <= t.win0().clip_y2; ++y) ASSERT_EQ(t.at(0, y), 9) << y;
}

struct ColourCase {
    const char* name;
    uint8_t attribute;
    uint16_t foreground;
    int background;  // -1: the screen's background (parameter of the layout)
};

// The console's cells in the sub-window take their colours from the attribute's nibbles with the red and
// blue bits exchanged (bit 3 dropped); a background of 0 is the screen's background.
TEST(Subwindow, ConsoleCellsInTheSubWindowTakeTheirAttributesColours) {
    PictureUnderTest t;
    ASSERT_EQ(t.open(100, 100, 500, 400, 1).ax, 0);
    const int cw = t.d.get(300), ch = t.d.get(301), spacing = t.d.get(1087);
    const gd::WindowState& w = t.win0();
    const uint16_t screen_background = t.d.get(1144);
    const ColourCase cases[] = {
        {"blue on red", 0x41, 4, 1},
        {"red on blue", 0x14, 1, 4},
        {"bright white on cyan", 0x3F, 7, 6},
        {"brown on the screen's background", 0x06, 3, -1},
    };
    int row = 1;
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gd::colour_swap_rb(c.attribute & 0x0F), c.foreground) << "as the swap gives it";
        t.d.call_args(42, {row, 3, c.attribute, 0xDC});  // the lower half block: both colours in the cell
        const int x = w.sub_x1 + 2 * cw, y = w.sub_y1 + (row - 1) * (ch + spacing);
        std::set<uint16_t> seen;
        for (int py = y; py < y + ch; ++py)
            for (int px = x; px < x + cw; ++px) seen.insert(t.board.shown_index(px, py));
        const uint16_t background = c.background < 0 ? screen_background : uint16_t(c.background);
        EXPECT_EQ(seen, (std::set<uint16_t>{c.foreground, background}));
        ++row;
    }
    EXPECT_EQ(t.close(), 0);
}

}  // namespace
