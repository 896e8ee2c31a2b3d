// Screen-menu fields (API codes 20 and 21) by field number in the menu column, the status box and the
// grid; their bevels; the blanking ranges; the pull-down panel; and the text console (API codes 42 to 45):
// status line -1 and its buffer, console rows 1 and 2, the colours of an attribute, the text cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver/screen/console.h"
#include "driver/screen/windows.h"
#include "tests/driver/layout_fixture.h"
#include "tests/driver/recording_backend.h"

namespace {

using gdtest::DrawnCell;

// gddart10's shared code on the recording back-end after graphics start on the default 1024 x 768 layout.
struct Fields {
    Fields() : d(gdtest::kRecordingDriver) {
        EXPECT_EQ(gdtest::start_graphics(d, {}), 0);
        d.call(3);
    }
    const gd::PanelRecord& panel(int id) { return d.data().panels[id - 1]; }
    gdtest::BackEndCalls& calls() { return gdtest::backend_calls(d.m); }
    pc::Regs field(int n, int selector, const std::string& text) {
        pc::Regs r = d.quarn.fresh_regs();
        r.bx = uint16_t(n);
        r.cx = uint16_t(selector);
        const pc::FarPtr t = d.quarn.place_string(text);
        r.es = t.seg;
        r.si = t.off;
        calls().cells.clear();
        calls().shapes.clear();
        return d.call(20, r);
    }
    pc::Regs clear(int bx, int cx) {
        calls().cells.clear();
        return d.call_args(21, {bx, cx});
    }
    // The corners of the cells drawn, in order.
    std::vector<std::pair<int, int>> corners() {
        std::vector<std::pair<int, int>> out;
        for (const DrawnCell& c : calls().cells) out.push_back({c.x, c.y});
        return out;
    }
    // The first cell of a field: its corner.
    std::pair<int, int> first(int n) {
        field(n, 0, "X");
        return calls().cells.empty() ? std::pair<int, int>{-1, -1} : corners()[0];
    }
    int b() { return d.get(1045); }
    int rh() { return d.get(1068); }

    gdtest::DriverUnderTest d;
};

TEST(MenuFields, FieldNumbersPlaceTheirCellsByTheirKind) {
    Fields f;
    const gd::PanelRecord& col = f.panel(gd::kMenuColumnPanel);
    const gd::PanelRecord& box = f.panel(gd::kUpperStatusPanel);
    const gd::PanelRecord& grid = f.panel(gd::kInfoBoxPanel);
    const int rows = f.d.get(1083);
    ASSERT_GE(rows, 25);
    f.d.set(1012, 4);  // four fields in the status box (the layout gives it as many as fit)
    const int x = col.ix1 + f.b(), y0 = col.iy1 + f.b();
    struct Case {
        int field;
        std::pair<int, int> at;  // (-1, -1): the field does not exist
        const char* what;
    } cases[] = {
        {1, {x, y0}, "field 1: the first row"},
        {rows, {x, y0 + (rows - 1) * f.rh()}, "the last row"},
        {rows + 5, {x, y0 + (rows - 1) * f.rh()}, "a field past the rows lands on the last row"},
        {-1, {x, y0 + (rows - 1) * f.rh()}, "field -1: the last row"},
        {-20, {x, y0 + (rows - 20) * f.rh()}, "field -20: the 20th row from the foot"},
        {-21, {box.ix1 + f.b(), box.iy1}, "status box, first field"},
        {-24, {box.ix1 + f.b() + 3 * 88, box.iy1}, "status box, fourth field"},
        {-25, {-1, -1}, "no fifth field while parameter 1012 is 4"},
        {-39, {-1, -1}, "nor the last number of the box"},
        {-40, {-1, -1}, "grid: -40 selects nothing"},
        {-48, {-1, -1}, "nor -48"},
        {-41, {grid.ix1, grid.iy1}, "grid, top row, first column"},
        {-42, {grid.ix1, grid.iy1 + 15}, "grid, bottom row, first column"},
        {-47, {grid.ix1 + 3 * 89, grid.iy1}, "grid, top row, fourth column"},
        {-49, {grid.ix1, grid.iy1}, "-49 draws where -41 does"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.first(c.field), c.at) << c.what;
        EXPECT_EQ(f.field(c.field, 0, "X").ax, c.at.first < 0 ? 0 : 40) << c.what << ": AX";
    }
    EXPECT_EQ(f.field(0, 0, "X").ax, 40) << "field 0 draws nothing";
    EXPECT_TRUE(f.calls().cells.empty());
}

TEST(MenuFields, AShortTextLeavesTheOtherCellsAndBlanksTakeTheBevelAway) {
    Fields f;
    f.field(5, 0, "ABC");
    EXPECT_EQ(f.calls().cells.size(), 3u) << "the other 8 cells keep what was there";
    const std::vector<gdtest::DrawnShape> bevel = f.calls().shapes;
    ASSERT_EQ(bevel.size(), 4u) << "one frame of four edges (bevel width 1)";
    EXPECT_EQ(bevel[0].colour, 0) << "top edge dark";
    EXPECT_EQ(bevel[2].colour, 7) << "right edge light";
    f.field(5, 1, "ABC");
    EXPECT_EQ(f.calls().shapes[0].colour, 7) << "selector 1 swaps the colours";
    f.field(5, 0, "           ");
    for (const gdtest::DrawnShape& e : f.calls().shapes) EXPECT_EQ(e.colour, 15) << "blank: the edges in the background";
    f.field(-21, 0, "STATUS");
    EXPECT_TRUE(f.calls().shapes.empty()) << "no bevel in the status box";
}

TEST(MenuFields, TheColourPairOfASelectorByTheFieldsArea) {
    Fields f;
    struct Case {
        int field, selector;
        uint16_t fg, bg;
    } cases[] = {{3, 0, 0, 15}, {3, 1, 7, 4}, {3, 3, 0, 7}, {-21, 1, 7, 4}, {-41, 0, 0, 15}};
    f.d.set(401, 9);  // area 1, selector 0's background
    f.d.set(426, 12); // area 5, selector 0's foreground
    for (const Case& c : cases) {
        f.field(c.field, c.selector, "A");
        ASSERT_EQ(f.calls().cells.size(), 1u);
        uint16_t fg = c.fg, bg = c.bg;
        if (c.field == 3 && c.selector == 0) bg = 9;
        EXPECT_EQ(f.calls().cells[0].colour, fg) << c.field << "/" << c.selector;
        EXPECT_EQ(f.calls().cells[0].background, bg) << c.field << "/" << c.selector;
        EXPECT_EQ(f.calls().cells[0].mode, 4);
    }
    f.field(-22, 0, "A");
    EXPECT_EQ(f.calls().cells[0].colour, 12);
}

TEST(MenuFields, BlankingRangesRunAscendingOrFromTheNumberNearerZero) {
    Fields f;
    const gd::PanelRecord& col = f.panel(gd::kMenuColumnPanel);
    const int y0 = col.iy1 + f.b();
    auto rows_blanked = [&] {
        std::vector<int> rows;
        for (const DrawnCell& c : f.calls().cells)
            if (c.x == col.ix1 + f.b()) rows.push_back((c.y - y0) / f.rh() + 1);
        return rows;
    };
    f.clear(5, 2);
    EXPECT_EQ(rows_blanked(), (std::vector<int>{2, 3, 4, 5}));
    f.clear(3, -1);
    EXPECT_TRUE(f.calls().cells.empty()) << "BX = 3, CX = -1: nothing";
    f.clear(-24, -21);
    std::vector<int> xs;
    for (const DrawnCell& c : f.calls().cells)
        if (c.y == f.panel(gd::kUpperStatusPanel).iy1 && (c.x - f.panel(gd::kUpperStatusPanel).ix1 - f.b()) % 88 == 0)
            xs.push_back((c.x - f.panel(gd::kUpperStatusPanel).ix1 - f.b()) / 88);
    EXPECT_EQ(xs, (std::vector<int>{0, 1, 2, 3})) << "-21 down to -24";
    f.clear(0, 0);
    EXPECT_EQ(rows_blanked().size(), size_t(f.d.get(1083))) << "every row of the column";
    for (const DrawnCell& c : f.calls().cells) EXPECT_EQ(c.c, ' ');
}

TEST(MenuFields, ThePullDownOpensUnderItsBarFieldAndOpeningItAgainClosesItFirst) {
    Fields f;
    f.d.set(1163, 0xFFFF);  // the pull-down mode
    f.clear(-1, 3);
    const gd::PanelRecord& pd = f.panel(gd::kPullDownPanel);
    const gd::PanelRecord& bar = f.panel(gd::kFieldBarPanel);
    EXPECT_NE(f.d.data().pulldown_area, 0) << "open";
    EXPECT_EQ(pd.x1, bar.ix1);
    EXPECT_EQ(pd.y1, bar.y1 + bar.height);
    EXPECT_EQ(pd.width, 88 + 2 * 3);
    EXPECT_EQ(pd.height, 4 * f.rh() + 3 + 1);
    EXPECT_EQ(f.first(1), (std::pair<int, int>{-1, -1})) << "field 1 has no line";
    EXPECT_EQ(f.first(2), (std::pair<int, int>{pd.ix1 + f.b(), pd.iy1 + f.b()})) << "field 2: the first line";
    f.clear(-1, 5);  // open again: closed first, then opened
    EXPECT_NE(f.d.data().pulldown_area, 0);
    EXPECT_EQ(pd.height, 6 * f.rh() + 3 + 1);
    f.clear(-2, 0);
    EXPECT_EQ(f.d.data().pulldown_area, 0) << "closed";
    EXPECT_EQ(f.first(2), (std::pair<int, int>{-1, -1})) << "no lines without the pull-down";
    f.clear(-3, 0);
    EXPECT_EQ(f.d.data().pulldown_area, 0) << "another negative BX does nothing";
}

TEST(MenuFields, ThePullDownsHeightIsClampedAndDeactivationForgetsIt) {
    Fields f;
    f.d.set(1163, 0xFFFF);
    const gd::PanelRecord& pd = f.panel(gd::kPullDownPanel);
    f.clear(-1, -5);
    EXPECT_EQ(pd.height, 1 * f.rh() + 3 + 1) << "negative lines count as 0";
    f.clear(-1, 0x7FFF);
    EXPECT_LE(pd.y1 + pd.height, 767) << "no taller than the screen holds";
    f.d.call(1);  // API code 1 while it is open
    EXPECT_EQ(f.d.data().pulldown_area, 0);
    f.d.activate();
    f.clear(-2, 0);  // a later close restores nothing
    EXPECT_EQ(f.d.data().pulldown_area, 0);
}

// Status line -1: x from the lower status box's inside at 8 pixels a column.
TEST(Console, StatusLineColumnsAreStoredUpToFortyFourAndNothingBelowOne) {
    Fields f;
    const gd::ConsoleState before = f.d.data().console;
    const std::vector<uint8_t> around_before(reinterpret_cast<const uint8_t*>(&f.d.data().console) - 8,
                                             reinterpret_cast<const uint8_t*>(&f.d.data().console) + sizeof before + 8);
    struct Case {
        int column;
        bool drawn, stored;
    } cases[] = {{0, false, false}, {-5, false, false}, {44, true, true}, {45, true, false}, {1, true, true}};
    ASSERT_GT(f.d.get(205), 45) << "status box 11 holds more than 45 columns here";
    for (const Case& c : cases) {
        f.calls().cells.clear();
        f.d.call_args(42, {-1, c.column, 7, 'A'});
        EXPECT_EQ(f.calls().cells.size(), c.drawn ? 1u : 0u) << c.column;
        if (c.drawn) {
            EXPECT_EQ(f.calls().cells[0].x, f.panel(gd::kLowerStatusPanel).ix1 + 8 * (c.column - 1));
        }
        if (c.column >= 1 && c.column <= 44) {
            EXPECT_EQ(f.d.data().console.status[c.column - 1], c.stored ? 'A' : ' ');
        }
    }
    gd::ConsoleState after = f.d.data().console;
    after.status[0] = after.status[43] = ' ';
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0) << "only columns 1 and 44 stored";
    const std::vector<uint8_t> around_after(reinterpret_cast<const uint8_t*>(&f.d.data().console) - 8,
                                            reinterpret_cast<const uint8_t*>(&f.d.data().console) - 0);
    EXPECT_TRUE(std::equal(around_after.begin(), around_after.end(), around_before.begin())) << "nothing before the buffer";
}

TEST(Console, RowsOneAndTwoLieInTheTopBarAndTheFieldBarRowThreeIsNotDrawn) {
    Fields f;
    struct Case {
        int row, column;
        int x, y;  // -1: not drawn
    } cases[] = {
        {1, 1, f.panel(gd::kTopBarPanel).ix1, f.panel(gd::kTopBarPanel).iy1},
        {1, 3, f.panel(gd::kTopBarPanel).ix1 + 16, f.panel(gd::kTopBarPanel).iy1},
        {2, 1, f.panel(gd::kFieldBarPanel).ix1, f.panel(gd::kFieldBarPanel).iy1},
        {3, 1, -1, -1},
        {-2, 2, f.panel(gd::kLowerStatusPanel).ix1 + 8, f.panel(gd::kUpperStatusPanel).iy1},
    };
    for (const Case& c : cases) {
        f.calls().cells.clear();
        f.d.call_args(42, {c.row, c.column, 0x1F, 'Q'});
        if (c.x < 0) {
            EXPECT_TRUE(f.calls().cells.empty()) << c.row;
            continue;
        }
        ASSERT_EQ(f.calls().cells.size(), 1u) << c.row;
        EXPECT_EQ(f.calls().cells[0].x, c.x) << c.row;
        EXPECT_EQ(f.calls().cells[0].y, c.y) << c.row;
        const bool status = c.row < 0;
        EXPECT_EQ(f.calls().cells[0].colour, 0) << "the attribute is not used here";
        EXPECT_EQ(f.calls().cells[0].background, status ? 7 : 15);
    }
}

TEST(Console, AnAttributesColoursInWindowOneAndForTheSubWindow) {
    EXPECT_EQ(gd::colour_swap_rb(0x0F), 7) << "bit 3 dropped";
    EXPECT_EQ(gd::colour_swap_rb(0x01), 4) << "bits 0 and 2 exchanged";
    EXPECT_EQ(gd::colour_swap_rb(0x06), 3);
    Fields f;
    gd::Gd g = f.d.enter(gdtest::kRecordingDriver);
    gd::select_window(g, 1);
    f.calls().cells.clear();
    gd::console_cell_draw(g, 1, 1, 'W', 0x1F);
    ASSERT_EQ(f.calls().cells.size(), 1u);
    EXPECT_EQ(f.calls().cells[0].colour, 15) << "window 1 takes the nibbles as colours";
    EXPECT_EQ(f.calls().cells[0].background, 1);
    EXPECT_EQ(f.calls().cells[0].x, g.d.win.origin_x);
    EXPECT_EQ(f.calls().cells[0].y, g.d.win.origin_y + 2);
    gd::select_window(g, 0);
}

TEST(Console, TheTextCursorIsAnXorOverlayRedrawnAroundEveryCharacter) {
    Fields f;
    f.d.call_args(44, {1, 5});
    f.calls().cells.clear();
    f.d.call_args(45, {2});
    ASSERT_EQ(f.calls().cells.size(), 1u);
    EXPECT_EQ(f.calls().cells[0], (DrawnCell{char(0xDB), int16_t(f.panel(gd::kTopBarPanel).ix1 + 32),
                                             f.panel(gd::kTopBarPanel).iy1, 3, 15, 0}))
        << "the full block in XOR, the row's colours exchanged";
    f.calls().cells.clear();
    f.d.call_args(42, {1, 5, 7, 'K'});
    ASSERT_EQ(f.calls().cells.size(), 3u) << "cursor off, the character, cursor on";
    EXPECT_EQ(f.calls().cells[0].mode, 3);
    EXPECT_EQ(f.calls().cells[1], (DrawnCell{'K', int16_t(f.panel(gd::kTopBarPanel).ix1 + 32),
                                             f.panel(gd::kTopBarPanel).iy1, 4, 0, 15}));
    EXPECT_EQ(f.calls().cells[2].mode, 3);
    f.calls().cells.clear();
    f.d.call_args(45, {0});
    EXPECT_EQ(f.calls().cells.size(), 1u) << "off: removed once";
    f.d.call_args(45, {7});
    EXPECT_EQ(f.d.data().win.text_cursor_shape, 2) << "any other shape is the full block";
}

TEST(Console, Api43ReturnsWhatApi44SetAfterItsClamping) {
    Fields f;
    struct Case {
        int row, column, want_column;
    } cases[] = {{3, -4, 1}, {-1, 500, f.d.get(205)}, {-1, -2, 1}, {7, 9, 9}, {-2, 0, 0}};
    const pc::FarPtr row_at = f.d.quarn.place_words({0});
    const pc::FarPtr col_at = f.d.quarn.place_words({0});
    for (const Case& c : cases) {
        f.d.call_args(44, {c.row, c.column});
        pc::Regs r = f.d.quarn.fresh_regs();
        r.cx = row_at.seg;
        r.bx = row_at.off;
        r.di = col_at.seg;
        r.dx = col_at.off;
        f.d.call(43, r);
        EXPECT_EQ(int16_t(f.d.m.mem().read16(row_at)), c.row);
        EXPECT_EQ(int16_t(f.d.m.mem().read16(col_at)), c.want_column) << c.row << ", " << c.column;
    }
}

TEST(Console, TheStatusLineWrittenClearedAndRedrawnFromItsBuffer) {
    Fields f;
    gd::Gd g = f.d.enter(gdtest::kRecordingDriver);
    f.d.call_args(42, {-1, 2, 7, 'Z'});
    f.calls().cells.clear();
    gd::status_redraw(g);
    ASSERT_EQ(f.calls().cells.size(), 44u);
    EXPECT_EQ(f.calls().cells[1].c, 'Z');
    f.calls().cells.clear();
    gd::status_clear(g);
    EXPECT_EQ(f.calls().cells.size(), size_t(f.d.get(205))) << "every column of the box";
    EXPECT_EQ(f.d.data().console.status[1], ' ');
}

}  // namespace
