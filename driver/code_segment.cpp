#include "driver/code_segment.h"

#include <cstring>

#include "driver/variant.h"

namespace gd {

std::vector<uint8_t> build_code_segment(const DriverVariant& v) {
    std::vector<uint8_t> c(code::kSize, 0x90);  // NOP filler around the routines
    auto word = [&](uint16_t at, uint16_t w) {
        c[at] = uint8_t(w);
        c[at + 1] = uint8_t(w >> 8);
    };
    c[code::kFarEntry] = 0xCB;  // the entry's code is native; a RETF stands in its place
    word(code::kSigDataSeg, 0);
    word(code::kSigPsp, 0);
    word(code::kSigOldOff, 0);
    word(code::kSigOldSeg, 0);
    c[code::kSigBlank] = 0x20;
    word(code::kSigFarEntry, code::kFarEntry);
    std::memcpy(&c[code::kSigMarker], "GD_D_LIB", 8);
    word(code::kSigWord, v.signature_word);
    c[code::kInt79Handler] = 0xEB;  // JMP SHORT +2 over the signature
    c[code::kInt79Handler + 1] = 0x02;
    c[code::kInt79Handler + 2] = 'S';
    c[code::kInt79Handler + 3] = 'R';
    c[code::kInt79Handler + 4] = 0xCF;  // IRET
    return c;
}

}  // namespace gd
