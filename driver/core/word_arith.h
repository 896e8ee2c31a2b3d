#pragma once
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

}  // namespace gd
