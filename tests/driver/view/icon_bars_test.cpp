// The icon bars on the simulated ARTIST-10 through Quarn's calls: the layout from parameters 1072, 1073,
// 1079 and 1080; escapes 56 to 64 with their results; the frames of live and other icons in each input
// mode; the highlight and the status-line text that follow the pointer; clicks of each kind; the pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/case_name.h"
#include "tests/driver/view/icon_bars_fixture.h"

namespace {

using gdtest::PrintTo;

using gdtest::IconBarsUnderTest;
using gdtest::IconSpec;
using gdtest::kDeadFrame;
using gdtest::kDeadHighlighted;
using gdtest::kLiveFrame;
using gdtest::kLiveHighlighted;
using host::QuarnCallback;

constexpr uint16_t kMove = QuarnCallback::kMove, kSelect = QuarnCallback::kSelect;
constexpr uint16_t kAbort = QuarnCallback::kAbort, kFourth = QuarnCallback::kFourth;

IconSpec command_icon(uint16_t code, const std::string& text = "CMD") { return {1, 1, code, 0, "", text}; }

TEST(IconLayout, ColumnsComeFromTheDrawingWindowAndTheVerticalBarsHeight) {
    struct Case {
        uint16_t width, height;
        uint16_t a_columns;  // bar A: (drawing area's right edge 923 - bar x1 9) / (width + 4), at most 50
    };
    const Case cases[] = {
        {16, 16, 45},  // 914 / 20
        {26, 30, 30},  // 914 / 30
        {8, 8, 50},    // 76 is held to 50
        {252, 16, 3},  // a size beyond an 8-bit divisor is taken whole
        {0xFFFC, 16, 0},  // size + gap is 65536, not 0: no columns
        {0xFFFF, 0xFFFF, 0},
    };
    for (const Case& c : cases) {
        IconBarsUnderTest b({{1074, 1}, {1073, 1}, {1072, 1}, {1079, c.width}, {1080, c.height}});
        if (b.panel(gd::kIconRowPanel).height == 0) {
            EXPECT_EQ(b.d.get(1076), 0) << c.width << ": no room for bar A on the screen";
            continue;
        }
        ASSERT_EQ(b.panel(gd::kIconRowPanel).ix1 + 4, 9);
        ASSERT_EQ(b.panel(gd::kDrawingAreaPanel).ix2, 923) << "the drawing area's right edge stays";
        EXPECT_EQ(b.d.get(1076), c.a_columns) << c.width;
        const gd::PanelRecord& column = b.panel(gd::kIconColumnPanel);
        const int extent = column.iy2 - column.iy1, step = c.height + 4;
        const int expected_b = step == 0 || extent <= 0 ? 0 : std::min(extent / step, 50);
        EXPECT_EQ(b.d.get(1077), expected_b) << c.height;
    }
}


TEST(IconLayout, ABarWhosePanelIsEmptyHasNoCells) {
    // Rows and columns asked for while the bars are off: the panels stay empty, so no icon goes there.
    IconBarsUnderTest off({{1074, 0}, {1073, 2}, {1072, 2}, {1079, 16}, {1080, 16}});
    EXPECT_EQ(off.define(command_icon(1), 1, 10).ax, 3);
    EXPECT_EQ(off.define(command_icon(1), 1, 1).ax, 3);
    IconBarsUnderTest none({{1074, 1}, {1073, 0}, {1072, 0}});
    EXPECT_EQ(none.define(command_icon(1), 1, 10).ax, 3) << "no lines asked for";
}

TEST(IconLayout, MoreThanTwoLinesAskedForGiveTheTwoLinesOfEachBar) {
    IconBarsUnderTest b({{1074, 1}, {1073, 5}, {1072, 7}, {1079, 16}, {1080, 16}});
    EXPECT_EQ(b.define(command_icon(1), 45, 11).ax, 0);
    EXPECT_EQ(b.define(command_icon(1), 1, 12).ax, 3);
    EXPECT_EQ(b.define(command_icon(1), 1, 2).ax, 0);
    EXPECT_EQ(b.define(command_icon(1), 1, 3).ax, 3);
}

TEST(IconDefine, PositionsOutsideTheCellsGiveThreeAndTheOtherSubCodesTwo) {
    // Bar A with one line of 45 cells, bar B with two lines.
    IconBarsUnderTest b({{1074, 1}, {1073, 1}, {1072, 2}, {1079, 16}, {1080, 16}});
    const int b_columns = b.d.get(1077);
    struct Case {
        const char* what;
        int column, row;
        uint16_t define;
    };
    const Case cases[] = {
        {"bar A, first cell", 1, 10, 0},
        {"bar A, last cell", 45, 10, 0},
        {"bar A, past its columns", 46, 10, 3},
        {"bar A's second line, not asked for", 3, 11, 3},
        {"bar B, line 1", 1, 1, 0},
        {"bar B, line 2, last cell", b_columns, 2, 0},
        {"bar B, past its columns", b_columns + 1, 2, 3},
        {"column 0", 0, 10, 3},
        {"row 0", 1, 0, 3},
        {"column 51", 51, 1, 3},
        {"row 5", 1, 5, 3},
        {"row 12", 1, 12, 3},
        {"a column with a high byte", 0x0101, 10, 3},
    };
    for (const Case& c : cases) {
        const pc::Regs r = b.define(command_icon(1), c.column, c.row);
        EXPECT_EQ(r.ax, c.define) << c.what;
        EXPECT_EQ(r.dx, 0) << c.what;
        if (c.define == 0) continue;
        for (uint16_t sub = 57; sub <= 61; ++sub) EXPECT_EQ(b.at(sub, c.column, c.row).ax, 2) << c.what << " " << sub;
    }
}

TEST(IconDefine, ATakenPositionGivesThreeUntilItsIconIsDeleted) {
    IconBarsUnderTest b;
    EXPECT_EQ(b.define(command_icon(1), 4, 11).ax, 0);
    EXPECT_EQ(b.define(command_icon(2), 4, 11).ax, 3);
    EXPECT_EQ(b.at(57, 4, 11).ax, 0);
    EXPECT_EQ(b.at(57, 4, 11).ax, 2) << "deleted once";
    EXPECT_EQ(b.define(command_icon(2), 4, 11).ax, 0);
}

TEST(IconDefine, TheFrameLiesOnePixelOutsideThePictureAreaAtItsPlaceInTheBar) {
    IconBarsUnderTest b;
    const gd::PanelRecord& row = b.panel(gd::kIconRowPanel);
    ASSERT_EQ(b.define(command_icon(1), 3, 10).ax, 0);
    const IconBarsUnderTest::Rect r = b.icon_rect(3, 10);
    EXPECT_EQ(r.x1, row.ix1 + 4 + 40) << "column 3 of 16 x 16 icons lies 40 pixels right of the bar's corner";
    EXPECT_EQ(r.y1, row.iy1 + 2);
    // Input mode 3 since activation: a command icon is live.
    EXPECT_EQ(b.frame(3, 10), kLiveFrame);
    EXPECT_EQ(b.at_pixel(r.x1 - 1, r.y1 - 1), 7) << "the top-left corner";
    EXPECT_EQ(b.at_pixel(r.x2, r.y2), 0) << "the bottom-right corner";
    EXPECT_EQ(b.at_pixel(r.x1 - 2, r.y1), 15) << "nothing outside the frame";
    EXPECT_EQ(b.at_pixel(r.x1, r.y1), 15) << "nothing inside it";

    // Bar B: line 2, column 3 of the vertical bar.
    ASSERT_EQ(b.define(command_icon(1), 3, 2).ax, 0);
    const IconBarsUnderTest::Rect v = b.icon_rect(3, 2);
    EXPECT_EQ(v.x1, row.ix1 + 4 + 20);
    EXPECT_EQ(v.y1, b.panel(gd::kIconColumnPanel).iy1 + 2 + 40);
    EXPECT_EQ(b.frame(3, 2), kLiveFrame);
}

TEST(IconDefine, The129thDefineGivesOneAndEscape29DeletesEveryIcon) {
    IconBarsUnderTest b;
    std::vector<std::pair<int, int>> cells;
    for (int row : {10, 11})
        for (int column = 1; column <= b.d.get(1076); ++column) cells.push_back({column, row});
    for (int row : {1, 2})
        for (int column = 1; column <= b.d.get(1077); ++column) cells.push_back({column, row});
    ASSERT_GT(cells.size(), 129u);
    for (size_t i = 0; i < 128; ++i) ASSERT_EQ(b.define(command_icon(uint16_t(i)), cells[i].first, cells[i].second).ax, 0) << i;
    EXPECT_EQ(b.define(command_icon(1), cells[128].first, cells[128].second).ax, 1);
    EXPECT_EQ(b.define(command_icon(1), 0, 0).ax, 1) << "all defined comes before the position";

    b.d.escape({29});
    for (size_t i = 0; i < 128; i += 31) EXPECT_EQ(b.at(57, cells[i].first, cells[i].second).ax, 2) << i;
    for (size_t i = 0; i < 128; ++i) ASSERT_EQ(b.define(command_icon(1), cells[i].first, cells[i].second).ax, 0) << i;
    EXPECT_EQ(b.define(command_icon(1), cells[128].first, cells[128].second).ax, 1);
}

TEST(IconPainting, AnIconIsLiveByItsKindAndTheInputMode) {
    struct Case {
        uint16_t enabled, kind, mode;
        bool live;
    };
    const Case cases[] = {
        {1, 1, 1, true},  {1, 1, 2, false}, {1, 1, 3, true},  {1, 2, 1, false}, {1, 2, 2, true},
        {1, 2, 3, true},  {1, 3, 1, true},  {1, 3, 2, true},  {1, 3, 3, true},  {1, 4, 1, false},
        {1, 4, 2, true},  {1, 4, 3, true},  {0, 1, 1, false}, {0, 3, 3, false}, {0, 4, 2, false},
        {1, 5, 1, true},  {1, 8, 3, false},
    };
    for (const Case& c : cases) {
        IconBarsUnderTest b;
        if (c.mode != 3) b.mode(c.mode);
        ASSERT_EQ(b.define({c.enabled, c.kind, 7, 0, "", "X"}, 2, 10).ax, 0);
        EXPECT_EQ(b.frame(2, 10), c.live ? kLiveFrame : kDeadFrame)
            << "enabled " << c.enabled << " kind " << c.kind << " mode " << c.mode;
    }
}

TEST(IconPainting, AModeChangeRepaintsTheFramesAtTheNextPointerEvent) {
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define(command_icon(1), 1, 10).ax, 0);
    ASSERT_EQ(b.define({1, 2, 0, 0, "", "P"}, 2, 10).ax, 0);
    EXPECT_EQ(b.frame(1, 10), kLiveFrame);
    EXPECT_EQ(b.frame(2, 10), kDeadFrame);
    b.mode(2);
    EXPECT_EQ(b.frame(1, 10), kLiveFrame) << "not yet";
    const auto [ax, ay] = b.in_area();
    b.pointer(kMove, ax, ay);
    EXPECT_EQ(b.frame(1, 10), kDeadFrame);
    EXPECT_EQ(b.frame(2, 10), kLiveFrame);
}

TEST(IconShowHide, AHiddenIconIsNeitherPaintedNorReachedAndKeepsWhatItShowed) {
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define(command_icon(0x4001), 1, 10).ax, 0);
    EXPECT_EQ(b.at(61, 1, 10).ax, 0);
    EXPECT_EQ(b.frame(1, 10), kLiveFrame) << "hiding does not erase";
    b.mode(2);
    b.mode(1);
    b.pointer_on(kMove, 1, 10);  // repaints: the hidden icon is left alone, and nothing is highlighted
    EXPECT_EQ(b.frame(1, 10), kLiveFrame);
    b.pointer_on(kSelect, 1, 10);
    EXPECT_TRUE(b.handed_back().empty()) << "a hidden icon is not clicked";
    EXPECT_EQ(b.at(60, 1, 10).ax, 0);
    b.pointer_on(kMove, 1, 10);
    EXPECT_EQ(b.frame(1, 10), kLiveHighlighted) << "shown again, it is reached";
}

TEST(IconClear, TheFrameRectangleIsFilledWithTheScreenBackgroundAndTheFrameRepainted) {
    IconBarsUnderTest b;
    ASSERT_EQ(b.define(command_icon(1), 2, 1).ax, 0);
    const IconBarsUnderTest::Rect r = b.icon_rect(2, 1);
    b.paint_rows(r.x1, r.y1, r.x2 - 1, r.y2 - 1, 4);
    ASSERT_EQ(b.at_pixel(r.x1 + 3, r.y1 + 3), 4);
    EXPECT_EQ(b.at(59, 2, 1).ax, 0);
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x) ASSERT_EQ(b.at_pixel(x, y), 15) << x << "," << y;
    EXPECT_EQ(b.frame(2, 1), kLiveFrame);
    EXPECT_EQ(b.at(59, 3, 1).ax, 2);
}


TEST(IconHover, ThePointerOverAnIconHighlightsItAndShowsItsTextUntilItLeaves) {
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define(command_icon(1, "LINE"), 2, 10).ax, 0);
    ASSERT_EQ(b.define(command_icon(2, "CIRCLE"), 3, 10).ax, 0);
    b.status_from_quarn("READY");
    const std::vector<uint16_t> ready = b.status_pixels();

    b.pointer_on(kMove, 2, 10);
    EXPECT_EQ(b.frame(2, 10), kLiveHighlighted);
    EXPECT_EQ(b.frame(3, 10), kLiveFrame);
    EXPECT_EQ(b.d.get(1078), 1) << "record 1 is highlighted";
    b.picture("icon_bars_hover.png");
    EXPECT_EQ(b.d.get(49), 0x0A02) << "the icon under the pointer, as its position id";
    const std::vector<uint16_t> line = b.status_pixels();

    b.pointer_on(kMove, 2, 10);
    EXPECT_EQ(b.frame(2, 10), kLiveHighlighted) << "the same icon again: nothing drawn twice";

    b.pointer_on(kMove, 3, 10);
    EXPECT_EQ(b.frame(2, 10), kLiveFrame);
    EXPECT_EQ(b.frame(3, 10), kLiveHighlighted);
    EXPECT_NE(b.status_pixels(), line);

    const auto [ax, ay] = b.in_area();
    b.pointer(kMove, ax, ay);
    EXPECT_EQ(b.frame(3, 10), kLiveFrame);
    EXPECT_EQ(b.d.get(1078), 0);
    EXPECT_EQ(b.status_pixels(), ready) << "Quarn's status line is back";

    // The status line showed just what Quarn would have written for the icon's text.
    b.status_from_quarn("LINE");
    EXPECT_EQ(b.status_pixels(), line);
}

TEST(IconHover, AGapBetweenIconsInTheBarRemovesTheHighlight) {
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define(command_icon(1), 2, 10).ax, 0);
    b.pointer_on(kMove, 2, 10);
    const IconBarsUnderTest::Rect r = b.icon_rect(2, 10);
    b.pointer(kMove, r.x2 + 2, (r.y1 + r.y2) / 2);  // in panel 4, between two icons
    EXPECT_EQ(b.d.get(40), gd::kIconRowPanel);
    EXPECT_EQ(b.d.get(49), 0);
    EXPECT_EQ(b.frame(2, 10), kLiveFrame);
    EXPECT_EQ(b.d.get(1078), 0);
}

TEST(IconHover, AHighlightOnAnIconThatIsNotLiveShowsToo) {
    // Kind 3 is reached in mode 1 even when not enabled (the pointer does not look at the enabled word).
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define({0, 3, 'C', 0, "", "OFF"}, 1, 1).ax, 0);
    EXPECT_EQ(b.frame(1, 1), kDeadFrame);
    b.pointer_on(kMove, 1, 1);
    EXPECT_EQ(b.frame(1, 1), kDeadHighlighted);
}

TEST(IconHover, HidingAHighlightedIconKeepsTheHighlightUntilTheNextPointerEvent) {
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define(command_icon(1), 2, 11).ax, 0);
    b.pointer_on(kMove, 2, 11);
    EXPECT_EQ(b.at(61, 2, 11).ax, 0);
    EXPECT_EQ(b.frame(2, 11), kLiveHighlighted);
    b.pointer_on(kMove, 2, 11);
    EXPECT_EQ(b.frame(2, 11), kLiveFrame);
    EXPECT_EQ(b.d.get(1078), 0);
}

TEST(IconHover, DeletingTheHighlightedIconRemovesTheHighlightFirst) {
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define(command_icon(1), 2, 10).ax, 0);
    b.pointer_on(kMove, 2, 10);
    EXPECT_EQ(b.at(57, 2, 10).ax, 0);
    EXPECT_EQ(b.d.get(1078), 0);
    EXPECT_EQ(b.frame(2, 10), kLiveFrame) << "the deleted icon's frame stays until something is drawn over it";
    const std::vector<uint16_t> after = b.screen();
    const auto [ax, ay] = b.in_area();
    b.pointer(kMove, ax, ay);
    const IconBarsUnderTest::Rect r = b.icon_rect(2, 10);
    for (int x = r.x1 - 2; x <= r.x2 + 1; ++x)
        EXPECT_EQ(b.at_pixel(x, r.y1 - 2), after[size_t((r.y1 - 2) * 1024 + x)]) << "no stray XOR at " << x;
}

TEST(IconHover, AHighlightStaysWholeWhenTheBarsArePaintedAgainUnderIt) {
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define(command_icon(1), 2, 10).ax, 0);
    b.pointer_on(kMove, 2, 10);
    ASSERT_EQ(b.define(command_icon(2), 3, 10).ax, 0);  // paints every icon, the highlighted one too
    EXPECT_EQ(b.frame(2, 10), kLiveHighlighted);
    b.mode(2);
    b.mode(1);
    b.pointer_on(kMove, 2, 10);  // the repaint of the mode change, the pointer still on the icon
    EXPECT_EQ(b.frame(2, 10), kLiveHighlighted);
    const auto [ax, ay] = b.in_area();
    b.pointer(kMove, ax, ay);
    EXPECT_EQ(b.frame(2, 10), kLiveFrame);
}

TEST(IconHover, Parameter1078OutsideOneTo128IsNoHighlight) {
    for (uint16_t value : {uint16_t(0), uint16_t(129), uint16_t(0xFFFF)}) {
        IconBarsUnderTest b;
        b.mode(1);
        ASSERT_EQ(b.define(command_icon(1), 1, 10).ax, 0);
        b.d.set(1078, value);
        const auto [ax, ay] = b.in_area();
        b.pointer(kMove, ax, ay);
        EXPECT_EQ(b.frame(1, 10), kLiveFrame) << value << ": nothing removed that was not there";
        b.pointer_on(kMove, 1, 10);
        EXPECT_EQ(b.frame(1, 10), kLiveHighlighted) << value;
    }
}

TEST(IconHover, RegisteringTheCallbackForgetsTheHighlight) {
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define(command_icon(1), 1, 10).ax, 0);
    b.pointer_on(kMove, 1, 10);
    b.d.quarn.register_callback();
    EXPECT_EQ(b.d.get(1078), 0);
}

// A select event over an icon, by kind and input mode: what Quarn is handed (service 9), or nothing.
struct ClickCase {
    const char* name;
    uint16_t kind, mode;
    std::vector<uint16_t> handed;
};
class IconClickByKind : public ::testing::TestWithParam<ClickCase> {};

TEST_P(IconClickByKind, HandsQuarnWhatTheKindCarriesInItsMode) {
    const ClickCase& c = GetParam();
    IconBarsUnderTest b;
    b.mode(c.mode);
    ASSERT_EQ(b.define({1, c.kind, 0x1234, 0x5678, "", "TEXT4"}, 1, 2).ax, 0);
    b.pointer_on(kMove, 1, 2);
    const bool reached = b.d.get(1078) == 1;
    b.pointer_on(kSelect, 1, 2);
    EXPECT_EQ(b.handed_back(), c.handed);
    if (c.handed.empty()) {
        EXPECT_EQ(b.d.get(1078), reached ? 1 : 0) << "no click: a highlight stays";
        return;
    }
    EXPECT_EQ(b.d.get(1078), 0) << "after a click the highlight goes";
    EXPECT_EQ(b.frame(1, 2), kLiveFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IconClickByKind,
    ::testing::Values(ClickCase{"command in drawing mode", 1, 1, {0x1234}},
                      ClickCase{"command in menu mode", 1, 2, {}},
                      ClickCase{"parameters in menu mode", 2, 2, {2002}},
                      ClickCase{"parameters in drawing mode", 2, 1, {}},
                      ClickCase{"text in menu mode", 4, 2, {2003}},
                      ClickCase{"text in drawing mode", 4, 1, {}},
                      ClickCase{"kind 5 in drawing mode", 5, 1, {}}),
    gdtest::CaseName{});

TEST(IconClick, AParameterIconSetsParameters1093And1095AndHandsOver1092) {
    IconBarsUnderTest b;
    b.d.set(1092, 0x7001);
    b.mode(2);
    ASSERT_EQ(b.define({1, 2, 31, 32, "", "P"}, 4, 10).ax, 0);
    b.pointer_on(kSelect, 4, 10);
    EXPECT_EQ(b.d.get(1093), 31);
    EXPECT_EQ(b.d.get(1095), 32);
    EXPECT_EQ(b.handed_back(), std::vector<uint16_t>{0x7001});
}

TEST(IconClick, ATextIconsTextIsWhatEscape64ReturnsAndAFullFieldEndsAtItsThirteenthByte) {
    IconBarsUnderTest b;
    EXPECT_EQ(b.get_text(), std::string(1, '\0') + std::string(15, '\xEE')) << "before any click: empty";
    b.mode(2);
    ASSERT_EQ(b.define({1, 4, 0, 0, "", "SHORT"}, 1, 10).ax, 0);
    ASSERT_EQ(b.define({1, 4, 0, 0, "", "THIRTEENCHARS"}, 2, 10).ax, 0);
    b.pointer_on(kSelect, 1, 10);
    EXPECT_EQ(b.get_text(), std::string("SHORT") + '\0' + std::string(10, '\xEE'));
    b.pointer_on(kSelect, 2, 10);
    EXPECT_EQ(b.get_text(), std::string("THIRTEENCHARS") + std::string(3, '\xEE')) << "13 bytes, no NUL";
    b.d.call(4);  // drawing locked: escape 64 still answers
    EXPECT_EQ(b.get_text().substr(0, 13), "THIRTEENCHARS");
}

TEST(IconClick, AThirteenCharacterTextShowsOnTheStatusLineAndNoMore) {
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define(command_icon(1, "THIRTEENCHARS"), 1, 10).ax, 0);
    ASSERT_EQ(b.define(command_icon(2, "X"), 2, 10).ax, 0);
    b.pointer_on(kMove, 1, 10);
    const std::vector<uint16_t> shown = b.status_pixels();
    const auto [ax, ay] = b.in_area();
    b.pointer(kMove, ax, ay);
    b.status_from_quarn("THIRTEENCHARS");
    EXPECT_EQ(b.status_pixels(), shown) << "the text field ends at its 13th byte, not in the next field";
}

TEST(IconClick, AMenuLetterIconRunsItsActionAtOnceWhenQuarnAllowsIt) {
    for (uint16_t mode : {uint16_t(1), uint16_t(2)}) {
        IconBarsUnderTest b;
        b.mode(mode);
        ASSERT_EQ(b.define({1, 3, 'E', 0, "", "ZOOM IN"}, 1, 10).ax, 0);  // E: zoom in
        const uint16_t x2 = b.d.get(240);
        b.pointer_on(kSelect, 1, 10);
        EXPECT_LT(b.d.get(240), x2) << mode << ": the view is smaller";
        EXPECT_EQ(b.notified(), 1u) << mode;
        EXPECT_EQ(b.d.get(229), 0);
        EXPECT_EQ(b.d.get(1078), 0);
    }
}

TEST(IconClick, AMenuLetterIconWaitsForParameter230WhenQuarnHasNotAllowedIt) {
    IconBarsUnderTest b;
    b.mode(1);
    ASSERT_EQ(b.define({1, 3, 'E', 0, "", "ZOOM IN"}, 1, 10).ax, 0);
    b.d.set(230, 0);
    const uint16_t x2 = b.d.get(240);
    b.pointer_on(kSelect, 1, 10);
    EXPECT_EQ(b.d.get(229), 1) << "pending";
    EXPECT_EQ(b.d.get(240), x2);
    EXPECT_EQ(b.notified(), 0u);
    b.d.set(230, 1);
    EXPECT_LT(b.d.get(240), x2) << "the zoom ran when Quarn allowed it";
    EXPECT_EQ(b.notified(), 1u);
    EXPECT_EQ(b.d.get(229), 0);
}

TEST(IconPick, ReturnsThePositionIdOfTheIconSelectedOrZero) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, std::pair<int, int>>> events;  // event at an icon's position; (0, 0): area
        uint16_t result;
    };
    const Case cases[] = {
        {"select on an icon", {{kMove, {3, 11}}, {kSelect, {3, 11}}}, 0x0B03},
        {"select on an icon of bar B", {{kSelect, {2, 1}}}, 0x0102},
        {"a command icon too", {{kMove, {1, 10}}, {kSelect, {1, 10}}}, 0x0A01},
        {"abort on an icon", {{kMove, {3, 11}}, {kAbort, {3, 11}}}, 0},
        {"the fourth event on an icon", {{kFourth, {3, 11}}}, 0},
        {"select away from the icons, then on one", {{kSelect, {0, 0}}, {kSelect, {2, 1}}}, 0x0102},
        {"abort away from the icons", {{kAbort, {0, 0}}}, 0},
    };
    for (const Case& c : cases) {
        IconBarsUnderTest b;
        b.mode(1);
        ASSERT_EQ(b.define(command_icon(1), 1, 10).ax, 0);
        ASSERT_EQ(b.define({1, 4, 0, 0, "", "T"}, 3, 11).ax, 0);
        ASSERT_EQ(b.define({1, 2, 0, 0, "", "P"}, 2, 1).ax, 0);
        for (const auto& [event, at] : c.events) {
            if (at.first == 0) {
                const auto [ax, ay] = b.in_area();
                b.queue_at(event, ax, ay);
            } else {
                b.queue_on(event, at.first, at.second);
            }
        }
        const pc::Regs r = b.pick();
        EXPECT_EQ(r.ax, c.result) << c.what;
        EXPECT_EQ(r.dx, 0) << c.what;
        EXPECT_EQ(b.d.get(1093), c.result) << c.what;
        EXPECT_EQ(b.d.get(1078), 0) << c.what;
        EXPECT_EQ(b.frame(3, 11), kDeadFrame) << c.what << ": no highlight left, frames as they were";
        EXPECT_EQ(b.frame(1, 10), kLiveFrame) << c.what;
        EXPECT_EQ(b.cb().pointer_events_queued(), 0u) << c.what;
    }
}

TEST(IconPick, AHiddenIconIsNotPickedAndThePickEndsWithoutACallback) {
    IconBarsUnderTest b;
    ASSERT_EQ(b.define(command_icon(1), 1, 10).ax, 0);
    b.at(61, 1, 10);
    b.queue_on(kSelect, 1, 10);
    b.queue_on(kAbort, 1, 10);
    EXPECT_EQ(b.pick().ax, 0);

    IconBarsUnderTest alone(IconBarsUnderTest::two_lines(), false);
    ASSERT_EQ(alone.define(command_icon(1), 1, 10).ax, 0);
    EXPECT_EQ(alone.pick().ax, 0) << "no callback: no pointer, the pick ends at once";
}

TEST(IconPick, TheInputModeComesBackAfterThePick) {
    IconBarsUnderTest b;
    b.mode(2);
    ASSERT_EQ(b.define(command_icon(1), 1, 10).ax, 0);
    ASSERT_EQ(b.define({1, 2, 0, 0, "", "P"}, 2, 10).ax, 0);
    b.queue_on(kSelect, 1, 10);
    EXPECT_EQ(b.pick().ax, 0x0A01) << "in the pick every kind is reached";
    b.pointer_on(kMove, 1, 10);
    EXPECT_EQ(b.d.get(1078), 0) << "menu mode again: the command icon is not reached";
    b.pointer_on(kMove, 2, 10);
    EXPECT_EQ(b.d.get(1078), 2);
}

}  // namespace
