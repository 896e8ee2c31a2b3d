// Drawing while the view is zoomed in, on the simulated ARTIST-10 through Quarn's calls: what is drawn in
// a zoomed view is recorded whole, lands where its geometry puts it, comes back in every view the list is
// redrawn into, and its copy in the bird's-eye box survives the view mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/picture/image.h"
#include "tests/driver/view_fixture.h"

namespace {

using gdtest::ViewUnderTest;

constexpr int kHotZoomAll = 0, kHotZoomIn = 2;
constexpr int kColour = 7;

struct Zoomed : ViewUnderTest {
    Zoomed() {
        drawing_mode();
        d.set(222, kColour);
    }
    void text(int x, int y, const std::string& s) {
        pc::Regs r = d.quarn.fresh_regs();
        r.bx = uint16_t(x);
        r.cx = uint16_t(y);
        const pc::FarPtr t = d.quarn.place_string(s);
        r.es = t.seg;
        r.si = t.off;
        d.call(19, r);
    }
    // The drawing area's pixels, row by row.
    std::vector<uint16_t> area() {
        std::vector<uint16_t> out;
        for (int y = 0; y <= win0().clip_y2; ++y)
            for (int x = 0; x <= win0().clip_x2; ++x) out.push_back(at(x, y));
        return out;
    }
    // The bird's-eye box's pixels, outline included.
    std::vector<uint16_t> box() {
        const gd::BirdWindow& b = d.data().bird;
        std::vector<uint16_t> out;
        for (int y = b.y; y <= b.y + b.height; ++y)
            for (int x = b.x; x <= b.x + b.width; ++x) out.push_back(board.shown_index(x, y));
        return out;
    }
    size_t lit(const std::vector<uint16_t>& pixels) {
        size_t n = 0;
        for (uint16_t p : pixels) n += p != 0;
        return n;
    }
    void picture(const std::string& name) { pc::write_png(std::string(GD_PICTURE_DIR) + "/" + name, board.frame()); }
};

// A text that runs on beyond the right edge of a zoomed view: the characters beyond it are not drawn
// there, but every one is recorded, so zoom all shows the whole text as if it had been drawn at zoom all.
TEST(ZoomedDrawing, HostTextBeyondTheViewsEdgeIsRecordedWhole) {
    const std::string words = "THE WHOLE TEXT, EVERY CHARACTER";
    Zoomed at_all;
    at_all.text(1000, 10000, words);
    Zoomed zoomed;
    zoomed.hotkey(kHotZoomIn);
    zoomed.hotkey(kHotZoomIn);  // shift 3: list x 10976 .. 18312 in view
    ASSERT_EQ(zoomed.shift(), 3);
    zoomed.text(16000, 10000, words);  // the text starts inside the view and runs far beyond it
    zoomed.picture("zoomed_text_drawn.png");
    zoomed.hotkey(kHotZoomAll);
    // Both drawn at the same place in list units: compare the zoom-all pictures with the first one moved.
    Zoomed moved;
    moved.text(16000, 10000, words);
    zoomed.picture("zoomed_text_zoom_all.png");
    EXPECT_EQ(zoomed.area(), moved.area()) << "every character recorded";
    EXPECT_GT(at_all.lit(moved.area()), 0u);
}

// A circle whose right-hand side passes x = 32767 in list units: its grid mask still covers the columns
// there, so a view of the plane's right edge draws it, as a view drawn directly does.
TEST(ZoomedDrawing, ACircleReachingPastTheWordsEndIsRedrawnInTheViewsOfItsRightSide) {
    // At the closest zoom, a view of the plane's last column (x from 25683) that the circle's upper arc
    // crosses.
    auto right_edge_view = [](Zoomed& z) { z.zoom_to(28000, 4900, 28400, 5200); };
    Zoomed direct;
    right_edge_view(direct);
    ASSERT_EQ(direct.shift(), 0);
    pc::Regs c = direct.d.regs_of({29000, 10000, 5000, 0});
    direct.d.call(13, c);
    const std::vector<uint16_t> want = direct.area();
    ASSERT_GT(direct.lit(want), 100u) << "the circle's left arc crosses the view";

    Zoomed replayed;
    replayed.d.call(13, replayed.d.regs_of({29000, 10000, 5000, 0}));
    right_edge_view(replayed);
    EXPECT_EQ(replayed.area(), want);
}

// At the closest zoom a line from far left of the plane that crosses the view is drawn where it crosses,
// first as drawn and again when the list is replayed into the same view.
TEST(ZoomedDrawing, AtTheClosestZoomALineFromFarOffThePlaneIsDrawnWhereItCrosses) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {"horizontal", -30000, 3200, 3400, 3200},
        {"oblique", -32000, 3000, 3500, 3300},
        {"from far above", 3300, -32000, 3350, 3300},
    };
    for (const Case& c : cases) {
        Zoomed z;
        z.zoom_to(3000, 3000, 3600, 3400);
        ASSERT_EQ(z.shift(), 0) << c.name;
        const int px = z.pan_x(), py = z.pan_y();
        z.d.call(15, z.d.regs_of({c.x1, c.y1, c.x2, c.y2, 0}));
        const std::vector<uint16_t> drawn = z.area();
        // Every lit pixel lies on the line's geometry (within a pixel), and the lit run reaches the view's
        // edge that the line comes from.
        size_t lit = 0;
        bool edge = false;
        const double dx = c.x2 - c.x1, dy = c.y2 - c.y1;
        const int w = z.win0().clip_x2 + 1;
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i] != kColour) continue;
            ++lit;
            const int x = int(i % size_t(w)) + px, y = int(i / size_t(w)) + py;
            const double cross = ((x - c.x1) * dy - (y - c.y1) * dx) / std::sqrt(dx * dx + dy * dy);
            EXPECT_LE(std::abs(cross), 1.0) << c.name << " at " << x << ", " << y;
            edge = edge || (c.x1 < 0 ? x == px : y == py);
        }
        EXPECT_GT(lit, 100u) << c.name;
        EXPECT_TRUE(edge) << c.name;
        z.paint(0, 0, z.win0().clip_x2, z.win0().clip_y2, 0);
        z.d.escape({4});
        EXPECT_EQ(z.area(), drawn) << c.name << ": replayed";
    }
}

// A line drawn while zoomed in is copied into the bird's-eye box under the view mark; when the mark goes
// (zoom all) the copy stays as it would have been drawn at zoom all, also in the mark's own colour.
TEST(ZoomedDrawing, TheBirdsEyeCopyUnderTheViewMarkSurvivesTheMark) {
    Zoomed plain;
    plain.d.call(15, plain.d.regs_of({12000, 9000, 17000, 12000, 0}));
    Zoomed z;
    z.hotkey(kHotZoomIn);
    z.d.call(15, z.d.regs_of({12000, 9000, 17000, 12000, 0}));
    z.hotkey(kHotZoomAll);
    EXPECT_EQ(z.box(), plain.box());
    EXPECT_GT(plain.lit(plain.box()), 0u);
}

// API code 13 with a negative radius draws nothing and records nothing (the chip is sent no circle).
TEST(ZoomedDrawing, ACircleOfNegativeRadiusIsNeitherDrawnNorRecorded) {
    Zoomed z;
    const std::vector<uint16_t> before = z.area();
    z.record_commands();
    for (int style : {0, 3, 7}) z.d.call(13, z.d.regs_of({5000, 5000, -2, style}));
    EXPECT_EQ(z.commands_named("CRCL"), 0u);
    EXPECT_EQ(z.area(), before);
    z.d.escape({4});
    EXPECT_EQ(z.commands_named("CRCL"), 0u) << "nothing recorded to replay";
    EXPECT_EQ(z.area(), before);
}

}  // namespace
