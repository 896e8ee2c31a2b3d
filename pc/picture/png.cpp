#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "pc/picture/image.h"

namespace pc {

namespace {
struct FileCloser {
    void operator()(FILE* f) const { if (f) std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

[[noreturn]] void png_fail(png_structp, png_const_charp msg) { throw std::runtime_error(std::string("PNG: ") + msg); }
void png_warn(png_structp, png_const_charp) {}
}  // namespace

void write_png(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() != size_t(image.width) * size_t(image.height) * 3)
        throw std::runtime_error("PNG: the picture has no pixels");
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) throw std::runtime_error("cannot create " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("PNG: out of memory");
    }
    try {
        png_init_io(png, f.get());
        png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < image.height; ++y)
            png_write_row(png, image.rgb.data() + size_t(y) * size_t(image.width) * 3);
        png_write_end(png, nullptr);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
}

Image read_png(const std::string& path) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) throw std::runtime_error("cannot open " + path);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw std::runtime_error("PNG: out of memory");
    }
    Image image;
    try {
        png_init_io(png, f.get());
        png_read_info(png, info);
        // Pictures here are screens: anything larger is no picture of ours, and is not allocated.
        if (png_get_image_width(png, info) > kMaxPngSide || png_get_image_height(png, info) > kMaxPngSide)
            throw std::runtime_error("PNG: " + path + " is larger than " + std::to_string(kMaxPngSide) + " pixels a side");
        png_set_interlace_handling(png);  // interlaced files are read pass by pass into whole rows
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_strip_alpha(png);
        png_set_gray_to_rgb(png);
        png_read_update_info(png, info);
        image = Image(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
        if (png_get_rowbytes(png, info) != size_t(image.width) * 3) throw std::runtime_error("PNG: unexpected row layout");
        std::vector<png_bytep> rows(size_t(image.height));
        for (int y = 0; y < image.height; ++y) rows[size_t(y)] = image.rgb.data() + size_t(y) * size_t(image.width) * 3;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

}  // namespace pc
