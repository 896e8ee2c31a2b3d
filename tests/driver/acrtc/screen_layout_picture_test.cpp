// The screen that graphics start shows on the simulated ARTIST-10 (API codes 0, 2 and 3, as Quarn starts):
// the panels with their frames and bevels in the default palette; then API code 5 clears window 0 and
// nothing else, API code 6 the whole screen without drawing the panels again, and API code 14 brings the
// panels back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/screen/default_palette.h"
#include "pc/hw/acrtc_board.h"
#include "pc/hw/acrtc_board_row.h"
#include "pc/picture/image.h"
#include "tests/driver/driver_fixture.h"

namespace {

struct Started {
    gdtest::DriverUnderTest d;
    pc::AcrtcBoard& board;

    explicit Started(int bits_per_pixel)
        : board(pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {})) {
        d.activate();
        if (bits_per_pixel == 8) d.set(215, 0xFF);
        EXPECT_EQ(d.call(2).ax, 0);
        EXPECT_EQ(d.call(3).ax, 0);
    }
    std::vector<uint16_t> screen() const { return *board.shown_indices(); }
};

constexpr uint16_t kLight = 7, kDark = 0, kBorder = 8, kBackground = 15;

struct PixelCase {
    int x, y;
    uint16_t index;
    const char* what;
};

// 1024 x 768 with the built-in font: each panel is drawn over (x1, y1)-(x1 + width, y1 + height); a bevel
// draws its light edges first, so the dark edges win at the top-right and bottom-left corners.
const PixelCase kPixels[] = {
    // The frame (0, 0)-(1021, 765): four outlines in the border colour, a raised outer bevel and a sunken
    // inner bevel on the innermost outline (3, 3)-(1018, 762).
    {0, 0, kLight, "frame, top-left corner"},
    {500, 0, kLight, "frame, top edge"},
    {0, 400, kLight, "frame, left edge"},
    {1021, 0, kDark, "frame, top-right corner"},
    {0, 765, kDark, "frame, bottom-left corner"},
    {1021, 765, kDark, "frame, bottom-right corner"},
    {1021, 400, kDark, "frame, right edge"},
    {500, 765, kDark, "frame, bottom edge"},
    {1, 1, kBorder, "frame, second outline"},
    {2, 400, kBorder, "frame, third outline"},
    {1020, 400, kBorder, "frame, second outline on the right"},
    {3, 3, kDark, "frame, inner bevel's top-left corner"},
    {500, 3, kDark, "frame, inner bevel's top edge"},
    {1018, 400, kLight, "frame, inner bevel's right edge"},
    {500, 762, kLight, "frame, inner bevel's bottom edge"},
    {1018, 3, kLight, "frame, inner bevel's top-right corner"},
    {1022, 400, kBackground, "right of the frame"},
    {1023, 767, kBackground, "the screen's last pixel"},
    // The top bar (4, 4)-(1016, 20), raised.
    {4, 4, kLight, "top bar, top-left corner"},
    {1016, 4, kDark, "top bar, top-right corner"},
    {4, 20, kDark, "top bar, bottom-left corner"},
    {600, 20, kDark, "top bar, bottom edge"},
    {600, 12, kBackground, "inside the top bar"},
    // The field bar has no border: nothing of it is drawn.
    {600, 21, kBackground, "field bar"},
    {600, 36, kBackground, "field bar"},
    // The menu column (925, 21)-(1017, 686).
    {925, 21, kLight, "menu column, top-left corner"},
    {1017, 21, kDark, "menu column, top-right corner"},
    {925, 686, kDark, "menu column, bottom-left corner"},
    {1017, 686, kDark, "menu column, bottom-right corner"},
    {970, 300, kBackground, "inside the menu column"},
    // The drawing area (5, 38)-(924, 727).
    {5, 38, kLight, "drawing area, top-left corner"},
    {924, 38, kDark, "drawing area, top-right corner"},
    {5, 727, kDark, "drawing area, bottom-left corner"},
    {924, 727, kDark, "drawing area, bottom-right corner"},
    {5, 400, kLight, "drawing area, left edge"},
    {6, 39, kBackground, "window 0's first pixel"},
    {923, 726, kBackground, "window 0's last pixel"},
    // The information box (656, 728)-(924, 759) with its head row and three fields.
    {656, 728, kLight, "information box, top-left corner"},
    {924, 759, kDark, "information box, bottom-right corner"},
    {700, 743, kBorder, "information box, head row line"},
    {745, 750, kBorder, "information box, first field line"},
    {834, 735, kBorder, "information box, second field line"},
    {700, 750, kBackground, "information box, first field"},
    // The status boxes (4, 728)-(654, 744) and (4, 745)-(654, 761).
    {4, 728, kLight, "upper status box, top-left corner"},
    {654, 744, kDark, "upper status box, bottom-right corner"},
    {4, 745, kLight, "lower status box, top-left corner"},
    {654, 761, kDark, "lower status box, bottom-right corner"},
    {300, 753, kBackground, "inside the lower status box"},
    {655, 750, kBackground, "between the status boxes and the information box"},
};

TEST(ScreenLayoutPicture, GraphicsStartShowsThePanelsWithTheirBevelsInTheDefaultPalette) {
    for (int bits : {4, 8}) {
        Started s(bits);
        for (const PixelCase& c : kPixels)
            EXPECT_EQ(s.board.shown_index(c.x, c.y), c.index) << bits << " bits: " << c.what << " at " << c.x << ", " << c.y;
        const unsigned entries = bits == 8 ? 256 : 16;
        for (unsigned i = 0; i < entries; ++i) {
            const gd::Rgb want = gd::default_palette_entry(uint8_t(i));
            const pc::PaletteDac::Entry& e = s.board.dac().entry(uint8_t(i));
            EXPECT_EQ((gd::Rgb{e.red, e.green, e.blue}),
                      (gd::Rgb{uint8_t(want.red >> 2), uint8_t(want.green >> 2), uint8_t(want.blue >> 2)}))
                << bits << " bits: palette entry " << i;
        }
        const pc::Image frame = s.board.frame();
        EXPECT_EQ(frame.pixel(600, 12), 0xBEBEBEu) << "the background in entry 15's grey";
        EXPECT_EQ(frame.pixel(0, 0), 0xFFFFFFu) << "the light bevel in white";
        EXPECT_EQ(frame.pixel(1, 1), 0x969696u) << "the border in entry 8's grey";
        const std::string path = ::testing::TempDir() + "screen_layout_" + std::to_string(bits) + "bpp.png";
        pc::write_png(path, frame);
        std::printf("screen written to %s\n", path.c_str());
    }
}

// Pixels that changed between two screens and lie outside the rectangle, and pixels inside it that do not
// show `inside`.
std::string changes_outside(const std::vector<uint16_t>& before, const std::vector<uint16_t>& after, int x1, int y1,
                            int x2, int y2, uint16_t inside) {
    std::string out;
    int shown = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const size_t i = size_t(y) * 1024 + size_t(x);
            const bool in = x >= x1 && x <= x2 && y >= y1 && y <= y2;
            if (in ? after[i] == inside : after[i] == before[i]) continue;
            if (shown++ < 8) out += " (" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(after[i]);
        }
    if (shown > 8) out += " and " + std::to_string(shown - 8) + " more";
    return out;
}

// The screen with the store gauge's corner (the three lowest rows up to x = 512) taken from `from`.
std::vector<uint16_t> without_gauge(std::vector<uint16_t> screen, const std::vector<uint16_t>& from) {
    for (int y = 765; y < 768; ++y)
        for (int x = 0; x <= 512; ++x) screen[size_t(y) * 1024 + size_t(x)] = from[size_t(y) * 1024 + size_t(x)];
    return screen;
}

TEST(ScreenLayoutPicture, ApiCodeFiveClearsWindowZeroAndTheBirdsEyeBoxAndNoPixelMoreButTheStoreGauge) {
    for (int bits : {4, 8}) {
        Started s(bits);
        std::vector<uint16_t> expected = s.screen();
        EXPECT_EQ(s.d.call(5).ax, 10);
        const std::vector<uint16_t> after = s.screen();
        // The emptied list's bird's-eye box (928, 694)-(1011, 756): cleared to 0 inside a colour-7 outline.
        for (int y = 694; y <= 756; ++y)
            for (int x = 928; x <= 1011; ++x)
                expected[size_t(y) * 1024 + size_t(x)] = (x == 928 || x == 1011 || y == 694 || y == 756) ? 7 : 0;
        EXPECT_EQ(changes_outside(expected, without_gauge(after, expected), 6, 39, 923, 726, 0), "") << bits << " bits";
        // The emptied list's gauge: the scale's end dotted in colour 5, the last tick in colour 7.
        EXPECT_EQ(after[766 * 1024 + 511], 5) << bits << " bits";
        EXPECT_EQ(after[767 * 1024 + 512], 7) << bits << " bits";
    }
}

TEST(ScreenLayoutPicture, ApiCodeSixClearsTheScreenAndFourteenDrawsThePanelsAgain) {
    for (int bits : {4, 8}) {
        Started s(bits);
        const std::vector<uint16_t> started = s.screen();
        s.d.call(5);
        EXPECT_EQ(s.d.call(6).ax, 12);
        const std::vector<uint16_t> cleared = s.screen();
        EXPECT_EQ(changes_outside(started, cleared, 0, 0, 1023, 767, kBackground), "")
            << bits << " bits: the whole screen in the background, no panel drawn";
        EXPECT_EQ(s.d.call(14).ax, 28);
        EXPECT_EQ(s.screen(), started) << bits << " bits: the panels as graphics start drew them";
    }
}

}  // namespace
