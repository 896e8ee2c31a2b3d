// Clearing on the simulated ARTIST-10: the current window's pixels and no others, for windows from one
// pixel wide up at every place in a word, at 4 and 8 bits per pixel; the commands a clear sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/acrtc/artist10_screen.h"

namespace {

using gdtest::Artist10Screen;

struct Window {
    int16_t ox, oy, w, h;  // clip x2 and y2
};

// Pixels around the window that differ from what a clear of exactly the window leaves.
std::string wrongly_cleared(const Artist10Screen& s, const Window& win, uint16_t old) {
    std::string out;
    for (int y = win.oy - 2; y <= win.oy + win.h + 2; ++y)
        for (int x = win.ox - 9; x <= win.ox + win.w + 9; ++x) {
            const bool inside = x >= win.ox && x <= win.ox + win.w && y >= win.oy && y <= win.oy + win.h;
            if (s.at(x, y) != (inside ? 0 : old)) out += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    return out;
}

TEST(AcrtcClear, AWindowClearsExactlyItsPixelsAtEveryOriginAndWidth) {
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        for (int16_t width = 1; width <= 9; ++width)
            for (int16_t ox = 200; ox < 204; ++ox)
                for (int16_t h : {0, 6}) {
                    const Window win{ox, 300, int16_t(width - 1), h};
                    s.paint(int16_t(ox - 12), 296, int16_t(ox + width + 12), 312, 15);
                    s.window(win.ox, win.oy, win.w, win.h);
                    s.ops().draw_clear_window(s.g);
                    EXPECT_EQ(wrongly_cleared(s, win, 15), "")
                        << bits << " bits, " << width << " pixels wide at x = " << ox << ", height " << h + 1;
                }
    }
}

TEST(AcrtcClear, TheDrawingWindowClearsAndNothingAroundIt) {
    const Window win{17, 16, 990, 733};
    // Bands across the window's four edges, and its middle.
    const struct {
        int x1, y1, x2, y2;
    } kBands[] = {{0, 12, 1023, 20}, {0, 745, 1023, 753}, {12, 0, 22, 767}, {1002, 0, 1012, 767}, {400, 300, 600, 400}};
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        s.fill_screen(15);  // the panels of graphics start away: the whole screen in the background
        s.window(win.ox, win.oy, win.w, win.h);
        s.ops().draw_clear_window(s.g);
        for (const auto& b : kBands) {
            size_t wrong = 0;
            for (int y = b.y1; y <= b.y2; ++y)
                for (int x = b.x1; x <= b.x2; ++x) {
                    const bool inside = x >= win.ox && x <= win.ox + win.w && y >= win.oy && y <= win.oy + win.h;
                    wrong += s.at(x, y) != (inside ? 0 : 15);
                }
            EXPECT_EQ(wrong, 0u) << bits << " bits per pixel, band from " << b.x1 << "," << b.y1;
        }
    }
}

TEST(AcrtcClear, AWindowWithoutPixelsClearsNothing) {
    Artist10Screen s(8);
    s.record_commands();
    for (const Window& w : {Window{100, 100, -1, 10}, Window{100, 100, 10, -1}}) {
        s.window(w.ox, w.oy, w.w, w.h);
        s.ops().draw_clear_window(s.g);
    }
    EXPECT_EQ(s.take_commands(), std::vector<std::string>{});
}

// A window from x = 2 at 4 bits per pixel: the columns 2 and 3 as lines, the CLR from x = 4 over the whole
// words up to x = 11, and the columns 12 and 13 as lines.
TEST(AcrtcClear, TheEdgeColumnsOfAWordAreLinesAndTheWholeWordsOneClear) {
    Artist10Screen s(4);
    s.window(2, 40, 11, 5);
    s.record_commands();
    s.ops().draw_clear_window(s.g);
    std::vector<std::string> clear, lines;
    for (const std::string& c : s.take_commands()) {
        if (c.rfind("CLR", 0) == 0 || c.rfind("AMOVE", 0) == 0) clear.push_back(c);
        if (c.rfind("ALINE", 0) == 0) lines.push_back(c);
    }
    EXPECT_EQ(clear, (std::vector<std::string>{"AMOVE 8000 x=4 y=-40", "CLR 5800 data=0000 width=1 height=-5",
                                               "AMOVE 8000 x=2 y=-40", "AMOVE 8000 x=3 y=-40", "AMOVE 8000 x=13 y=-40",
                                               "AMOVE 8000 x=12 y=-40"}));
    EXPECT_EQ(lines.size(), 4u);
}

TEST(AcrtcClear, TheScreenClearsToTheScreenBackground) {
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        s.paint(10, 10, 300, 200, 3);
        s.d.set(1144, 9);
        s.ops().draw_clear_screen(s.g);
        EXPECT_EQ(s.differing(0, 0, 1023, 767, 9), "") << bits << " bits per pixel";
    }
}

}  // namespace
