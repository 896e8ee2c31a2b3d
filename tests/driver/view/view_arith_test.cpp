// The level searches and the centring margin of the view arithmetic, as pure functions.
#include <gtest/gtest.h>

#include "driver/view/view_arith.h"
#include "tests/case_name.h"

namespace {

using gdtest::PrintTo;

struct LevelCase {
    const char* name;
    int16_t e, a;
    uint16_t dc;
    uint16_t named, band;
};

// A = 917 (the default drawing area's width, zoom range 5): level L shows 917 >> (5 - L) overview pixels,
// so level 1 holds 57, level 2 114, level 3 229, level 4 458.
constexpr LevelCase kLevels[] = {
    {"a point", 0, 917, 5, 0, 0},
    {"fits at level 0", 20, 917, 5, 0, 0},
    {"fits at level 1 only: level 0 all the same for a named window", 50, 917, 5, 0, 1},
    {"exactly level 1's width", 57, 917, 5, 0, 2},
    {"one past level 1", 58, 917, 5, 2, 2},
    {"level 2", 100, 917, 5, 2, 2},
    {"level 4 at most for a band: a window zooms in", 600, 917, 5, 5, 4},
    {"the whole area", 917, 917, 5, 5, 6},
    {"larger than the area", 1000, 917, 5, 5, 6},
    {"zoom range 4, half the area", 511, 1023, 4, 3, 3},
};

class LevelSearch : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelSearch, NamedAndDraggedWindowsTakeTheirLevels) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(gd::named_window_level(c.e, c.a, c.dc), c.named) << c.name;
    EXPECT_EQ(gd::band_window_level(c.e, c.a, c.dc), c.band) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, LevelSearch, ::testing::ValuesIn(kLevels),
                         gdtest::CaseName());

TEST(CentringMargin, HalfTheSpareRoomAndOnlyWhenTheCornerLeavesRoomForIt) {
    EXPECT_EQ(gd::centring_margin(114, 100, 100), 7);
    EXPECT_EQ(gd::centring_margin(114, 100, 7), 7);
    EXPECT_EQ(gd::centring_margin(114, 100, 6), 0) << "a corner nearer the edge than the margin is not moved";
    EXPECT_EQ(gd::centring_margin(28, 50, 100), 0) << "a window wider than the view: the difference wraps high";
    EXPECT_EQ(gd::centring_margin(21, 20, 100), 0);
}

}  // namespace
