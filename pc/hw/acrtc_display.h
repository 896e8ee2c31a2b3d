#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/hw/hd63484.h"

namespace pc {

// How a board shows the chip's base screen: the picture size, and how many words ahead of the first
// shown word the board's video shift registers make the chip start fetching each row.
struct AcrtcDisplayLayout {
    int width = 0;
    int height = 0;
    uint32_t fetch_lead_words = 0;
};

// The colour indices the chip sends out for its base screen (screen 1), rows top to bottom: row r starts
// at start address + fetch lead + r x memory width, at the depth CCR selects. Empty while the display is
// not started (OMR bit 14) or the base screen is off (DCR bit 14), or CCR holds no depth the chip has.
std::optional<std::vector<uint16_t>> scan_base_screen(const Hd63484& chip, const AcrtcDisplayLayout& layout);

// One pixel of that picture, (x, y) inside the layout; empty when the picture is.
std::optional<uint16_t> scan_base_screen_pixel(const Hd63484& chip, const AcrtcDisplayLayout& layout, int x, int y);

}  // namespace pc
