// Screen save areas (API codes 74, 75, 76) on the ARTIST-10 over the US states map: the rectangle a
// descriptor keeps, the fourteen handles, XMS and GWIN-file storage put back pixel for pixel, release.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/driver/acrtc/artist10_session.h"

namespace {

using gdtest::OnArtist10;
using gdtest::Step;

struct Areas : OnArtist10 {
    explicit Areas(uint32_t xms_kb = 0) : OnArtist10(xms_kb) {
        for (const Step& s : gdtest::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs")) run(s);
    }
    uint16_t save(int x1, int y1, int x2, int y2) { return d.call_args(74, {x1, y1, x2, y2}).ax; }
    uint16_t release(int h) { return d.call_args(75, {h}).ax; }
    uint16_t restore(int h) { return d.call_args(76, {h}).ax; }
    std::filesystem::path gwin(int handle) {
        return d.pc().drive_c() / "DAD$$$" / (std::string("GWIN_") + char('A' + handle) + ".$$$");
    }
};

TEST(SaveAreas, TheRectangleIsClampedAndMadeEven) {
    Areas a;
    const uint16_t h = a.save(3, 5, 10, 20);
    ASSERT_EQ(h, 1);
    const gd::SaveAreaDescriptor& s = a.d.data().save_areas.area[0];
    EXPECT_EQ(s.x1, 2);
    EXPECT_EQ(s.y1, 4);
    EXPECT_EQ(s.x2, 10);
    EXPECT_EQ(s.y2, 20);
    EXPECT_EQ(s.width, 9);
    EXPECT_EQ(s.height, 17);
    EXPECT_EQ(s.bytes, 170u);
    EXPECT_EQ(s.kilobytes, 1);
    const uint16_t whole = a.save(-7, -3, 2000, 2000);
    ASSERT_EQ(whole, 2);
    const gd::SaveAreaDescriptor& w = a.d.data().save_areas.area[1];
    EXPECT_EQ(w.x1, 0);
    EXPECT_EQ(w.y1, 0);
    EXPECT_EQ(w.x2, 1023);
    EXPECT_EQ(w.y2, 767);
    EXPECT_EQ(a.save(30, 30, 10, 10), 0xFFFF) << "an empty rectangle";
}

TEST(SaveAreas, FourteenHandlesThenNoneAndAFreedHandleIsTakenAgain) {
    Areas a;
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(a.save(10 * i, 10, 10 * i + 5, 15), i);
    EXPECT_EQ(a.save(0, 0, 4, 4), 0xFFFF) << "the fifteenth";
    EXPECT_EQ(a.release(5), 2 * 75) << "released: AX as the far entry handed it over";
    EXPECT_EQ(a.save(0, 0, 4, 4), 5);
    EXPECT_EQ(a.release(99), 0xFFFE);
    for (int i = 1; i <= 14; ++i) a.release(i);
    EXPECT_EQ(a.release(1), 0xFFFE) << "none saved";
}

TEST(SaveAreas, AFileAreaPutsThePixelsBackAndItsFileGoesWithTheRelease) {
    Areas a;  // no XMS: the swap directory's GWIN files
    const std::vector<uint16_t> before = a.screen();
    const uint16_t h = a.save(100, 100, 401, 301);
    ASSERT_EQ(h, 1);
    EXPECT_TRUE(std::filesystem::exists(a.gwin(h)));
    a.d.call(5);  // the drawing area cleared
    EXPECT_NE(a.screen(), before);
    EXPECT_EQ(a.restore(h), 0);
    for (int y = 100; y <= 302; ++y)
        for (int x = 100; x <= 402; ++x)
            ASSERT_EQ(a.board.shown_index(x, y), before[size_t(y) * 1024 + size_t(x)]) << x << ", " << y;
    a.d.call(5);
    EXPECT_EQ(a.restore(h), 0) << "restored twice";
    EXPECT_EQ(a.board.shown_index(200, 200), before[200 * 1024 + 200]);
    a.release(h);
    EXPECT_FALSE(std::filesystem::exists(a.gwin(h)));
}

TEST(SaveAreas, AnXmsAreaPutsThePixelsBack) {
    Areas a(4096);
    const std::vector<uint16_t> before = a.screen();
    const uint16_t h = a.save(0, 0, 1023, 767);
    ASSERT_EQ(h, 1);
    EXPECT_FALSE(std::filesystem::exists(a.gwin(h))) << "kept in XMS";
    a.d.call(6);
    a.restore(h);
    EXPECT_EQ(a.screen(), before);
    a.release(h);
}

}  // namespace
