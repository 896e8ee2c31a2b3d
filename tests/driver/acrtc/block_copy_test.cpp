// The block copy (API codes 40 and 41) on the simulated ARTIST-10: a source inside the window copied to a
// destination corner with the chip's AGCPY, scanning away from the destination so that copies overlapping
// their source by one pixel in any direction come out clean.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/driver/acrtc/text_screen.h"

namespace {

using gdtest::TextScreen;

constexpr int kX1 = 100, kY1 = 100, kX2 = 139, kY2 = 129;  // the source, window pixels

// A source area of many colours: block text in three colour pairs.
void paint_source(TextScreen& s) {
    s.block(34, "A#q%W", kX1, kY1, 9, 2);
    s.block(34, "Zx@&M", kX1, kY1 + 14, 12, 5);
    s.block(34, "W$ik}", kX1, kY1 + 28, 3, 14);
}

struct Shift {
    const char* what;
    int dx, dy;
    uint16_t direction;  // the scan direction the copy takes
};
const Shift kShifts[] = {
    {"one pixel right", 1, 0, 3},  {"one pixel left", -1, 0, 1},   {"one pixel down", 0, 1, 0},
    {"one pixel up", 0, -1, 1},    {"right and down", 1, 1, 2},    {"left and up", -1, -1, 1},
    {"onto itself", 0, 0, 1},      {"far away", 300, 200, 2},
};

TEST(BlockCopy, OverlappingByOnePixelInEveryDirectionCopiesTheSourceWhole) {
    for (const Shift& c : kShifts) {
        TextScreen s;
        s.d.set(234, 1);  // an unscaled window: the corners are window pixels
        paint_source(s);
        const std::vector<uint16_t> source = s.grab(kX1, kY1, kX2, kY2);
        std::vector<uint16_t> want = s.screen();
        for (int y = kY1; y <= kY2; ++y)
            for (int x = kX1; x <= kX2; ++x)
                want[size_t(s.oy + y + c.dy) * 1024 + size_t(s.ox + x + c.dx)] =
                    source[size_t(y - kY1) * (kX2 - kX1 + 1) + size_t(x - kX1)];
        s.call(40, {kX2, kY2, kX1, kY1});  // the corners in any order
        s.call(41, {kX1 + c.dx, kY1 + c.dy});
        EXPECT_EQ(s.screen(), want) << c.what;
        EXPECT_EQ(s.d.data().copy.direction, c.direction) << c.what;
    }
}

TEST(BlockCopy, LeavesReplaceModeAndTheColourMaskAndMayBeRepeated) {
    TextScreen s;
    s.d.set(234, 1);
    s.d.set(221, 3);
    s.d.set(222, 2);
    paint_source(s);
    const std::vector<uint16_t> source = s.grab(kX1, kY1, kX2, kY2);
    s.call(40, {kX1, kY1, kX2, kY2});
    s.call(41, {400, 300});
    EXPECT_EQ(s.d.get(221), 4);
    EXPECT_EQ(s.d.get(222), s.d.get(215));
    s.call(41, {500, 50});
    EXPECT_EQ(s.grab(400, 300, 400 + kX2 - kX1, 300 + kY2 - kY1), source);
    EXPECT_EQ(s.grab(500, 50, 500 + kX2 - kX1, 50 + kY2 - kY1), source);
}

TEST(BlockCopy, InAScaledWindowTheCornersAreListCoordinates) {
    TextScreen s;
    paint_source(s);
    const std::vector<uint16_t> source = s.grab(kX1, kY1, kX2, kY2);
    s.call(40, {kX1 * 32, kY1 * 32, kX2 * 32, kY2 * 32});
    s.call(41, {(kX1 + 1) * 32, kY1 * 32});
    EXPECT_EQ(s.grab(kX1 + 1, kY1, kX2 + 1, kY2), source);
}

TEST(BlockCopy, ASourceCornerOutsideTheWindowMakesTheNextCopyDoNothing) {
    TextScreen s;
    s.d.set(234, 1);
    paint_source(s);
    s.call(40, {kX1, kY1, kX2, kY2});
    s.call(40, {kX1, kY1, s.x2 + 1, kY2});
    const std::vector<uint16_t> before = s.screen();
    s.call(41, {300, 300});
    EXPECT_EQ(s.screen(), before);
}

TEST(BlockCopy, ADestinationLeavingTheWindowGetsOnlyItsOutline) {
    TextScreen s;
    s.d.set(234, 1);
    s.d.set(222, 6);
    paint_source(s);
    s.call(40, {kX1, kY1, kX2, kY2});
    const uint16_t mode = s.d.get(221);
    const int dx = s.x2 - 10;
    s.call(41, {dx, 300});
    EXPECT_EQ(s.at(dx, 310), 6) << "the outline's left edge, in the current colour";
    EXPECT_EQ(s.at(dx + 5, 300), 6) << "its top edge, clipped at the window";
    EXPECT_EQ(s.at(dx + 5, 310), 0) << "nothing copied inside";
    EXPECT_EQ(s.d.get(221), mode) << "write mode as it was";
}

}  // namespace
