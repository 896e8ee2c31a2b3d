#include "pc/hw/acrtc_pattern.h"

namespace pc {

namespace {
uint8_t nibble(uint16_t v, int shift) { return uint8_t((v >> shift) & 15); }
uint16_t pack(uint8_t n3, uint8_t n2, uint8_t n1, uint8_t n0) {
    return uint16_t((n3 << 12) | (n2 << 8) | (n1 << 4) | n0);
}
}  // namespace

void AcrtcPattern::write_pointer(uint16_t v) {
    pos_.y = {nibble(v, 12), nibble(v, 8)};
    pos_.x = {nibble(v, 4), nibble(v, 0)};
}

void AcrtcPattern::write_start(uint16_t v) {
    start_y_ = nibble(v, 12);
    start_x_ = nibble(v, 4);
}

void AcrtcPattern::write_end(uint16_t v) {
    end_y_ = nibble(v, 12);
    zoom_y_ = nibble(v, 8);
    end_x_ = nibble(v, 4);
    zoom_x_ = nibble(v, 0);
}

void AcrtcPattern::RowWalker::skip(uint64_t n) {
    // Into the cycle first: the step that wraps from the end point to the start point; from there the
    // walk repeats every (end - start + 1) * (zoom + 1) steps.
    while (n > 0 && !(x.pointer == start && x.zoom_count == 0)) {
        step();
        --n;
    }
    const uint64_t cycle = uint64_t(((end - start) & 15) + 1) * (uint64_t(zoom) + 1);
    if (n >= cycle) n %= cycle;  // a division only for a walk longer than the cycle
    for (; n > 0; --n) step();
}

uint16_t AcrtcPattern::pointer_register() const {
    return pack(pos_.y.pointer, pos_.y.zoom_count, pos_.x.pointer, pos_.x.zoom_count);
}
uint16_t AcrtcPattern::start_register() const { return pack(start_y_, 0, start_x_, 0); }
uint16_t AcrtcPattern::end_register() const { return pack(end_y_, zoom_y_, end_x_, zoom_x_); }

}  // namespace pc
