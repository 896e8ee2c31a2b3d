#pragma once
#include <string>
#include <vector>

#include "pc/core/memory.h"

namespace programs {

// The command tail at PSP:80h (its length byte, then the text up to CR) as upper-case words, the way the
// small programs of the simulated PC read their arguments.
inline std::vector<std::string> command_words(const pc::Memory& mem, uint16_t psp) {
    const uint8_t length = mem.read8(pc::FarPtr{psp, 0x80});
    std::vector<std::string> out;
    std::string w;
    for (uint16_t i = 0; i < length && i < 127; ++i) {
        const char c = char(mem.read8(pc::FarPtr{psp, uint16_t(0x81 + i)}));
        if (c == '\r') break;
        if (c == ' ' || c == '\t') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += char(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

}  // namespace programs
