#include "pc/hw/ramdac.h"

namespace pc {

namespace {
uint32_t widen(uint8_t c6) { return uint32_t((c6 << 2) | (c6 >> 4)); }
}  // namespace

void Ramdac::write_data(uint8_t value) {
    component(entries_[index_]) = value & 0x3F;
    next_component();
}

uint8_t Ramdac::read_data() {
    uint8_t v = component(entries_[index_]);
    next_component();
    return v;
}

void Ramdac::next_component() {
    if (++component_ == 3) {
        component_ = 0;
        ++index_;
    }
}

void Ramdac::set_entry(uint8_t index, Entry e) {
    entries_[index] = {uint8_t(e.red & 0x3F), uint8_t(e.green & 0x3F), uint8_t(e.blue & 0x3F)};
}

uint32_t Ramdac::rgb(uint16_t pixel) const {
    const Entry& e = entries_[uint8_t(pixel) & mask_];
    return (widen(e.red) << 16) | (widen(e.green) << 8) | widen(e.blue);
}

}  // namespace pc
