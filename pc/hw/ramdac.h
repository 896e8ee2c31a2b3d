#pragma once
#include <array>
#include <cstdint>

namespace pc {

// A palette DAC with 6-bit components: an index port, a data port that takes (and gives) red, green and
// blue in turn and steps the index on after blue, and a pixel mask ANDed into every pixel it shows.
// Writing the index starts a new red-green-blue triple.
class Ramdac {
public:
    struct Entry {
        uint8_t red = 0, green = 0, blue = 0;  // 0..63
        bool operator==(const Entry&) const = default;
    };

    void write_index(uint8_t index) {
        index_ = index;
        component_ = 0;
    }
    uint8_t index() const { return index_; }
    void write_data(uint8_t value);
    uint8_t read_data();
    void write_mask(uint8_t mask) { mask_ = mask; }
    uint8_t mask() const { return mask_; }

    const Entry& entry(uint8_t index) const { return entries_[index]; }
    void set_entry(uint8_t index, Entry e);
    // What the monitor gets for a pixel: the entry at (pixel AND mask), each component widened to 8 bits.
    uint32_t rgb(uint16_t pixel) const;

private:
    uint8_t& component(Entry& e) { return component_ == 0 ? e.red : component_ == 1 ? e.green : e.blue; }
    void next_component();

    std::array<Entry, 256> entries_{};
    uint8_t index_ = 0;
    int component_ = 0;
    uint8_t mask_ = 0xFF;
};

}  // namespace pc
