#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// An RGB picture, 8 bits per component, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgb(size_t(w) * size_t(h) * 3, 0) {}
    uint32_t pixel(int x, int y) const {  // 0xRRGGBB
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return (uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
    }
    void set_pixel(int x, int y, uint32_t c) {
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        rgb[i] = uint8_t(c >> 16);
        rgb[i + 1] = uint8_t(c >> 8);
        rgb[i + 2] = uint8_t(c);
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// PNG files through libpng. Both throw std::runtime_error with the reason when the file cannot be made
// or read.
void write_png(const std::string& path, const Image& image);
// Pictures larger than this on either side are refused before anything is allocated.
constexpr unsigned kMaxPngSide = 16384;
Image read_png(const std::string& path);

}  // namespace pc
