// The HD63484 drivers' arrow cursor, the bitmap cursor of cursor type 8 that API code 22 shows through the
// cursor hook words and API code 23 removes: the arrow's shape, and every pixel under it put back wherever
// it was shown, the screen's edges and corners included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/core/routine_calls.h"
#include "tests/driver/acrtc/text_screen.h"

namespace {

using gdtest::TextScreen;

// The screen's corners and edges covered with many colours (block text at absolute positions), so that
// a pixel put back wrong shows.
void paint(TextScreen& s) {
    const int spots[][2] = {{0, 0}, {960, 0}, {0, 740}, {960, 740}, {480, 360}, {0, 360}, {960, 360}, {480, 0}};
    int colour = 1;
    for (const auto& p : spots)
        for (int row = 0; row < 2; ++row, ++colour)
            s.block(35, "M#q%W@", p[0], p[1] + 14 * row, colour % 16, (colour * 7 + 3) % 16);
}

// The cursor as Quarn places it: type 8 (the bitmap cursor), in an unscaled window, so that a position of
// API code 22 is window pixels and any screen point can be reached from the window's origin.
struct Cursor {
    TextScreen& s;
    explicit Cursor(TextScreen& screen) : s(screen) {
        s.d.set(234, 1);
        s.d.set(223, 8);
    }
    void show_at(int x, int y) { s.call(22, {x - s.ox, y - s.oy}); }
    void remove() { s.call(23, {}); }
};

// The arrow's pixels at its corner (x, y): body 7, outline 0, -1 where it leaves the pixel.
int arrow_pixel(int col, int row) {
    static const uint16_t body[19] = {0x0000, 0x0002, 0x0006, 0x000E, 0x001E, 0x003E, 0x007E, 0x00FE, 0x01FE, 0x03FE,
                                      0x07FE, 0x007E, 0x00C6, 0x00C0, 0x0180, 0x0180, 0x0300, 0x0300, 0x0000};
    static const uint16_t outline[19] = {0x0003, 0x0005, 0x0009, 0x0011, 0x0021, 0x0041, 0x0081,
                                         0x0101, 0x0201, 0x0401, 0x0801, 0x0F81, 0x0139, 0x012F,
                                         0x0260, 0x0240, 0x04C0, 0x0480, 0x0780};
    if ((outline[row] >> col) & 1) return 0;
    if ((body[row] >> col) & 1) return 7;
    return -1;
}

TEST(ArrowCursor, DrawsTheArrowOverThePixelsAndChangesNothingElse) {
    TextScreen s;
    paint(s);
    const std::vector<uint16_t> before = s.screen();
    Cursor c(s);
    c.show_at(480, 360);
    const std::vector<uint16_t> shown = s.screen();
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const int col = x - 480, row = y - 360;
            const bool inside = col >= 0 && col < 16 && row >= 0 && row < 19;
            const int want = inside && arrow_pixel(col, row) >= 0 ? arrow_pixel(col, row) : before[y * 1024 + x];
            ASSERT_EQ(shown[y * 1024 + x], want) << "(" << x << ", " << y << ")";
        }
    c.remove();
    EXPECT_EQ(s.screen(), before);
}

TEST(ArrowCursor, MovedAroundTheScreenAndOverItsEdgesItPutsBackEveryPixel) {
    TextScreen s;
    paint(s);
    const std::vector<uint16_t> before = s.screen();
    Cursor c(s);
    const int path[][2] = {{480, 360}, {481, 360}, {481, 361}, {0, 0},     {-5, -7},    {-12, 100},
                           {-40, 300}, {1011, 0}, {1015, 760}, {1023, 767}, {1030, 767}, {0, 767},
                           {500, 750}, {960, 365}, {963, 367}, {-3, 740}, {480, -18},   {480, -30},
                           {0, 0},     {1020, 764}};
    c.show_at(path[0][0], path[0][1]);
    for (size_t i = 1; i < std::size(path); ++i) {
        // Quarn moves the cursor: the arrow comes off where it was saved, then goes on at the new place.
        c.remove();
        EXPECT_EQ(s.screen(), before) << "after removing the arrow at (" << path[i - 1][0] << ", " << path[i - 1][1] << ")";
        c.show_at(path[i][0], path[i][1]);
    }
    c.remove();
    EXPECT_EQ(s.screen(), before);
}

TEST(ArrowCursor, AMoveWithoutARemovalPutsBackWhereTheArrowWasAndDrawsItAtTheNewPlace) {
    TextScreen s;
    paint(s);
    const std::vector<uint16_t> before = s.screen();
    Cursor c(s);
    c.show_at(2, 3);
    c.show_at(700, 500);  // API code 22 at another place: off at the old one first
    c.show_at(700, 500);  // the same place again: nothing happens
    c.remove();
    EXPECT_EQ(s.screen(), before);
}

TEST(ArrowCursor, ARemoveWithNothingShownChangesNothing) {
    TextScreen s;
    paint(s);
    Cursor c(s);
    c.show_at(100, 100);
    c.remove();
    const std::vector<uint16_t> before = s.screen();
    c.remove();
    EXPECT_EQ(s.screen(), before);
}

TEST(ArrowCursor, AtTheTopLeftCornerOnlyThePixelsOnTheScreenAreDrawn) {
    TextScreen s;
    const std::vector<uint16_t> before = s.screen();
    Cursor c(s);
    c.show_at(-2, -3);
    const std::vector<uint16_t> shown = s.screen();
    for (int row = 3; row < 19; ++row)
        for (int col = 2; col < 16; ++col) {
            const int want = arrow_pixel(col, row) >= 0 ? arrow_pixel(col, row) : before[(row - 3) * 1024 + (col - 2)];
            ASSERT_EQ(shown[(row - 3) * 1024 + (col - 2)], want) << col << ", " << row;
        }
    for (int y = 17; y < 768; ++y) ASSERT_EQ(shown[y * 1024 + 1023], before[y * 1024 + 1023]) << "nothing wrapped, row " << y;
}

}  // namespace
