#include <gtest/gtest.h>

#include <png.h>

#include <csetjmp>
#include <filesystem>
#include <vector>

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

namespace {

// A PNG written by libpng itself, with the header the test asks for; rows only when `write_rows`.
void write_raw_png(const std::string& path, unsigned width, unsigned height, int interlace, bool write_rows) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        FAIL() << "libpng could not write the test file";
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (write_rows) {
        std::vector<uint8_t> pixels(size_t(width) * height * 3);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 37);
        std::vector<png_bytep> rows(height);
        for (unsigned y = 0; y < height; ++y) rows[y] = pixels.data() + size_t(y) * width * 3;
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

TEST(Png, InterlacedPicturesAreReadWhole) {
    auto path = (std::filesystem::temp_directory_path() / "gd_png_interlaced.png").string();
    write_raw_png(path, 8, 8, PNG_INTERLACE_ADAM7, true);
    pc::Image image = pc::read_png(path);
    std::filesystem::remove(path);
    ASSERT_EQ(image.rgb.size(), 8u * 8u * 3u);
    for (size_t i = 0; i < image.rgb.size(); ++i) ASSERT_EQ(image.rgb[i], uint8_t(i * 37)) << i;
}

TEST(Png, AHugeHeaderIsRefusedBeforeAnythingIsAllocated) {
    auto path = (std::filesystem::temp_directory_path() / "gd_png_huge.png").string();
    write_raw_png(path, 1000000, 1000000, PNG_INTERLACE_NONE, false);
    EXPECT_THROW(pc::read_png(path), std::runtime_error);
    std::filesystem::remove(path);
}

}  // namespace
