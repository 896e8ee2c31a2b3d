// Grid masks of rectangles and of the current view.
#include <gtest/gtest.h>

#include "driver/display_list/grid_mask.h"
#include "tests/driver/display_list_fixture.h"

namespace {

struct RectCase {
    const char* what;
    int16_t x1, y1, x2, y2;
    uint16_t cell;
    uint16_t mask;
};

TEST(GridMask, RectanglesMarkTheColumnsAndRowsTheySpan) {
    const RectCase kCases[] = {
        {"one cell", 10, 10, 20, 20, 100, 0x0101},
        {"columns 1 to 4, row 2", 150, 250, 450, 299, 100, 0x041E},
        {"corners in any order", 450, 299, 150, 250, 100, 0x041E},
        {"the whole plane of 800", 0, 0, 800, 800, 100, 0xFFFF},
        {"a start left of the plane counts in the first cell", -5, 10, 10, 10, 100, 0x0101},
        {"wholly left of and above the plane: the first cell", -300, -200, -100, -50, 100, 0x0101},
        {"the far corner beyond the plane: up to the last cell", 650, 650, 5000, 5000, 100, 0xC0C0},
        {"wholly beyond the plane: no cell", 900, 900, 1000, 1000, 100, 0x0000},
        {"the last cell", 700, 799, 799, 700, 100, 0x8080},
        {"the widest words", -32768, -32768, 32767, 32767, 4000, 0xFFFF},
        {"no cell size yet: the whole plane", 5, 5, 6, 6, 0, 0xFFFF},
    };
    for (const RectCase& c : kCases)
        EXPECT_EQ(gd::grid_mask_of(c.x1, c.y1, c.x2, c.y2, c.cell, c.cell), c.mask) << c.what;
}

TEST(GridMask, ColumnsAndRowsUseTheirOwnCellSizes) {
    EXPECT_EQ(gd::grid_mask_of(0, 0, 99, 99, 100, 50), 0x0301);
    EXPECT_EQ(gd::grid_mask_of(0, 0, 99, 99, 50, 100), 0x0103);
}

TEST(GridMask, MasksMeetWhenTheyShareAColumnAndARow) {
    struct Case {
        uint16_t a, b;
        bool meet;
    };
    const Case kCases[] = {
        {0x0101, 0x0101, true}, {0x0101, 0x0102, false}, {0x0101, 0x0201, false},
        {0xFFFF, 0x0410, true}, {0x00FF, 0xFF00, false}, {0x0000, 0xFFFF, false},
    };
    for (const Case& c : kCases) EXPECT_EQ(gd::masks_meet(c.a, c.b), c.meet) << std::hex << c.a << " " << c.b;
}

TEST(GridMask, CellSizesFollowThePlaneAndTheWholePlaneHasAllEightColumns) {
    gdtest::ListUnderTest t;
    t.start_list();
    const uint16_t w = t.get(200), h = t.get(201);
    EXPECT_EQ(t.dl().cell_width, (w + 8) >> 3);
    EXPECT_EQ(t.dl().cell_height, (h + 8) >> 3);
    EXPECT_EQ(gd::rect_cell_mask(t.g, 0, 0, int16_t(w), 0) & 0xFF, 0xFF);
    EXPECT_EQ(gd::rect_cell_mask(t.g, 0, int16_t(h), 0, 0) >> 8, 0xFF);
}

TEST(GridMask, TheViewRectangleFollowsShiftAndPan) {
    gdtest::ListUnderTest t;
    t.start_list();
    const int16_t w = int16_t(t.get(200)), h = int16_t(t.get(201));
    EXPECT_EQ(t.get(238), 0);
    EXPECT_EQ(t.get(239), 0);
    EXPECT_EQ(t.get(240), w);
    EXPECT_EQ(t.get(241), h);
    EXPECT_EQ(t.dl().view_mask, 0xFFFF) << "zoom all";

    // Two steps in, panned to the middle of the plane: a quarter of it across and down (no entry sets a view
    // of a test's choosing, so it is written as the zoom code leaves it).
    t.g.d.view.current_shift = 3;
    t.g.d.view.pan_x = int16_t((w >> 1) >> 3);
    t.g.d.view.pan_y = int16_t((h >> 1) >> 3);
    gd::view_cell_mask(t.g);
    const int16_t left = int16_t(t.g.d.view.pan_x << 3), top = int16_t(t.g.d.view.pan_y << 3);
    EXPECT_EQ(int16_t(t.get(238)), left);
    EXPECT_EQ(int16_t(t.get(239)), top);
    EXPECT_EQ(int16_t(t.get(240)), left + (w >> 2));
    EXPECT_EQ(int16_t(t.get(241)), top + (h >> 2));
    EXPECT_EQ(t.dl().view_mask, gd::rect_cell_mask(t.g, left, top, int16_t(left + (w >> 2)), int16_t(top + (h >> 2))));
    EXPECT_EQ(t.dl().view_mask, 0x3838) << "columns and rows 3 to 5";
}

}  // namespace
