#pragma once
#include <cstddef>
#include <cstdint>

#include "driver/acrtc/acrtc_board.h"
#include "driver/acrtc/board_parameter_block.h"
#include "driver/core/driver_data.h"
#include "driver/core/gd.h"

namespace gd {

constexpr uint16_t kArrowWidth = 16, kArrowHeight = 19;

#pragma pack(push, 1)
// A command list as the HD63484 layer sends it: a count byte, then that many words, each stored low byte
// first and sent high byte first.
template <size_t N>
struct CommandList {
    uint8_t count;
    uint16_t words[N];
};

// The fixed command lists. The words the callers fill in are marked; the origin list holds parameters
// 1581 and 1580 themselves.
struct AcrtcLists {
    CommandList<3> origin;             // ORG, 1581 (first word), 1580 (second word)
    CommandList<18> solid_pattern;     // WPTN, 16, 16 x 0xFFFF
    CommandList<3> one_word_pattern;   // WPTN, 1, the pattern word (filled in)
    CommandList<18> glyph_pattern;     // WPTN, 16, 16 pattern rows (filled in)
    CommandList<2> register_write;     // WPR | register, value (both filled in)
    CommandList<2> pattern_pointer_reset;  // WPR 5 := 0
    CommandList<2> pattern_start_reset;    // WPR 6 := 0
    CommandList<2> pattern_end_reset;      // WPR 7 := 0x70F0
    CommandList<2> wide_pattern_end;       // WPR 7 := 0xF0F0
    CommandList<1> drawing_pointer_high_read;  // RPR 0x10
    CommandList<1> drawing_pointer_low_read;   // RPR 0x11
    CommandList<4> rwp;                // WPR 12, first word, WPR 13, second word (filled in)
    CommandList<1> read;               // RD
    CommandList<4> clear;              // CLR, colour word, width in words, height
    CommandList<3> rectangle;          // ARCT | operation byte, x, y
    CommandList<3> filled_rectangle;   // AFRCT | operation byte, x, y
    CommandList<2> circle;             // CRCL | operation byte, radius
    CommandList<2> pattern_block;      // PTN | operation byte, size word
    CommandList<5> copy;               // AGCPY | direction | operation byte, source x, y, width, height
};

// The HD63484 back-end's block of the data segment, right behind the shared data's description.
struct AcrtcData {
    BoardParameterBlock board;
    uint16_t take_over;  // TakeOverFlag, parameter 1571: bit 0 keeps the board as it was found
    uint16_t rwp_home_low;   // parameter 1582: read/write-pointer home, second word
    uint16_t rwp_home_high;  // parameter 1583: first word
    uint16_t word_io;        // 0: the chip's words go as byte pairs, 1: as 16-bit transfers

    // Colours: the last arguments of acrtc_set_colours, whether they still describe the operation byte,
    // the replicated colour words sent to registers 0 and 1, and the operation byte of drawing commands.
    uint16_t cached_mode, cached_colour, cached_background;
    uint16_t colours_cached;  // 0: the next acrtc_set_colours rebuilds whatever its arguments
    uint16_t colour0_word, colour1_word;
    uint16_t area_check;  // OR-ed into the operation byte: 0x40 at load, 0 after each board set-up
    uint8_t operation;    // low byte of every drawing command
    uint8_t operation_pad;

    uint16_t drawing_pointer_low;  // second drawing-pointer word of the last acrtc_point_rwp, for read_pixel
    AcrtcLists lists;
    uint8_t lists_pad;  // the lists are odd-sized: the words behind them stay at even offsets

    // The arrow cursor's save-under: the corner it was saved at, whether it holds pixels, and one byte per
    // pixel, a row of kArrowWidth bytes for each of its rows (13 pixels of each are used).
    int16_t arrow_x, arrow_y;
    uint16_t arrow_saved;
    uint8_t arrow_under[kArrowHeight * kArrowWidth];

    // The board layer's own data (see acrtc_board_data).
    uint8_t board_block[kAcrtcBoardBlock];
};
#pragma pack(pop)
static_assert(kBackEndBlock + sizeof(AcrtcData) <= 0x10000, "the HD63484 drivers' data fits 64 KiB");
static_assert(offsetof(AcrtcData, board) == 0, "the board parameters follow the description directly");
static_assert(offsetof(AcrtcData, board_block) % 2 == 0);

// The HD63484 block of the driver that g entered.
inline AcrtcData& acrtc_data(Gd& g) { return g.backend_data<AcrtcData>(); }

// The board layer's block seen as its own record T.
template <class T>
T& acrtc_board_data(Gd& g) {
    static_assert(sizeof(T) <= kAcrtcBoardBlock, "a board layer's data fits its block");
    return *reinterpret_cast<T*>(acrtc_data(g).board_block);
}

// BoardOptionWord and BitsPerPixel, where the driver's board keeps them (the block is packed: by value).
inline uint16_t acrtc_option_word(Gd& g) {
    return acrtc_data(g).board.option_and_depth[option_word_index(acrtc_board(g.v).option_place)];
}
inline void set_acrtc_option_word(Gd& g, uint16_t value) {
    acrtc_data(g).board.option_and_depth[option_word_index(acrtc_board(g.v).option_place)] = value;
}
inline uint16_t acrtc_bits_per_pixel(Gd& g) {
    return acrtc_data(g).board.option_and_depth[bits_per_pixel_index(acrtc_board(g.v).option_place)];
}
inline void set_acrtc_bits_per_pixel(Gd& g, uint16_t bits) {
    acrtc_data(g).board.option_and_depth[bits_per_pixel_index(acrtc_board(g.v).option_place)] = bits;
}

#define GD_ACRTC_FIELD(member) uint16_t(::gd::kBackEndBlock + offsetof(::gd::AcrtcData, member))

}  // namespace gd
