#include <gtest/gtest.h>

#include <filesystem>

#include "pc/picture/image.h"

namespace {

TEST(Png, WrittenPictureReadsBackPixelForPixel) {
    pc::Image img(37, 11);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.set_pixel(x, y, uint32_t(x * 7) << 16 | uint32_t(y * 20) << 8 | uint32_t(x ^ y));
    auto path = std::filesystem::temp_directory_path() / "gd_png_test.png";
    pc::write_png(path.string(), img);
    pc::Image back = pc::read_png(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 11);
    EXPECT_EQ(back.rgb, img.rgb);
    EXPECT_EQ(back.pixel(36, 10), img.pixel(36, 10));
}

TEST(Png, ErrorsAreReportedNotCrashed) {
    EXPECT_THROW(pc::read_png("/nonexistent/dir/x.png"), std::runtime_error);
    EXPECT_THROW(pc::write_png("/nonexistent/dir/x.png", pc::Image(2, 2)), std::runtime_error);
    EXPECT_THROW(pc::write_png("/tmp/empty.png", pc::Image()), std::runtime_error);
    auto path = std::filesystem::temp_directory_path() / "gd_not_a_png.png";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    EXPECT_THROW(pc::read_png(path.string()), std::runtime_error);
    std::filesystem::remove(path);
}

}  // namespace
