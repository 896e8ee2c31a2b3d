#include "driver/core/number_text.h"

#include <algorithm>

namespace gd {

void number_to_text(Gd& g, uint32_t value, uint16_t base, uint16_t dst) {
    const uint32_t b = std::clamp<uint16_t>(base, 2, 16);
    uint16_t n = 0;
    // Digits come least significant first and are turned round in place behind the NUL.
    do {
        const uint32_t digit = value % b;
        value /= b;
        g.mem().write8(g.data_ptr(uint16_t(dst + n++)), uint8_t(digit < 10 ? '0' + digit : 'A' + digit - 10));
    } while (value != 0);
    g.mem().write8(g.data_ptr(uint16_t(dst + n)), 0);
    for (uint16_t i = 0, j = uint16_t(n - 1); i < j; ++i, --j) {
        const uint8_t a = g.mem().read8(g.data_ptr(uint16_t(dst + i)));
        g.mem().write8(g.data_ptr(uint16_t(dst + i)), g.mem().read8(g.data_ptr(uint16_t(dst + j))));
        g.mem().write8(g.data_ptr(uint16_t(dst + j)), a);
    }
}

}  // namespace gd
