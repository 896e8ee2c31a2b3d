#pragma once
#include <array>
#include <cstdint>

namespace pc {

// The pattern RAM (16 rows of 16 pattern bits, bit 0 = first pixel) and its control registers: 5 (pointer
// and zoom counts), 6 (start point) and 7 (end point and zoom). Each register packs y in bits 15-12 (zoom
// count or zoom in 11-8) and x in bits 7-4 (zoom count or zoom in 3-0).
class AcrtcPattern {
public:
    // Where one axis of the pattern stands: the pattern bit number and how often it has been repeated.
    struct Axis {
        uint8_t pointer = 0;
        uint8_t zoom_count = 0;
    };
    struct Position {
        Axis x, y;
    };

    void write_ram(uint8_t row, uint16_t bits) { ram_[row & 15] = bits; }
    uint16_t ram(uint8_t row) const { return ram_[row & 15]; }

    // Inline: a program writes them before every styled line.
    void write_pointer(uint16_t v) {
        pos_.y = {nibble(v, 12), nibble(v, 8)};
        pos_.x = {nibble(v, 4), nibble(v, 0)};
    }
    void write_start(uint16_t v) {
        start_y_ = nibble(v, 12);
        start_x_ = nibble(v, 4);
    }
    void write_end(uint16_t v) {
        end_y_ = nibble(v, 12);
        zoom_y_ = nibble(v, 8);
        end_x_ = nibble(v, 4);
        zoom_x_ = nibble(v, 0);
    }
    uint16_t pointer_register() const;
    uint16_t start_register() const;
    uint16_t end_register() const;

    Position position() const { return pos_; }
    void set_position(Position p) { pos_ = p; }

    bool bit(Position p) const { return (ram_[p.y.pointer & 15] >> (p.x.pointer & 15)) & 1; }
    // One pixel further along an axis: the zoom repeats each pattern bit zoom + 1 times, and after the end
    // point the pointer goes back to the start point.
    void step_x(Position& p) const { step(p.x, start_x_, end_x_, zoom_x_); }
    void step_y(Position& p) const { step(p.y, start_y_, end_y_, zoom_y_); }

    // The pattern along x from a position, with everything a figure needs at hand: the bits of the row the
    // position's y selects (a path only ever steps along x), the pointer and the zoom.
    struct RowWalker {
        uint16_t bits;
        Axis x;
        uint8_t start, end, zoom;
        bool bit() const { return (bits >> (x.pointer & 15)) & 1; }
        void step() { AcrtcPattern::step(x, start, end, zoom); }
        // Whether every bit the walk can still reach is the same (a solid or an empty row): then a figure
        // needs no bit per pixel, only where the pointer ends (skip).
        bool constant() const {
            if (bits == 0 || bits == 0xFFFF) return true;  // a solid or empty row, whatever the walk reaches
            // The pointer goes on from where it is up to the end point, then round from the start point.
            const unsigned last = end & 15u;
            const uint16_t reach = uint16_t(bit_run(x.pointer & 15u, last) | bit_run(start & 15u, last));
            const uint16_t seen = bits & reach;
            return seen == 0 || seen == reach;
        }
        // Where `n` steps lead, without taking them one by one once the pointer is on its cycle. Inline for
        // the usual walk of a line: no zoom, on the cycle, shorter than it.
        void skip(uint64_t n) {
            const unsigned length = ((end - start) & 15u) + 1, at = (x.pointer - start) & 15u;
            if (zoom == 0 && x.zoom_count == 0 && at < length && n < length) {
                const unsigned to = at + unsigned(n);
                x.pointer = uint8_t((start + (to < length ? to : to - length)) & 15);
                return;
            }
            skip_round(n);
        }
        void skip_round(uint64_t n);
    };
    RowWalker walk_row(const Position& p) const { return {ram_[p.y.pointer & 15], p.x, start_x_, end_x_, zoom_x_}; }

private:
    static uint8_t nibble(uint16_t v, int shift) { return uint8_t((v >> shift) & 15); }
    // Bits first..last of a row, going round past bit 15 when last comes before first.
    static uint16_t bit_run(unsigned first, unsigned last) {
        const uint16_t from = uint16_t(0xFFFFu << first), to = uint16_t(0xFFFFu >> (15 - last));
        return first <= last ? uint16_t(from & to) : uint16_t(from | to);
    }
    static void step(Axis& a, uint8_t start, uint8_t end, uint8_t zoom) {
        if (a.zoom_count < zoom) {
            ++a.zoom_count;
            return;
        }
        a.zoom_count = 0;
        a.pointer = a.pointer == end ? start : uint8_t((a.pointer + 1) & 15);
    }

    std::array<uint16_t, 16> ram_{};
    Position pos_;
    uint8_t start_x_ = 0, start_y_ = 0;
    uint8_t end_x_ = 0, end_y_ = 0;
    uint8_t zoom_x_ = 0, zoom_y_ = 0;
};

}  // namespace pc
