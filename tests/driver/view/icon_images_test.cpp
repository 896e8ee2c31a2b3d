// Pictures in the icon bars on the simulated ARTIST-10: escape 58 reads an icon's picture file, named by the
// directory of escape 62 and the icon's file name, into its picture area; the path never outgrows its
// buffer. The pictures are written by the driver's own PCX writer (escape 52).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/driver/view/icon_bars_fixture.h"

namespace {

using gdtest::IconBarsUnderTest;
using gdtest::kLiveFrame;

// A 16 x 16 picture of 16 colours written by the driver's own PCX writer (escape 52) from the screen, the
// rectangle then painted over: pixel (i, j) of the picture is colour (3 i + 5 j) mod 16.
uint16_t picture_colour(int i, int j) { return uint16_t((3 * i + 5 * j) % 16); }
void make_picture(IconBarsUnderTest& b, const std::string& name) {
    const auto area = b.in_area();
    const int ax = area.first, ay = area.second;
    b.paint_pattern(ax, ay, ax + 15, ay + 15, [&](int x, int y) { return picture_colour(x - ax, y - ay); });
    b.save_pcx(name, ax, ay, ax + 15, ay + 15);
    b.paint_rows(ax, ay, ax + 15, ay + 15, 0);
}
bool shows_picture(IconBarsUnderTest& b, int column, int row) {
    const IconBarsUnderTest::Rect r = b.icon_rect(column, row);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (b.at_pixel(r.x1 + i, r.y1 + j) != picture_colour(i, j)) return false;
    return true;
}
bool blank(IconBarsUnderTest& b, int column, int row) {
    const IconBarsUnderTest::Rect r = b.icon_rect(column, row);
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x)
            if (b.at_pixel(x, y) != 15) return false;
    return true;
}

TEST(IconImage, ThePictureIsReadIntoThePictureAreaInScreenPixelsAndTheFramePainted) {
    IconBarsUnderTest b;
    make_picture(b, "C:\\PIC.PCX");
    b.set_directory("C:\\");
    ASSERT_EQ(b.define({1, 1, 0, 0, "PIC.PCX", "PICTURE"}, 2, 10).ax, 0);
    ASSERT_EQ(b.define({1, 1, 0, 0, "PIC.PCX", "PICTURE"}, 3, 2).ax, 0);
    EXPECT_TRUE(blank(b, 2, 10));
    const pc::Regs r = b.at(58, 2, 10);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.dx, 0);
    EXPECT_TRUE(shows_picture(b, 2, 10));
    EXPECT_EQ(b.frame(2, 10), kLiveFrame);
    EXPECT_EQ(b.d.get(119), 0) << "the absolute-rows flag is put back";
    EXPECT_EQ(b.at(58, 3, 2).ax, 0);
    EXPECT_TRUE(shows_picture(b, 3, 2)) << "bar B too";
    EXPECT_EQ(b.at(58, 4, 2).ax, 2) << "no icon there";

    // Cleared, the picture is gone; deleted, it stays.
    EXPECT_EQ(b.at(59, 2, 10).ax, 0);
    EXPECT_TRUE(blank(b, 2, 10));
    EXPECT_EQ(b.at(57, 3, 2).ax, 0);
    EXPECT_TRUE(shows_picture(b, 3, 2));
}

TEST(IconImage, AMissingPictureLeavesTheAreaAsItWasAndEscape58StillAnswersZero) {
    IconBarsUnderTest b;
    b.set_directory("C:\\");
    ASSERT_EQ(b.define({1, 1, 0, 0, "NONE.PCX", "X"}, 1, 10).ax, 0);
    EXPECT_EQ(b.at(58, 1, 10).ax, 0);
    EXPECT_TRUE(blank(b, 1, 10));
    EXPECT_EQ(b.frame(1, 10), kLiveFrame);
}

TEST(IconImage, ThePathIsTheDirectoryAndTheNameRunTogetherAndNeverLongerThan59Characters) {
    IconBarsUnderTest b;
    // C:\ and five folders of eight letters: 48 characters.
    std::string dir = "C:\\";
    std::filesystem::path host = b.d.pc().drive_c();
    for (char c = 'A'; c < 'F'; ++c) {
        dir += std::string(8, c) + "\\";
        host /= std::string(8, c);
    }
    ASSERT_EQ(dir.size(), 48u);
    std::filesystem::create_directories(host);
    make_picture(b, "C:\\PIC.PCX");
    for (const char* name : {"PICTURE.PCX", "PICTURE1.PCX"})
        std::filesystem::copy_file(b.d.pc().drive_c() / "PIC.PCX", host / name);

    b.set_directory(dir);
    ASSERT_EQ(b.define({1, 1, 0, 0, "PICTURE.PCX", "59"}, 1, 10).ax, 0);
    ASSERT_EQ(b.define({1, 1, 0, 0, "PICTURE1.PCX", "60"}, 2, 10).ax, 0);
    ASSERT_EQ(b.define({1, 1, 0, 0, "THIRTEENCHARS", "61"}, 3, 10).ax, 0);
    EXPECT_EQ(b.at(58, 1, 10).ax, 0);
    EXPECT_TRUE(shows_picture(b, 1, 10)) << "59 characters: read";
    EXPECT_EQ(b.at(58, 2, 10).ax, 0);
    EXPECT_TRUE(blank(b, 2, 10)) << "60 characters would not fit with the NUL: nothing is read, no cut name either";
    EXPECT_EQ(b.frame(2, 10), kLiveFrame);
    EXPECT_EQ(b.at(58, 3, 10).ax, 0);
    EXPECT_TRUE(blank(b, 3, 10));

    // A directory text of more than 59 characters is cut there: here that is the whole path.
    b.set_directory(dir + "PICTURE.PCX" + "MORE\\");
    ASSERT_EQ(b.define({1, 1, 0, 0, "", "CUT"}, 4, 10).ax, 0);
    EXPECT_EQ(b.at(58, 4, 10).ax, 0);
    EXPECT_TRUE(shows_picture(b, 4, 10));
}

}  // namespace
