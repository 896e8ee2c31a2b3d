#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/hw/hd63484.h"

namespace pc {

// How a board shows the chip's base screen on its monitor. The monitor's raster is `width` x `height`,
// its first pixel at display cycle `first_cycle` after horizontal sync and its first line at raster
// `first_line` after vertical sync (the display starts the monitor is set up for). The chip's display
// registers say where in that raster the base screen lies: it starts at cycle HDS and raster VDS, is
// HDW + 1 display cycles wide and SSW1 + 1 rasters high; the raster outside it is blank. Each display
// cycle the board's video shift registers put out `pixels_per_cycle` pixels; a board that times its lines
// itself (0) shows whole lines from the raster's first pixel whatever HDS and HDW say.
struct AcrtcDisplayLayout {
    int width = 0;
    int height = 0;
    // How many words ahead of the first shown word the board's video shift registers make the chip start
    // fetching each row.
    uint32_t fetch_lead_words = 0;
    int pixels_per_cycle = 0;
    uint8_t first_cycle = 0;
    uint8_t first_line = 0;
};

// What the monitor shows where the chip displays nothing: a blank (black) pixel, whatever the palette.
constexpr uint16_t kAcrtcBlank = 0xFFFF;

// The colour indices of the monitor's raster, rows top to bottom (kAcrtcBlank outside the base screen): the
// base screen's row r starts at start address + fetch lead + r x memory width, at the depth CCR selects.
// Empty while the display is not started (OMR bit 14) or the base screen is off (DCR bit 14), or CCR holds
// no depth the chip has.
std::optional<std::vector<uint16_t>> scan_base_screen(const Hd63484& chip, const AcrtcDisplayLayout& layout);

// One pixel of that picture, (x, y) inside the raster; empty when the picture is.
std::optional<uint16_t> scan_base_screen_pixel(const Hd63484& chip, const AcrtcDisplayLayout& layout, int x, int y);

}  // namespace pc
