#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "driver/acrtc/acrtc_image.h"
#include "driver/acrtc/board_parameter_block.h"
#include "driver/core/gd.h"
#include "driver/core/variant.h"
#include "pc/core/far_ptr.h"

namespace gd {

// How the board puts the HD63484 on the bus: every word as a byte pair through an 8-bit data port, or as
// one 16-bit transfer (the word-I/O command layer).
enum class AcrtcBusWidth : uint8_t { byte_pairs, words };
// What acrtc_wait_idle waits for: write FIFO empty or command end (status AND 0x21), or, on the boards whose
// layer waits for the empty FIFO alone, status bit 0x01.
enum class AcrtcIdleWait : uint8_t { empty_or_end, fifo_empty };

// What a board layer does under the back-end's operations: the set-up that ends the board initialisation of
// API code 2, and the palette codes (API codes 32 and 33, also reached through the back-end's table).
struct AcrtcBoardOps {
    uint16_t (*board_setup)(Gd&);  // AX = 0 ready
    // BX = index (BL where the board takes a byte); CL, CH, DL = red, green, blue 0..255.
    void (*set_palette_entry)(Gd&, uint16_t index, uint8_t red, uint8_t green, uint8_t blue);
    // BX = index; red, green, blue 0..255 to ES:SI.
    void (*get_palette_entry)(Gd&, uint16_t index, pc::FarPtr rgb);
};

// Bytes of the data segment a board layer keeps for itself, behind the HD63484 block (its control-port
// words, RAMDAC ports, palette copies).
constexpr uint16_t kAcrtcBoardBlock = 1024;

// A board under the HD63484 back-end: its board layer's routines and the board data of the driver. Boards
// that differ only in data are rows of this.
struct AcrtcBoardLayer : BoardLayer {
    AcrtcBusWidth bus;
    AcrtcIdleWait idle;
    uint16_t bits_per_pixel;      // 4 or 8 at load
    uint16_t option_word;         // BoardOptionWord, parameter 1570
    std::array<uint16_t, 5> ports;  // BoardPorts, parameters 1500-1504
    AcrtcImage register_image;      // AcrtcRegisterImage, parameters 1505-1569
    std::array<uint16_t, 10> line_styles = kAcrtcLineStyles;      // LineStyleTable
    std::array<uint16_t, 4> drawing_start = kAcrtcDrawingStart;  // parameters 1580-1583
    uint16_t preinit_hook;        // board_preinit_hook: a board hook run by the register loader before any
                                  // register is written; AX = 0 continue (0: none, continue)
    const AcrtcBoardOps* ops;
    // The board layer's own block as the driver's file holds it (nullptr: all zero).
    void (*initial_board_data)(std::span<uint8_t> block);
    // Where BoardOptionWord stands in the block (a board that moves it also names its place for parameter
    // 1570 in its `params`).
    OptionWordPlace option_place = OptionWordPlace::before_bits_per_pixel;
};

// The HD63484 back-end shared by the sixteen graphics-processor drivers.
extern const BackEnd kAcrtcBackEnd;

[[noreturn]] void no_acrtc_board(const DriverVariant& v);
// The board layer of a variant of the HD63484 back-end; a variant whose board is no HD63484 board is a
// fault of the build. Inline: every wait on the chip asks for it.
inline const AcrtcBoardLayer& acrtc_board(const DriverVariant& v) {
    if (!v.board || v.board->backend != &kAcrtcBackEnd) [[unlikely]]
        no_acrtc_board(v);
    return static_cast<const AcrtcBoardLayer&>(*v.board);
}

// A driver row of the HD63484 back-end: its board can only be one of this back-end's boards.
constexpr DriverVariant acrtc_driver(DriverVariant row, const AcrtcBoardLayer& board) {
    row.backend = &kAcrtcBackEnd;
    row.board = &board;
    return row;
}

}  // namespace gd
