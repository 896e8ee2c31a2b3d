#pragma once
#include <cstddef>
#include <cstdint>

#include "boards/reg8514/patch_area.h"
#include "driver/core/driver_data.h"
#include "driver/core/gd.h"

namespace gd {

constexpr uint16_t kDacSaveBytes = 256 * 3;
constexpr uint16_t kBigFontRecordMax = 40;

#pragma pack(push, 1)
// The 8514/A back-end's block of the data segment, right behind the shared data.
struct Reg8514Data {
    // The timing patch area first: at a fixed place in the driver's data and so in its program file.
    reg8514::PatchArea patch;
    uint16_t accepted_timing;  // the slot the last graphics start accepted (data offset), 0 = none

    uint8_t dac_save[kDacSaveBytes];  // DacSaveBuffer: the board's palette while the VGA picture is shown

    // The last arguments of reg8514_set_colours, used again by the pixel-row writers and the glyphs.
    uint16_t kept_mode, kept_colour, kept_background;
    uint16_t pattern;  // the current line pattern (0xFFFF solid)
    uint16_t major, minor, minor2;  // line set-up words
    int16_t copy_width, copy_height;
    int16_t outline[4];  // the rectangle outline's corners x1, y1, x2, y2
    int16_t cur_x, cur_y;  // the current point of the outline

    // The software circle.
    int16_t circle_cx, circle_cy;
    uint16_t circle_pattern;
    int16_t circle_points[16];  // the eight symmetric points of the current step
    int16_t row_lower, row_upper, row_middle;  // rows last drawn by the filled circle's spans

    // The text font's own cell (TextFont's size), kept apart from FontHeader, which holds the big font's
    // cell while that is loaded.
    uint16_t text_width, text_height;
    // The big font in off-screen memory.
    int16_t upload_x, upload_y;
    uint16_t rows_left, glyphs_left, upload_bytes, per_column;
    uint16_t font_handle, record_size;
    uint16_t big_width, big_height;
    uint16_t big_font_loaded;  // non-zero: the off-screen font is there
    uint8_t record[kBigFontRecordMax];
    char big_font_path[66 + 13];
    uint8_t path_pad;
};
#pragma pack(pop)
static_assert(offsetof(Reg8514Data, patch) == 0 && sizeof(reg8514::PatchArea) == 380);
static_assert(offsetof(Reg8514Data, dac_save) % 2 == 0 && offsetof(Reg8514Data, kept_mode) % 2 == 0);
static_assert(offsetof(Reg8514Data, record) % 2 == 0 && sizeof(Reg8514Data) % 2 == 0);

inline Reg8514Data& reg8514_data(Gd& g) { return g.backend_data<Reg8514Data>(); }

// Offsets in the data segment of fields of the block.
#define GD_R8514_FIELD(member) uint16_t(::gd::kBackEndBlock + offsetof(::gd::Reg8514Data, member))

// The data offset of patch slot i.
inline uint16_t patch_slot_address(size_t i) {
    return uint16_t(GD_R8514_FIELD(patch) + reg8514::patch_slot_offset(i));
}

}  // namespace gd
