#include "driver/resident/code_segment.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "driver/core/handlers.h"
#include "driver/core/variant.h"
#include "driver/extension/ext_link.h"
#include "driver/screen/pixel_rows.h"

namespace gd {

namespace {
const CodeEntry kSharedEntries[] = {
    {"gd_far_entry", code::kFarEntry, nullptr, gd_far_entry},
    {"tsr_int79_handler", code::kInt79Handler, nullptr, tsr_int79_handler},
    {"tsr_startup", code::kStartup, nullptr, nullptr},  // run by the loader as the program's entry
    {"scan_handler", code::kScanHandler, "GD_SCAN", scan_handler},
    {"ext_line_entry", code::kExtLine, nullptr, ext_line_entry},
    {"ext_box_entry", code::kExtBox, nullptr, ext_box_entry},
    {"ext_attribute_entry", code::kExtAttribute, nullptr, ext_attribute_entry},
    {"ext_trace_entry", code::kExtTrace, nullptr, ext_trace_entry},
    {"ext_reserved_entry", code::kExtReserved, nullptr, ext_reserved_entry},
};
}  // namespace

std::vector<CodeEntry> code_entries(const DriverVariant& v) {
    std::vector<CodeEntry> all(std::begin(kSharedEntries), std::end(kSharedEntries));
    for (const CodeEntry& e : v.backend->code_entries) {
        const size_t marker = e.marker ? std::strlen(e.marker) : 0;
        if (e.offset < code::kSharedEnd + marker)
            throw std::logic_error(std::string("code entry ") + e.name + " overlaps the shared code");
        all.push_back(e);
    }
    return all;
}

uint16_t code_segment_size(const DriverVariant& v) {
    uint32_t end = code::kSharedEnd;
    for (const CodeEntry& e : code_entries(v)) end = std::max<uint32_t>(end, uint32_t(e.offset) + code::kEntryRoom);
    end = (end + 15) & ~15u;
    if (end > 0xFFFF) throw std::logic_error("the code segment does not fit 64 KiB");
    return uint16_t(end);
}

std::vector<uint8_t> build_code_segment(const DriverVariant& v) {
    std::vector<uint8_t> c(code_segment_size(v), 0x90);  // NOP filler around the routines
    auto word = [&](uint16_t at, uint16_t w) {
        c[at] = uint8_t(w);
        c[at + 1] = uint8_t(w >> 8);
    };
    for (const CodeEntry& e : code_entries(v)) {
        if (e.marker) {
            const size_t n = std::strlen(e.marker);
            std::memcpy(&c[e.offset - n], e.marker, n);
        }
        if (e.routine) c[e.offset] = 0xCB;  // the code is native; a RETF stands in its place
    }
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
