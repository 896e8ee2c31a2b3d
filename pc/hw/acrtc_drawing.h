#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/hw/acrtc_control_registers.h"
#include "pc/hw/acrtc_figures.h"
#include "pc/hw/acrtc_pattern.h"
#include "pc/hw/video_memory.h"

namespace pc {

// The low byte of a drawing command: bits 2-0 the logic (0 replace, 1 OR, 3 exclusive OR), bits 4-3 the
// colour mode (00: pattern bit 1 draws colour 1, 0 draws colour 0; 01: 1 draws colour 1, 0 leaves the
// pixel), bits 7-5 the area check (000 none, 010 nothing is drawn outside the area registers).
struct AcrtcOperation {
    enum class Logic : uint8_t { Replace = 0, Or = 1, Xor = 3 };
    Logic logic = Logic::Replace;
    bool zero_leaves_pixel = false;
    bool clip_to_area = false;

    // `command` names the command in the message when the byte asks for something the model does not do;
    // commands that copy pixels instead of drawing a pattern ignore the colour mode.
    // Inline: every drawing command decodes its byte.
    static AcrtcOperation decode(uint8_t byte, const char* command, bool uses_colour_mode = true) {
        // What the model does, as bits: logic 0, 1 or 3 (bit 2 clear, bits 1-0 not 2), colour mode 00 or 01
        // (bit 4 clear), area check 000 or 010 (bits 7 and 5 clear).
        const uint8_t must_be_clear = uses_colour_mode ? 0xB4 : 0xA4;
        if ((byte & must_be_clear) || (byte & 3) == 2) [[unlikely]]
            refuse(byte, command, uses_colour_mode);
        return {Logic(byte & 3), (byte & 0x18) == 0x08, bool(byte & 0x40)};
    }

private:
    // Names the first part of the byte the model does not do.
    [[noreturn]] static void refuse(uint8_t byte, const char* command, bool uses_colour_mode);
};

// A frame-memory pointer in the form of registers 12/13 (read/write pointer) and 0x10/0x11 (drawing
// pointer): high word bits 15-14 the screen number and bits 7-0 address bits 19-12; low word bits 15-4
// address bits 11-0 and bits 3-0 the bit offset of the pixel in its word.
struct AcrtcMemoryPointer {
    uint8_t screen = 0;
    uint32_t address = 0;
    uint8_t bit = 0;

    static AcrtcMemoryPointer from_words(uint16_t high, uint16_t low);
    uint16_t high_word() const { return uint16_t((screen << 14) | ((address >> 12) & 0xFF)); }
    uint16_t low_word() const { return uint16_t(((address & 0xFFF) << 4) | (bit & 15)); }
};

// The drawing processor: the drawing-parameter registers and what each command does to frame memory.
// Points are chip coordinates (y upward) relative to the origin; a point's word is origin + x / pixels per
// word - y * memory width of the origin's screen, wrapping at 20 bits, and pixel 0 of a word sits in its low
// bits.
//
// Each command returns the work it gave the chip, which sets how long the chip is busy with it: the pixels
// a drawing command walks (also those the area check keeps from being drawn), the words CLR, RD and WT move.
class AcrtcDrawing {
public:
    AcrtcDrawing(VideoMemory& memory, const AcrtcControlRegisters& control);

    void write_parameter(uint8_t reg, uint16_t value);
    uint16_t read_parameter(uint8_t reg) const;
    void write_pattern(uint8_t first_row, std::span<const uint16_t> rows);

    void set_origin(uint16_t high, uint16_t low);
    void move(int16_t x, int16_t y);
    uint64_t line(uint8_t op, int16_t x, int16_t y);
    uint64_t rectangle(uint8_t op, int16_t x, int16_t y);
    uint64_t filled_rectangle(uint8_t op, int16_t x, int16_t y);
    uint64_t circle(uint8_t op, bool clockwise, uint16_t radius);
    uint64_t dot(uint8_t op);
    uint64_t pattern_block(uint8_t op, uint16_t size);
    uint64_t copy(uint8_t op, uint8_t direction, int16_t xs, int16_t ys, int16_t dx, int16_t dy);
    uint64_t clear(uint16_t data, int16_t ax, int16_t ay);
    uint16_t read_word();
    void write_word(uint16_t value);

    uint16_t pixel(ChipPoint p) const;
    ChipPoint current_point() const { return cp_; }
    const AcrtcPattern& pattern() const { return pattern_; }
    // The registers as at power-up: colours, pattern, area, pointers and origin all 0.
    void reset();
    // The drawing registers, for a machine snapshot.
    struct Registers {
        uint16_t colour0, colour1;
        AcrtcPattern pattern;
        int16_t area[4];
        AcrtcMemoryPointer rwp, origin;
        ChipPoint cp;
    };
    Registers registers() const;
    void set_registers(const Registers& r);

private:
    class Plotter;
    // Where the origin's screen lies in frame memory at the depth CCR selects: what every figure needs to
    // find a point's word and bits. Small: every drawing command copies it into its plotter.
    struct Geometry {
        uint8_t bpp_shift = 0, ppw_shift = 4;
        uint16_t pixel_mask = 1;
        int32_t bpp = 1, ppw = 16;
        int32_t width = 0;                  // words from one row to the next (at most 4095)
        int32_t shift_step[3] = {0, 0, 0};  // by dx + 1
        int32_t row_step[3] = {0, 0, 0};    // by dy + 1
        uint32_t origin = 0;
        int32_t origin_pixel = 0;
        uint32_t memory_mask = 0;
    };
    // The geometry is kept from command to command and made again only when the depth, the origin or the
    // screen's memory width has changed, instead of for every command.
    struct KeptGeometry {
        bool made = false;  // cleared when the origin changes
        uint8_t depth_code = 0;  // the depth code and memory width it was made for
        uint16_t width_register = 0;
        Geometry geometry;
    };
    const Geometry& geometry() const {
        const KeptGeometry& k = geometry_;
        if (!k.made || k.depth_code != control_.depth_code() || k.width_register != control_.memory_width(origin_.screen))
            [[unlikely]]
            make_geometry();
        return k.geometry;
    }
    void make_geometry() const;
    [[noreturn]] void refuse_depth_code() const;

    VideoMemory& mem_;
    const AcrtcControlRegisters& control_;
    uint16_t colour0_ = 0;
    uint16_t colour1_ = 0;
    AcrtcPattern pattern_;
    std::array<int16_t, 4> area_{};  // x min, y min, x max, y max
    AcrtcMemoryPointer rwp_;
    AcrtcMemoryPointer origin_;
    ChipPoint cp_;
    CirclePath circle_path_;
    mutable KeptGeometry geometry_;
};

}  // namespace pc
