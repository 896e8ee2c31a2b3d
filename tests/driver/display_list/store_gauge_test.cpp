// The store gauge on the three lowest rows of the 1024 x 768 screen (Xmax 1023, Ymax 767): one pixel per
// 16 pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <ostream>

#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_recorders.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/store_gauge.h"
#include "tests/driver/regeneration_fixture.h"

namespace {

using gdtest::RegenUnderTest;

TEST(StoreGauge, TheFirstSixteenStoredPagesPutTheirDotsAtXZeroAndOne) {
    RegenUnderTest t;
    gd::Gd g = t.g();
    std::vector<std::string> dots;
    for (int16_t i = 0; i < 16; ++i) {
        gd::dl_record_dot(g, int16_t(i * 32), 0);
        t.forget();
        gd::dl_store_open_page(g);
        for (const std::string& s : t.log().geometry) dots.push_back(s);
    }
    std::vector<std::string> expected(15, "dot 0,766");
    expected.push_back("dot 1,766");
    EXPECT_EQ(dots, expected);
}

struct DotCase {
    uint16_t stored_pages;
    std::string dot;  // "" when none is drawn
};
void PrintTo(const DotCase& c, std::ostream* os) { *os << c.stored_pages << " pages stored"; }

const DotCase kDots[] = {
    {1, "dot 0,766"},    {15, "dot 0,766"},     {16, "dot 1,766"},        {8191, "dot 511,766"},
    {8192, "dot 512,766"}, {16367, "dot 1022,766"}, {16368, ""},
};

class GaugePageDot : public ::testing::TestWithParam<DotCase> {};

TEST_P(GaugePageDot, LiesAtTheStoredPageCountOverSixteen) {
    const DotCase& c = GetParam();
    RegenUnderTest t;
    gd::Gd g = t.g();
    // The store's counts are written directly: no entry sets a fill level of a test's choosing.
    g.d.dl.stored_pages = c.stored_pages;
    t.forget();
    gd::gauge_page_dot(g);
    const std::vector<std::string> expected = c.dot.empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{c.dot};
    EXPECT_EQ(t.log().geometry, expected) << c.stored_pages;
    if (!c.dot.empty()) {
        EXPECT_EQ(t.log().calls.front(), "acrtc_set_colours(4,7,0)");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GaugePageDot, ::testing::ValuesIn(kDots),
                         [](const auto& info) { return "pages" + std::to_string(info.param.stored_pages); });

TEST(StoreGauge, TheScaleShowsTheStoreAndTheXmsSlotsOnTwoRowsAndSixteenTicks) {
    RegenUnderTest t;
    gd::Gd g = t.g();
    g.d.dl.xms_last_slot = 255;  // a block of 32 units: x = 15
    t.forget();
    gd::gauge_draw_scale(g);
    EXPECT_EQ(t.log().calls, gdtest::gauge_scale_calls());
    std::vector<std::string> expected;
    for (int row : {766, 765})
        for (int x : {512, 15})
            for (int style : {0, 1})
                expected.push_back("line " + std::to_string(style) + " 0," + std::to_string(row) + " " +
                                   std::to_string(x) + "," + std::to_string(row));
    for (int x = 32; x <= 512; x += 32) expected.push_back("dot " + std::to_string(x) + ",767");
    EXPECT_EQ(t.log().geometry, expected);
}

TEST(StoreGauge, AFullStoreDrawsTheSolidBarAndTheListNoLongerMirrorsTheDrawing) {
    RegenUnderTest t;
    gd::Gd g = t.g();
    t.forget();
    gd::gauge_store_full(g);
    EXPECT_EQ(t.log().calls, (std::vector<std::string>{"acrtc_set_colours(1,1,0)", "draw_styled_line(0)",
                                                        "acrtc_set_colours(4,1,0)", "draw_styled_line(0)"}));
    EXPECT_EQ(t.log().geometry, (std::vector<std::string>{"line 0 0,765 512,765", "line 0 0,765 512,765"}));
    EXPECT_EQ(uint16_t(g.d.cfg.erase_state), 0) << "the list-valid word";
    EXPECT_EQ(uint16_t(g.d.cfg.autoclean), 0);
}

}  // namespace
