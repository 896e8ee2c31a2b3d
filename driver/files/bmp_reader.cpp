// The BMP and ICO readers: uncompressed 4- and 8-bit device-independent bitmaps, lowest row first, 4-bit
// pixels mapped onto the default palette's colours.
#include <cstring>

#include "driver/files/image_reader.h"

namespace gd {

namespace {
// The 16-colour order of those files onto the driver's default palette.
constexpr uint8_t kColourMap[16] = {0, 9, 10, 11, 12, 13, 14, 8, 15, 1, 2, 3, 4, 5, 6, 7};

constexpr uint16_t kInfoWidthAt = 4, kInfoHeightAt = 8, kInfoBitsAt = 14, kInfoCompressionAt = 16;
constexpr uint16_t kBmpDataOffsetAt = 10;
constexpr uint16_t kIcoCountAt = 4, kIcoEntry = 6;
constexpr uint16_t kEntryWidthAt = kIcoEntry, kEntryHeightAt = kIcoEntry + 1, kEntryColoursAt = kIcoEntry + 2;
constexpr uint16_t kEntryOffsetAt = kIcoEntry + 12;

uint32_t le32(const uint8_t* p) { return uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The 40 bytes of a BITMAPINFOHEADER: its size first, which must be 40 or more (a longer one is read no
// further: the rows are sought afterwards). Returns the size, 0 when it is refused or the file ends.
uint32_t read_info_header(Gd& g) {
    const uint16_t at = GD_FIELD(image.info_header);
    if (!image_read_bytes(g, at, 4)) return 0;
    const uint32_t size = le32(g.d.image.info_header);
    if (size < kBmpInfoHeaderBytes) return 0;
    if (!image_read_bytes(g, uint16_t(at + 4), kBmpInfoHeaderBytes - 4)) return 0;
    return size;
}

uint16_t info_bits(const Gd& g) { return le16(g.d.image.info_header + kInfoBitsAt); }

// H rows of W pixels, the lowest first, each ((W x bits + 31) / 32) x 4 bytes of the file.
bool bmp_read_rows(Gd& g, uint16_t w, uint16_t h, uint16_t bits) {
    ImageState& im = g.d.image;
    std::memcpy(im.colour_map, kColourMap, sizeof kColourMap);
    const uint32_t row_bytes = (uint32_t(w) * bits + 31) / 32 * 4;
    const bool nibbles = bits != 8;
    uint8_t* row = g.d.buffers.row_buffer;
    im.y = int16_t(im.y + im.rows_left - 1);
    for (uint16_t r = 0; r < h && im.rows_left != 0; ++r) {
        for (uint32_t i = 0; i < row_bytes; ++i) {
            uint8_t b;
            if (!image_read_byte(g, b)) return false;
            const uint32_t p = nibbles ? 2 * i : i;
            if (!nibbles) {
                if (p < w) row[p] = b;
                continue;
            }
            if (p < w) row[p] = im.colour_map[b >> 4];
            if (p + 1 < w) row[p + 1] = im.colour_map[b & 15];
        }
        if (image_put_row(g)) --im.y;
        ++im.row_index;
    }
    return true;
}

// A picture's size accepted for the row buffer: 1..2048 pixels wide, 1..32767 rows.
bool size_fits(int64_t w, int64_t h) { return w > 0 && w <= kImageRowPixels && h > 0 && h <= 0x7FFF; }
}  // namespace

void bmp_branch(Gd& g, int16_t w, int16_t h) {
    ImageState& im = g.d.image;
    im.status = kImageNotRead;
    if (!image_read_bytes(g, GD_FIELD(image.bmp_file_header), kBmpFileHeaderBytes)) return;
    if (read_info_header(g) == 0) return;
    const uint16_t bits = info_bits(g);
    if ((bits != 8 && bits != 4) || le32(im.info_header + kInfoCompressionAt) != 0) return;
    const int32_t iw = int32_t(le32(im.info_header + kInfoWidthAt)), ih = int32_t(le32(im.info_header + kInfoHeightAt));
    if (!size_fits(iw, ih)) return;
    image_fit(g, uint16_t(iw), uint16_t(ih), w, h);
    if (!image_seek(g, le32(im.bmp_file_header + kBmpDataOffsetAt))) return;
    if (bmp_read_rows(g, uint16_t(iw), uint16_t(ih), bits)) im.status = kImageRead;
}

void ico_branch(Gd& g, int16_t w, int16_t h) {
    ImageState& im = g.d.image;
    im.status = kImageNotRead;
    if (!image_read_bytes(g, GD_FIELD(image.ico_directory), kIcoDirectoryBytes)) return;
    if (le16(im.ico_directory + kIcoCountAt) != 1) return;
    const uint32_t offset = le32(im.ico_directory + kEntryOffsetAt);
    if (!image_seek(g, offset)) return;
    const uint32_t info_size = read_info_header(g);
    if (info_size == 0) return;
    const uint16_t bits = info_bits(g);
    if (bits != 8 && bits != 4) return;
    const uint16_t iw = im.ico_directory[kEntryWidthAt], ih = im.ico_directory[kEntryHeightAt];
    if (!size_fits(iw, ih)) return;
    image_fit(g, iw, ih, w, h);
    // The colour table between the header and the rows: the entry's count, all 2^bits when it says 0.
    const uint32_t colours = im.ico_directory[kEntryColoursAt] != 0 ? im.ico_directory[kEntryColoursAt] : 1u << bits;
    if (!image_seek(g, offset + info_size + 4 * colours)) return;
    if (bmp_read_rows(g, iw, ih, bits)) im.status = kImageRead;
}

}  // namespace gd
