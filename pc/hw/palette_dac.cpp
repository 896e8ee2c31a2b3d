#include "pc/hw/palette_dac.h"

namespace pc {

namespace {

uint32_t widen(uint8_t c, uint8_t bits) {
    switch (bits) {
        case 4: return uint32_t(c) * 0x11u;
        case 6: return uint32_t((c << 2) | (c >> 4));
        default: return c;
    }
}

// The colours of a board that has no palette: intensity, red, green, blue in bits 3-0.
constexpr uint32_t kFixedPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace

PaletteDac::PaletteDac(uint8_t component_bits, uint16_t entries)
    : bits_(component_bits), entries_count_(entries == 16 ? 16 : 256) {}

void PaletteDac::next_component() {
    if (++component_ == 3) {
        component_ = 0;
        ++index_;
    }
}

uint8_t PaletteDac::in8(DacPort port) {
    if (bits_ == 0) return 0xFF;
    switch (port) {
        case DacPort::Index: return index_;
        case DacPort::Data: {
            uint8_t v = component(entries_[index_ & (entries_count_ - 1)]);
            next_component();
            return v;
        }
        case DacPort::PixelMask: return mask_;
        case DacPort::ControlRegister: return index_ >= 4 && index_ <= 7 ? control_[index_ - 4] : 0xFF;
        case DacPort::Command: return command_;
        default: return 0xFF;  // write-only ports
    }
}

void PaletteDac::out8(DacPort port, uint8_t value) {
    if (bits_ == 0) return;
    switch (port) {
        case DacPort::Index:
        case DacPort::ReadIndex:
            index_ = value;
            component_ = 0;
            break;
        case DacPort::Data:
            component(entries_[index_ & (entries_count_ - 1)]) = clip(value);
            next_component();
            break;
        case DacPort::PixelMask: mask_ = value; break;
        case DacPort::ControlRegister:
            if (index_ < 4 || index_ > 7) break;  // no control register at that index: the write is lost
            control_[index_ - 4] = value;
            if (index_ == 4) mask_ = value;
            break;
        case DacPort::Command: command_ = value; break;
        case DacPort::LatchData: latch_data_ = value; break;
        case DacPort::LatchStrobe: {
            uint8_t rising = uint8_t(value & ~latch_);
            Entry& e = entries_[latch_data_ & 0x0F];
            uint8_t v = clip(uint8_t(latch_data_ >> 4));
            if (rising & 1) e.red = v;
            if (rising & 2) e.green = v;
            if (rising & 4) e.blue = v;
            latch_ = value;
            break;
        }
    }
}

void PaletteDac::set_entry(uint8_t index, Entry e) {
    entries_[index & (entries_count_ - 1)] = {clip(e.red), clip(e.green), clip(e.blue)};
}

uint32_t PaletteDac::rgb(uint16_t pixel) const {
    uint8_t index = uint8_t(uint8_t(pixel) & mask_ & (entries_count_ - 1));
    if (bits_ == 0) return kFixedPalette[index & 15];
    const Entry& e = entries_[index];
    return (widen(e.red, bits_) << 16) | (widen(e.green, bits_) << 8) | widen(e.blue, bits_);
}

}  // namespace pc
