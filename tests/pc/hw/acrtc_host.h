#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "pc/core/machine.h"
#include "pc/hw/acrtc_board.h"

namespace hwtest {

inline uint16_t u16(int v) { return uint16_t(v); }

// An ARTIST-10 in the machine, as the board table describes it.
inline pc::AcrtcBoard& attach_artist10(pc::Machine& m, const pc::AcrtcBoardOptions& options = {}) {
    return pc::attach_acrtc_board(m, *pc::find_acrtc_board_row("artist10"), options);
}

// Where a host finds the chip: its four ports, and whether it moves whole words.
struct AcrtcHostPorts {
    uint16_t address, status, data_read, data_write;
    bool words;

    static AcrtcHostPorts byte_pairs(uint16_t base) {
        return {base, base, uint16_t(base + 1), uint16_t(base + 1), false};
    }
    // As a board's row puts them, at its port base.
    static AcrtcHostPorts of(const pc::AcrtcBoard& board, bool words) {
        auto at = [&](int16_t o) { return uint16_t(board.port_base() + o); };
        const pc::AcrtcPortOffsets& p = board.row().chip_ports;
        return {at(p.address), at(p.status), at(p.data_read), at(p.data_write), words};
    }
};

// Talks to an HD63484 through the machine's ports as the display-list driver does: the FIFO selected
// between calls, one status wait before each command, every word high byte first on byte pairs or as one
// 16-bit transfer on words. Points are screen pixels (y downward) and go to the chip as x and -y.
class AcrtcHost {
public:
    explicit AcrtcHost(pc::Machine& m, uint16_t base = 0x3E0) : AcrtcHost(m, AcrtcHostPorts::byte_pairs(base)) {}
    AcrtcHost(pc::Machine& m, AcrtcHostPorts p) : m_(m), p_(p) {}

    uint8_t status() { return p_.words ? uint8_t(m_.ports().in16(p_.status)) : m_.ports().in8(p_.status); }
    void select_fifo() { address(0); }
    void wait(uint8_t bits) {
        while (!(status() & bits)) {
        }
    }
    void send_word(uint16_t w) {
        if (p_.words) return m_.ports().out16(p_.data_write, w);
        m_.ports().out8(p_.data_write, uint8_t(w >> 8));
        m_.ports().out8(p_.data_write, uint8_t(w));
    }
    void command(std::initializer_list<uint16_t> words) { command(std::vector<uint16_t>(words)); }
    void command(const std::vector<uint16_t>& words) {
        wait(0x21);
        for (uint16_t w : words) send_word(w);
    }
    // A list with a wait for write-FIFO ready before each word (pattern loads).
    void paced(const std::vector<uint16_t>& words) {
        wait(0x21);
        for (uint16_t w : words) {
            wait(0x02);
            send_word(w);
        }
    }
    uint16_t read_word() {
        wait(0x04);
        if (p_.words) return m_.ports().in16(p_.data_read);
        uint8_t high = m_.ports().in8(p_.data_read);
        return uint16_t((high << 8) | m_.ports().in8(p_.data_read));
    }
    void write_register(uint8_t r, uint16_t v) {
        if (p_.words) {
            address(r);
            m_.ports().out16(p_.data_write, v);
        } else {
            address(r);
            m_.ports().out8(p_.data_write, uint8_t(v >> 8));
            address(uint8_t(r + 1));
            m_.ports().out8(p_.data_write, uint8_t(v));
        }
        select_fifo();
    }
    uint16_t read_register(uint8_t r) {
        uint16_t v;
        if (p_.words) {
            address(r);
            v = m_.ports().in16(p_.data_read);
        } else {
            address(r);
            uint8_t high = m_.ports().in8(p_.data_read);
            address(uint8_t(r + 1));
            v = uint16_t((high << 8) | m_.ports().in8(p_.data_read));
        }
        select_fifo();
        return v;
    }

    void wpr(uint8_t reg, uint16_t v) { command({uint16_t(0x0800 | reg), v}); }
    uint16_t rpr(uint8_t reg) {
        command({uint16_t(0x0C00 | reg)});
        return read_word();
    }
    void origin() { command({0x0400, 0x4000, 0x0000}); }
    void colours(uint16_t colour0_word, uint16_t colour1_word) {
        wpr(0, colour0_word);
        wpr(1, colour1_word);
    }
    // A one-word line pattern with the pointers reset, as the line routines load it.
    void line_pattern(uint16_t bits) {
        command({0x1800, 1, bits});
        wpr(5, 0);
        wpr(6, 0);
        wpr(7, 0x70F0);
    }
    void area(int x1, int y1, int x2, int y2) {  // screen rectangle, as the clip window is loaded
        wpr(8, u16(x1));
        wpr(9, u16(-y2));
        wpr(10, u16(x2));
        wpr(11, u16(-y1));
    }
    void move(int x, int y) { command({0x8000, u16(x), u16(-y)}); }
    void line_to(int x, int y, uint8_t op = 0) { command({uint16_t(0x8800 | op), u16(x), u16(-y)}); }
    void dot(uint8_t op = 0) { command({uint16_t(0xCC00 | op)}); }
    void dot_at(int x, int y, uint8_t op = 0) {
        move(x, y);
        dot(op);
    }
    // The read/write pointer onto the word of a screen point, through the drawing pointer; returns the
    // drawing pointer's second word (its low nibble is the pixel's bit offset in the word).
    uint16_t point_rwp(int x, int y) {
        move(x, y);
        uint16_t high = rpr(0x10), low = rpr(0x11);
        wpr(12, high);
        wpr(13, low);
        return low;
    }
    void home_rwp() {
        wpr(12, 0x4000);
        wpr(13, 0);
    }
    void write_words(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) command({0x4800, w});
    }
    uint16_t read_next_word() {
        command({0x4400});
        return read_word();
    }
    // CLR from the read/write pointer: sizes in words and rows, each less one, a negative height downward.
    void clear(uint16_t colour_word, int width, int height) { command({0x5800, colour_word, u16(width), u16(height)}); }
    void rectangle_to(int x, int y, uint8_t op = 0) { command({uint16_t(0x9000 | op), u16(x), u16(-y)}); }
    void filled_rectangle_to(int x, int y, uint8_t op = 0) { command({uint16_t(0xC000 | op), u16(x), u16(-y)}); }
    // CRCL round the current point, as the driver sends it.
    void circle(int radius, uint8_t op = 0) { command({uint16_t(0xA900 | op), u16(radius)}); }
    // A full 16-row pattern, paced as the drawing routines send it.
    void load_pattern(const std::vector<uint16_t>& rows) {
        std::vector<uint16_t> list = {0x1800, uint16_t(rows.size())};
        list.insert(list.end(), rows.begin(), rows.end());
        paced(list);
    }
    void pattern_block(int columns, int rows, uint8_t op = 0) {
        command({uint16_t(0xD000 | op), uint16_t(((rows - 1) & 0xFF) << 8 | ((columns - 1) & 0xFF))});
    }

private:
    void address(uint8_t r) {
        if (p_.words)
            m_.ports().out16(p_.address, r);
        else
            m_.ports().out8(p_.address, r);
    }
    pc::Machine& m_;
    AcrtcHostPorts p_;
};

// A colour index repeated over a word at a depth, as the driver loads colour registers.
inline uint16_t replicated(unsigned colour, int bpp) { return uint16_t(bpp == 8 ? colour * 0x0101u : colour * 0x1111u); }

// A machine with an ARTIST-10 set up at 1024 x 768 and the driver's origin sent.
struct Artist10Bench {
    explicit Artist10Bench(int bits_per_pixel = 4, uint32_t memory_words = 0)
        : bpp(bits_per_pixel), board(attach_artist10(machine, options(bits_per_pixel, memory_words))), host(machine) {
        host.select_fifo();
        host.origin();
        // As the board set-up leaves it: all 16 pattern rows solid, the pointers reset.
        host.load_pattern(std::vector<uint16_t>(16, 0xFFFF));
        host.line_pattern(0xFFFF);
    }
    static pc::AcrtcBoardOptions options(int bpp, uint32_t memory_words) {
        pc::AcrtcBoardOptions o;
        o.register_presets = pc::artist10_preset_1024x768(bpp);
        o.memory_words = memory_words;
        return o;
    }
    // One pixel drawn through the ports (solid pattern, replace).
    void paint(int x, int y, unsigned colour) {
        host.colours(0, replicated(colour, bpp));
        host.dot_at(x, y);
    }
    // The pixel at a screen point (in frame memory, through the chip's own addressing).
    uint16_t px(int x, int y) const { return board.chip().pixel(x, -y); }
    // Pixels x0..x1 of screen row y as hex digits, for expectations that read like the picture.
    std::string row(int y, int x0, int x1) const {
        std::string s;
        for (int x = x0; x <= x1; ++x) s += "0123456789ABCDEF"[px(x, y) & 15];
        return s;
    }
    std::string column(int x, int y0, int y1) const {
        std::string s;
        for (int y = y0; y <= y1; ++y) s += "0123456789ABCDEF"[px(x, y) & 15];
        return s;
    }

    int bpp;
    pc::Machine machine;
    pc::AcrtcBoard& board;
    AcrtcHost host;
};

}  // namespace hwtest
