#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/targets/far_entry_target.h"

namespace fuzz {

// What one FONT input did: whether the reader took it, the font's header and glyph store afterwards, and
// for a font drawn on the board, what its monitor shows and the virtual time at the end.
struct FontOutcome {
    bool loaded = false;
    std::vector<uint8_t> header, glyphs;
    uint64_t screen_hash = 0;
    uint64_t clock_ns = 0;
    bool operator==(const FontOutcome&) const = default;
};

// One input, from a PC started for it or from the saved machine of the active driver; the screen's hash
// only when asked for.
FontOutcome font_file_run(const uint8_t* data, size_t size, FarEntryStart start, bool with_screen);

}  // namespace fuzz
