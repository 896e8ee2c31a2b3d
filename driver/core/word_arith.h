#pragma once
#include <algorithm>
#include <cstdint>

namespace gd {

// 16-bit shifts as the 8086 family does them: the count is taken modulo 32; a left shift by 16 or more
// leaves 0, an arithmetic right shift by 16 or more leaves the sign in every bit.
constexpr uint16_t shl16(uint16_t v, uint16_t count) {
    const unsigned n = count & 31u;
    return n >= 16 ? uint16_t(0) : uint16_t(uint32_t(v) << n);
}
constexpr int16_t sar16(int16_t v, uint16_t count) {
    const unsigned n = count & 31u;
    return int16_t(int32_t(v) >> (n >= 16 ? 15 : n));
}

// A value as the 16-bit word the 8086 keeps of it: the low 16 bits, read as signed (a register word taken as
// a coordinate, a sum that runs over the word's range).
constexpr int16_t wrap_s16(int64_t v) { return int16_t(uint16_t(v)); }

// A value held in the signed 16-bit range, or in [lo, hi] inside it: ends beyond it stop at the bound.
constexpr int16_t clamp_s16(int64_t v, int16_t lo = INT16_MIN, int16_t hi = INT16_MAX) {
    return int16_t(std::clamp<int64_t>(v, lo, hi));
}
// A value held in the unsigned 16-bit range.
constexpr uint16_t clamp_u16(int64_t v) { return uint16_t(std::clamp<int64_t>(v, 0, UINT16_MAX)); }

}  // namespace gd
