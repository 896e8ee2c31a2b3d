// The bird's-eye window on the simulated ARTIST-10: the US states map drawn by Quarn's calls shows whole in
// the box at the foot of the menu column, and the view mark inverts the part of it that a view shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/display_list/display_list_later.h"
#include "pc/picture/image.h"
#include "tests/driver/acrtc/artist10_session.h"

namespace {

using gdtest::OnArtist10;
using gdtest::Step;

// The box of the default 1024 x 768 layout: (928, 694), 83 x 62, divisor 11, zoom range 5.
constexpr int kBoxX = 928, kBoxY = 694, kBoxW = 83, kBoxH = 62, kDivisor = 11, kShift = 5;

struct MapDrawn : OnArtist10 {
    MapDrawn() {
        calls = gdtest::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs");
        for (const Step& c : calls) run(c);
    }
    uint16_t box_at(int x, int y) const { return board.shown_index(kBoxX + x, kBoxY + y); }
    // The box and a margin around it, each pixel a square of `scale` pixels, for a person to look at.
    void write_box_png(const std::string& name, int scale = 6) const {
        const pc::Image screen = board.frame();
        const int m = 4, w = kBoxW + 1 + 2 * m, h = kBoxH + 1 + 2 * m;
        pc::Image out(w * scale, h * scale);
        for (int y = 0; y < h * scale; ++y)
            for (int x = 0; x < w * scale; ++x)
                out.set_pixel(x, y, screen.pixel(kBoxX - m + x / scale, kBoxY - m + y / scale));
        pc::write_png(std::string(GD_PICTURE_DIR) + "/" + name, out);
    }
    std::vector<Step> calls;
};

TEST(BirdWindowOnArtist10, TheBoxShowsTheWholeUsStatesMap) {
    MapDrawn s;
    const gd::BirdWindow& b = s.d.data().bird;
    ASSERT_EQ((std::vector<int>{b.x, b.y, b.width, b.height, b.divisor}),
              (std::vector<int>{kBoxX, kBoxY, kBoxW, kBoxH, kDivisor}));
    pc::write_png(std::string(GD_PICTURE_DIR) + "/bird_us_states.png", s.board.frame());
    s.write_box_png("bird_us_states_box.png");

    // The outline API code 5 drew is still there, and inside it every line's ends are lit where the
    // overview divided by the divisor puts them.
    for (int x = 0; x <= kBoxW; ++x) {
        EXPECT_EQ(s.box_at(x, 0), 7) << x;
        EXPECT_EQ(s.box_at(x, kBoxH), 7) << x;
    }
    int lines = 0, unlit = 0;
    int map_x2 = 0, map_y2 = 0;
    for (const Step& c : s.calls) {
        if (c.code != 15) continue;
        ++lines;
        for (int e = 0; e < 2; ++e) {
            const int x = (c.args[size_t(2 * e)] >> kShift) / kDivisor,
                      y = (c.args[size_t(2 * e + 1)] >> kShift) / kDivisor;
            map_x2 = std::max(map_x2, x);
            map_y2 = std::max(map_y2, y);
            if (s.box_at(x, y) == 0) ++unlit;
        }
    }
    EXPECT_EQ(lines, 5650);
    EXPECT_EQ(unlit, 0) << "every end of every line shows in the box";
    // Nothing is lit inside the box beyond the map's extent (28000 x 20000 list units: 79 x 56 pixels).
    EXPECT_EQ(map_x2, 79);
    EXPECT_EQ(map_y2, 56);
    int lit = 0, beyond = 0;
    for (int y = 1; y < kBoxH; ++y)
        for (int x = 1; x < kBoxW; ++x) {
            if (s.box_at(x, y) == 0) continue;
            ++lit;
            if (x > map_x2 || y > map_y2) ++beyond;
        }
    EXPECT_GT(lit, 900) << "the map's outlines (984 pixels of the 82 x 61 inside)";
    EXPECT_EQ(beyond, 0);
}

TEST(BirdWindowOnArtist10, TheViewMarkInvertsThePartAViewShowsAndGoesWithTheSecondCall) {
    MapDrawn s;
    std::vector<uint16_t> before;
    for (int y = 0; y <= kBoxH; ++y)
        for (int x = 0; x <= kBoxW; ++x) before.push_back(s.box_at(x, y));
    gd::Gd g = s.d.enter();
    // No entry sets a view of a test's choosing: written as the zoom code leaves it.
    g.d.view = gd::ViewState{3, 4 * 100, 4 * 60, 0, 0};  // two levels in, corner (100, 60)
    gd::bird_view_frame(g);
    s.write_box_png("bird_view_mark.png");
    // The mark: (100, 60) to (100 + 917 / 4, 60 + 687 / 4) in overview pixels, divided by 11.
    const int x1 = 100 / kDivisor, y1 = 60 / kDivisor, x2 = (4 * 100 + 917) / 4 / kDivisor,
              y2 = (4 * 60 + 687) / 4 / kDivisor;
    ASSERT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{9, 5, 29, 21}));
    size_t i = 0;
    int wrong = 0;
    for (int y = 0; y <= kBoxH; ++y)
        for (int x = 0; x <= kBoxW; ++x, ++i) {
            const bool marked = x >= x1 && x <= x2 && y >= y1 && y <= y2;
            if (s.box_at(x, y) != (marked ? (before[i] ^ 7) : before[i])) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "the view's part XORed with the cursor colour, the rest as it was";
    EXPECT_EQ(s.d.get(221), 4) << "write mode and colour as they were";
    gd::bird_view_frame(g);
    i = 0;
    wrong = 0;
    for (int y = 0; y <= kBoxH; ++y)
        for (int x = 0; x <= kBoxW; ++x, ++i)
            if (s.box_at(x, y) != before[i]) ++wrong;
    EXPECT_EQ(wrong, 0) << "the second call takes the mark away";
}

}  // namespace
