#pragma once
#include <cstdint>

namespace gd {

constexpr uint16_t kMarkerSymbols = 10;
constexpr uint16_t kMarkerCell = 8;  // a marker symbol is 8 x 8 pixels, one byte per row
constexpr uint16_t kMarkerFontBytes = kMarkerSymbols * kMarkerCell;

#pragma pack(push, 1)
// What the back-end's scaled-glyph operation draws: the glyph table (an offset in the data segment), the
// glyph's width and height (one byte per row up to width 8, one word above), its code and its scale (low
// four bits, 1..15).
struct GlyphDescriptor {
    uint16_t table;
    uint16_t width;
    uint16_t height;
    uint16_t code;
    uint16_t scale;
};

// The block copy of API codes 40 and 41: the source rectangle (absolute, corners as given), its width and
// height (x2 - x1, y2 - y1), whether a source is stored, the destination corner (absolute) and the scan
// direction 0..3 chosen for the last copy.
struct CopyRecord {
    int16_t x1, y1, x2, y2;
    int16_t width, height;
    uint16_t source_valid;  // 0: no source; 0xFFFF: one is stored
    int16_t dest_x, dest_y;
    uint16_t direction;
};
#pragma pack(pop)
static_assert(sizeof(GlyphDescriptor) == 10);
static_assert(sizeof(CopyRecord) == 20);

}  // namespace gd
