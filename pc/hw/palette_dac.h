#pragma once
#include <array>
#include <cstdint>

namespace pc {

// What a port of a board's palette hardware does.
enum class DacPort : uint8_t {
    Index,            // write: the entry to write or read next, from red; read: that entry number
    ReadIndex,        // write: the entry to read next (a DAC with separate read and write addresses)
    Data,             // red, green and blue in turn; after blue the index steps on
    PixelMask,        // ANDed into every pixel shown
    ControlRegister,  // the control register the index selects: 4 read mask, 5 blink mask, 6 command, 7 test
    Command,          // a command register of its own port
    LatchData,        // strobed latch: component value in bits 7-4, entry in bits 3-0
    LatchStrobe,      // strobed latch: bit 0 red, 1 green, 2 blue; a bit going from 0 to 1 stores the data
};

// A board's palette: 16 or 256 entries of red, green and blue with 4, 6 or 8 bits each, reached through the
// ports a board gives roles to. Index writes start a new red-green-blue triple. A board without palette
// hardware shows a fixed 16-colour palette.
class PaletteDac {
public:
    struct Entry {
        uint8_t red = 0, green = 0, blue = 0;  // as stored: the DAC's component bits
        bool operator==(const Entry&) const = default;
    };

    // component_bits 0: no palette hardware.
    PaletteDac(uint8_t component_bits, uint16_t entries);

    uint8_t in8(DacPort port);
    void out8(DacPort port, uint8_t value);

    uint8_t index() const { return index_; }
    uint8_t mask() const { return mask_; }
    uint8_t command() const { return command_; }
    // Control registers 4..7 (read mask, blink mask, command, test).
    uint8_t control_register(unsigned number) const { return control_[number & 3]; }
    const Entry& entry(uint8_t index) const { return entries_[index & (entries_count_ - 1)]; }
    void set_entry(uint8_t index, Entry e);
    // What the monitor gets for a pixel: the entry at (pixel AND mask), each component widened to 8 bits.
    uint32_t rgb(uint16_t pixel) const;
    bool operator==(const PaletteDac&) const = default;

private:
    uint8_t& component(Entry& e) { return component_ == 0 ? e.red : component_ == 1 ? e.green : e.blue; }
    void next_component();
    uint8_t clip(uint8_t value) const { return uint8_t(value & ((1u << bits_) - 1)); }

    uint8_t bits_;
    uint16_t entries_count_;
    std::array<Entry, 256> entries_{};
    uint8_t index_ = 0;
    int component_ = 0;
    uint8_t mask_ = 0xFF;
    uint8_t command_ = 0;
    std::array<uint8_t, 4> control_{0xFF, 0, 0, 0};
    uint8_t latch_data_ = 0;
    uint8_t latch_ = 0;
};

}  // namespace pc
