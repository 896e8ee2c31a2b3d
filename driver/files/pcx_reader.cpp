// The PCX reader: the header checked, the run-length encoded rows decoded into the row buffer at 8 or 4
// bits per pixel (one plane), top row first.
#include <algorithm>
#include <cstring>

#include "driver/files/image_reader.h"

namespace gd {

namespace {
constexpr uint8_t kPcxMaker = 10;
constexpr uint16_t kBitsAt = 3, kX1At = 4, kY1At = 6, kX2At = 8, kY2At = 10, kWidthAt = 12, kHeightAt = 14;
constexpr uint16_t kPlanesAt = 65, kBytesPerLineAt = 66;
constexpr uint8_t kRunMark = 0xC0;

uint16_t header_word(const Gd& g, uint16_t at) { return uint16_t(g.d.image.pcx_header[at] | g.d.image.pcx_header[at + 1] << 8); }
void set_header_word(Gd& g, uint16_t at, uint16_t v) {
    g.d.image.pcx_header[at] = uint8_t(v);
    g.d.image.pcx_header[at + 1] = uint8_t(v >> 8);
}

// The next decoded data byte: a byte with both top bits set counts its low six bits of the value byte
// behind it, any other byte is data itself. A run may reach into the next row.
bool data_byte(Gd& g, uint8_t& out) {
    ImageState& im = g.d.image;
    while (im.run_left == 0) {
        uint8_t b;
        if (!image_read_byte(g, b)) return false;
        if ((b & kRunMark) != kRunMark) {
            out = b;
            return true;
        }
        if (!image_read_byte(g, im.run_value)) return false;
        im.run_left = b & 0x3F;
    }
    --im.run_left;
    out = im.run_value;
    return true;
}

// One row of `bytes` data bytes, each one pixel (8 bits) or two, high nibble first (4 bits). Pixels past
// the row buffer are read and dropped.
bool decode_row(Gd& g, uint32_t bytes, bool nibbles) {
    uint8_t* row = g.d.buffers.row_buffer;
    uint32_t p = 0;
    for (uint32_t i = 0; i < bytes; ++i) {
        uint8_t b;
        if (!data_byte(g, b)) return false;
        if (!nibbles) {
            if (p < kImageRowPixels) row[p] = b;
            ++p;
            continue;
        }
        if (p < kImageRowPixels) row[p] = uint8_t(b >> 4);
        if (p + 1 < kImageRowPixels) row[p + 1] = uint8_t(b & 15);
        p += 2;
    }
    return true;
}
}  // namespace

uint16_t pcx_width(const Gd& g) { return header_word(g, kWidthAt); }
uint16_t pcx_height(const Gd& g) { return header_word(g, kHeightAt); }

bool pcx_read_header(Gd& g) {
    ImageState& im = g.d.image;
    im.status = kImageNotRead;
    if (!image_read_bytes(g, GD_FIELD(image.pcx_header), kPcxHeaderBytes)) return false;
    im.status = kImagePcxRefused;
    const uint8_t bits = im.pcx_header[kBitsAt];
    if (im.pcx_header[0] != kPcxMaker || (bits != 8 && bits != 4)) return false;
    if (im.pcx_header[kPlanesAt] > 1) {
        im.status = kImageNotRead;  // planes are not read
        return false;
    }
    const int32_t w = int32_t(int16_t(header_word(g, kX2At))) - int16_t(header_word(g, kX1At)) + 1;
    const int32_t h = int32_t(int16_t(header_word(g, kY2At))) - int16_t(header_word(g, kY1At)) + 1;
    if (w <= 0 || w > kImageRowPixels || h <= 0 || h > 0x7FFF) return false;
    set_header_word(g, kWidthAt, uint16_t(w));
    set_header_word(g, kHeightAt, uint16_t(h));
    return true;
}

bool pcx_decode_rows(Gd& g) {
    ImageState& im = g.d.image;
    const uint16_t w = pcx_width(g), h = pcx_height(g), per_line = header_word(g, kBytesPerLineAt);
    const bool nibbles = im.pcx_header[kBitsAt] == 4;
    // 4-bit rows: the driver's own files give one byte per pixel in bytes per line, and take half of it;
    // standard files give the bytes of the packed row.
    if (nibbles && im.pcx_header[kPlanesAt] != 1) return true;
    const uint32_t bytes = nibbles ? (per_line >= w ? per_line / 2u : per_line) : std::max(w, per_line);
    im.run_left = 0;
    im.row_index = 0;
    for (uint16_t row = 0; row < h && im.rows_left != 0; ++row) {
        std::memset(g.d.buffers.row_buffer, 0, kImageRowPixels);  // a logo box wider than its picture shows 0
        if (!decode_row(g, bytes, nibbles)) return false;
        if (image_put_row(g)) ++im.y;
        ++im.row_index;
    }
    return true;
}

}  // namespace gd
