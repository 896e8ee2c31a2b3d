#include "pc/hw/acrtc_pattern.h"

namespace pc {

namespace {
uint16_t pack(uint8_t n3, uint8_t n2, uint8_t n1, uint8_t n0) {
    return uint16_t((n3 << 12) | (n2 << 8) | (n1 << 4) | n0);
}
}  // namespace

void AcrtcPattern::RowWalker::skip_round(uint64_t n) {
    // The cycle: each bit from the start point to the end point, zoom + 1 steps each. A walk that is not on
    // it (a pointer outside start..end, or a zoom count past the zoom, as register 5 may set them) joins it
    // within 16 steps; on it, `n` steps lead `n` places further round.
    const uint32_t length = ((end - start) & 15u) + 1, per_bit = zoom + 1u;
    auto on_cycle = [&] { return unsigned((x.pointer - start) & 15) < length && x.zoom_count <= zoom; };
    for (; n > 0 && !on_cycle(); --n) step();
    if (n == 0) return;
    const uint32_t cycle = length * per_bit;
    uint32_t at = unsigned((x.pointer - start) & 15) * per_bit + x.zoom_count;
    at += uint32_t(n < cycle ? n : n % cycle);  // a division only for a walk longer than the cycle
    if (at >= cycle) at -= cycle;
    if (per_bit == 1) {
        x = {uint8_t((start + at) & 15), 0};
    } else {
        x = {uint8_t((start + at / per_bit) & 15), uint8_t(at % per_bit)};
    }
}

uint16_t AcrtcPattern::pointer_register() const {
    return pack(pos_.y.pointer, pos_.y.zoom_count, pos_.x.pointer, pos_.x.zoom_count);
}
uint16_t AcrtcPattern::start_register() const { return pack(start_y_, 0, start_x_, 0); }
uint16_t AcrtcPattern::end_register() const { return pack(end_y_, zoom_y_, end_x_, zoom_x_); }

}  // namespace pc
