// The primitives end to end: Quarn's calls through the far entry of gddart10, after API codes 0, 2 and 3,
// land as pixels in the drawing area of the simulated ARTIST-10 (1024 x 768, window 0 of the default
// layout: zoom range 5, so a list coordinate of 32 n is window pixel n at zoom-all).
#include <gtest/gtest.h>

#include "pc/xms/xms.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/hw/acrtc_board.h"
#include "pc/picture/image.h"
#include "tests/case_name.h"
#include "tests/driver/acrtc/artist10_session.h"

namespace {

using gdtest::PrintTo;

constexpr int kList = 32;  // list units per window pixel at zoom-all

using gdtest::OnArtist10;
using gdtest::Step;
using gdtest::colour;
using gdtest::mode;

TEST(PrimitivesOnArtist10, TheDefaultLayoutGivesZoomRangeFive) {
    OnArtist10 s;
    EXPECT_EQ(s.x2, 917);
    EXPECT_EQ(s.d.get(247), 5);
    // The dot at list (3200, 1600) is divided by 32 to window pixel (100, 50); the neighbours
    // checked below show that it covers one pixel only.
    s.run({8, {100 * kList, 50 * kList}});
    EXPECT_EQ(s.at(100, 50), 7);
    EXPECT_EQ(s.at(101, 50), 0);
    EXPECT_EQ(s.at(99, 50), 0);
    EXPECT_EQ(s.at(100, 51), 0);
}

TEST(PrimitivesOnArtist10, ADotOnePixelOutsideTheWindowIsNotDrawn) {
    OnArtist10 s;
    // The frame's colour is read before the dots are drawn, so the check does not depend on the
    // palette index used there. Below the window the untouched neighbour at x = 41 serves as the
    // reference instead.
    const uint16_t frame = s.at(s.x2 + 1, 40);
    s.run({8, {(s.x2 + 1) * kList, 40 * kList}});
    s.run({8, {40 * kList, (s.y2 + 1) * kList}});
    s.run({8, {s.x2 * kList, 40 * kList}});
    EXPECT_EQ(s.at(s.x2 + 1, 40), frame) << "the drawing area's frame is left as it was";
    EXPECT_EQ(s.at(40, s.y2 + 1), s.at(41, s.y2 + 1));
    EXPECT_EQ(s.at(s.x2, 40), 7) << "the last pixel inside is drawn";
}

TEST(PrimitivesOnArtist10, InEraseModeADashedCircleErasesSolid) {
    OnArtist10 s;
    // Counts the pixels that are not colour 0 in a square around the circle: centre 50 and radius
    // 10 reach from 40 to 60, so 35 to 65 leaves a margin of five pixels on each side.
    auto lit = [&] {
        int n = 0;
        for (int y = 35; y <= 65; ++y)
            for (int x = 35; x <= 65; ++x) n += s.at(x, y) != 0;
        return n;
    };
    // Both steps give centre, radius and style and differ in the style alone, so any difference in
    // the pixels comes from the dashes. The order of the runs matters: the erase must leave the
    // square empty, or the last count would include remains of the solid circle.
    const Step solid{13, {50 * kList, 50 * kList, 10 * kList, 0}}, dashed{13, {50 * kList, 50 * kList, 10 * kList, 5}};
    s.run(solid);
    const int solid_pixels = lit();
    s.run(mode(1));
    s.run(dashed);
    EXPECT_EQ(lit(), 0) << "style 5 in erase mode removes the whole solid circle";
    s.run(mode(4));
    s.run(dashed);
    EXPECT_GT(lit(), 0);
    EXPECT_LT(lit(), solid_pixels) << "style 5 is dashed in replace mode";
}

// What one sequence of calls leaves in a row or a column of the window.
struct PixelCase {
    // `want` has one character per pixel from `from` to `to`, both included, so its length is to -
    // from + 1: the range 8 to 32 needs 25 characters.
    const char* what;
    std::vector<Step> steps;
    bool is_row;
    int at, from, to;  // the row y (or column x) and the x (or y) range, window pixels
    std::string want;
};
// googletest finds this overload by the argument's type and prints the case's description instead
// of the raw bytes of the struct.
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.what; }

// The ranges reach past the figure where possible, so a pixel too many shows as well as one too
// few: a disc of radius 5 at x = 50 lights 45 to 55, and the range 44 to 56 has a 0 at each end.
// Steps of one case build on each other. In the move-to cases parameter 226 goes back to 0 before
// the first line-to, which shows that the lines do not take the later style.
const PixelCase kPixels[] = {
    {"a line, its ends inclusive",
     {{15, {10 * kList, 20 * kList, 30 * kList, 20 * kList, 0}}},
     true,
     20,
     8,
     32,
     "00"
     "777777777777777777777"
     "00"},
    {"a dashed horizontal line, its ends exchanged: the pattern starts at the right end",
     {{15, {10 * kList, 20 * kList, 20 * kList, 20 * kList, 1}}},
     true,
     20,
     10,
     20,
     "07070707070"},
    {"erase mode erases a dashed line solid",
     {{15, {10 * kList, 20 * kList, 20 * kList, 20 * kList, 0}},
      mode(1),
      {15, {10 * kList, 20 * kList, 20 * kList, 20 * kList, 3}}},
     true,
     20,
     9,
     21,
     "0000000000000"},
    {"move-to, line-to, line-to: both lines in the style current at the move-to",
     {{30, {226, 1}},
      {7, {5 * kList, 5 * kList}},
      {30, {226, 0}},
      {9, {15 * kList, 5 * kList}},
      {9, {15 * kList, 15 * kList}}},
     true,
     5,
     4,
     16,
     "0070707070700"},
    {"... and the second line down from the first one's end",
     {{30, {226, 1}},
      {7, {5 * kList, 5 * kList}},
      {30, {226, 0}},
      {9, {15 * kList, 5 * kList}},
      {9, {15 * kList, 15 * kList}}},
     false,
     15,
     4,
     16,
     "0070707070700"},
    {"a box outline: its edges, the inside left alone",
     {colour(3), {17, {10 * kList, 10 * kList, 20 * kList, 16 * kList, 0}}},
     true,
     13,
     9,
     21,
     "0300000000030"},
    {"a filled box",
     {colour(3), {17, {20 * kList, 16 * kList, 10 * kList, 10 * kList, 1}}},
     true,
     13,
     9,
     21,
     "0333333333330"},
    {"a filled triangle given bottom-up",
     {colour(5), {47, {10 * kList, 30 * kList, 30 * kList, 30 * kList, 20 * kList, 10 * kList}}},
     true,
     30,
     9,
     31,
     "05555555555555555555550"},
    {"a filled disc", {colour(2), {13, {50 * kList, 50 * kList, 5 * kList, 7}}}, true, 50, 44, 56, "0222222222220"},
    {"a circle outline", {colour(2), {13, {50 * kList, 50 * kList, 5 * kList, 0}}}, true, 50, 44, 56, "0200000000020"},
    {"erase mode keeps a filled disc filled",
     {colour(2), {13, {50 * kList, 50 * kList, 5 * kList, 7}}, mode(1), {13, {50 * kList, 50 * kList, 5 * kList, 7}}},
     true,
     50,
     44,
     56,
     "0000000000000"},
    {"a line partly outside the window is cut at its edge",
     {{15, {-20 * kList, 40 * kList, 3 * kList, 40 * kList, 0}}},
     true,
     40,
     0,
     4,
     "77770"},
    {"an unscaled window takes window pixels",
     {{30, {234, 1}}, {15, {100, 100, 104, 100, 0}}},
     true,
     100,
     99,
     105,
     "0777770"},
};

class Pixels : public ::testing::TestWithParam<PixelCase> {};

// Each case gets a session of its own, so pixels, colours and modes left by one case cannot reach
// the next.
TEST_P(Pixels, OnTheBoard) {
    const PixelCase& c = GetParam();
    OnArtist10 s;
    for (const Step& st : c.steps) s.run(st);
    EXPECT_EQ(c.is_row ? s.row(c.at, c.from, c.to) : s.column(c.at, c.from, c.to), c.want) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Pixels, ::testing::ValuesIn(kPixels), gdtest::CaseName());

using gdtest::script_calls;

TEST(PrimitivesOnArtist10, TheUsStatesMapFillsTheDrawingAreaAndItsBirdsEyeCopyNothingElse) {
    OnArtist10 s;
    const std::vector<uint16_t> before = *s.board.shown_indices();
    const std::vector<Step> calls = script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs");
    ASSERT_EQ(calls.size(), 5651u);
    for (const Step& c : calls) s.run(c);
    pc::write_png(std::string(GD_PICTURE_DIR) + "/us_states_map.png", s.board.frame());

    const std::vector<uint16_t> after = *s.board.shown_indices();
    ASSERT_EQ(after.size(), before.size());
    const int width = 1024;
    size_t inside = 0, outside = 0;
    int left = s.x2, right = 0, top = s.y2, bottom = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        // The store gauge's dots of the pages stored meanwhile, on the second lowest row.
        if (i / width == 766 && i % width < 512) continue;
        const int x = int(i % width) - s.ox, y = int(i / width) - s.oy;
        if (x < 0 || x > s.x2 || y < 0 || y > s.y2) {
            const gd::BirdWindow& b = s.d.data().bird;  // the reduced copy of every recorded line
            const int sx = x + s.ox, sy = y + s.oy;
            if (sx < b.x || sx > b.x + b.width || sy < b.y || sy > b.y + b.height) ++outside;
            continue;
        }
        ++inside;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_EQ(outside, 0u) << "no pixel outside the drawing area and the bird's-eye box changed";
    EXPECT_GT(inside, 10000u) << "the map's outlines";
    // The drawing's 28000 x 20000 units are 875 x 625 window pixels at zoom-all.
    EXPECT_LT(left, 20);
    EXPECT_GT(right, 850);
    EXPECT_LT(top, 60);
    EXPECT_GT(bottom, 600);
    EXPECT_EQ(s.d.data().dl.counters.c[0].low, 5650) << "every line recorded";
}

TEST(PrimitivesOnArtist10, TheUsStatesMapIsRecordedWholeWithXmsAndWithout) {
    // With 0 KB the store has to do without XMS; both runs must give the same count.
    for (uint32_t xms_kb : {0u, 4096u}) {
        OnArtist10 s(xms_kb);
        for (const Step& c : script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs")) s.run(c);
        const gd::DisplayListState& dl = s.d.data().dl;
        EXPECT_EQ(dl.counters.c[0].high, 0) << xms_kb;
        EXPECT_EQ(dl.counters.c[0].low, 5650) << "every line counted, XMS " << xms_kb << " KB";
        EXPECT_EQ(dl.accepting, 1) << "the store still accepts";
        // Compared as truth values: any nonzero xms_in_use will do with XMS present, and it must
        // be 0 without.
        EXPECT_EQ(dl.xms_in_use != 0, xms_kb != 0) << xms_kb;
        // Every line is in a stored page or the open page.
        EXPECT_GT(dl.stored_pages, 0) << xms_kb;
    }
}

}  // namespace
