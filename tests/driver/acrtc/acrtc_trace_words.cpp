#include "tests/driver/acrtc/acrtc_trace_words.h"

#include <cstdio>

namespace gdtest {

namespace {
std::string join(const std::string& a, const std::string& b) { return a.empty() ? b : b.empty() ? a : a + ' ' + b; }
std::string word(uint16_t w) {
    char t[16];
    std::snprintf(t, sizeof t, "w%02X w%02X", unsigned(w >> 8), unsigned(w & 0xFF));
    return t;
}
}  // namespace

std::string register_write(uint8_t reg, uint16_t value) {
    char t[48];
    std::snprintf(t, sizeof t, "a%02X w%02X a%02X w%02X a00", unsigned(reg), unsigned(value >> 8), unsigned(reg + 1),
                  unsigned(value & 0xFF));
    return t;
}

std::string load_trace(const std::vector<RegisterValue>& regs) {
    std::string t = register_write(0x02, 0x8000);  // abort first
    for (const auto& [reg, value] : regs) t = join(t, register_write(reg, value));
    return t;
}

std::vector<RegisterValue> artist10_load(int bits_per_pixel) {
    const bool four = bits_per_pixel == 4;
    return {
        {0x82, 0x5106},
        {0x84, 0x063F},
        {0x86, 0x031A},
        {0x88, 0x1604},
        {0x8A, 0x02FF},
        {0x8C, 0x0000},
        {0x8E, 0x0000},
        {0x90, 0xF1F1},
        {0x92, 0x010E},
        {0x94, 0x01F4},
        {0x96, 0x00B6},
        {0xC0, 0x0000},
        {0xC2, 0x0200},
        {0xC4, 0x0007},
        {0xC6, 0x0000},
        {0xC8, 0x0000},
        {0xCA, uint16_t(four ? 0x0100 : 0x0200)},
        {0xCC, 0x000F},
        {0xCE, 0xFFFF},
        {0xD0, 0x0000},
        {0xD2, 0x0200},
        {0xD4, 0x0000},
        {0xD6, 0x0000},
        {0xD8, 0x0000},
        {0xDA, 0x0200},
        {0xDC, 0x000D},
        {0xDE, 0xFE00},
        {0x98, 0x0000},
        {0x9A, 0x0000},
        {0x9C, 0x0000},
        {0xE8, 0x0000},
        {0xE0, 0x0000},
        {0xE2, 0x0000},
        {0xE4, 0x0000},
        {0xE6, 0x0000},
        {0xEA, 0x0000},
        {0x02, uint16_t(four ? 0x0200 : 0x0300)},
        {0x06, 0xC000},
        {0x04, uint16_t(four ? 0xC038 : 0xC030)},
    };
}

std::string fifo_words(std::initializer_list<uint16_t> words) {
    std::string t;
    for (uint16_t w : words) t = join(t, word(w));
    return t;
}

std::string sent(std::initializer_list<uint16_t> words) { return join("s", fifo_words(words)); }

std::string sent_paced(std::initializer_list<uint16_t> words) {
    // The idle wait and the first word's ready wait are two status reads in a row.
    std::string t;
    bool first = true;
    for (uint16_t w : words) {
        t = join(t, first ? "s*" : "s");
        t = join(t, word(w));
        first = false;
    }
    return t;
}

std::string wpr(uint8_t reg, uint16_t value) { return sent({uint16_t(0x0800 | reg), value}); }

}  // namespace gdtest
