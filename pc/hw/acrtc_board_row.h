#pragma once
#include <cstdint>
#include <climits>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/hw/acrtc_ports.h"
#include "pc/hw/palette_dac.h"

namespace pc {

// What sets one HD63484 board apart from another: where its ports lie (as offsets from its port base),
// how its bus reaches the chip, its control latches, its palette hardware and how it shows the chip's
// picture. Every such board is one constant row; the model of acrtc_board.h runs any row.

constexpr int16_t kNoPort = INT16_MIN;

// A latch of the board's own: a write-only byte the board's logic acts on (logged with its virtual time),
// or a readable one that answers with a fixed byte (a board id). A latch at a port of the chip also
// latches the 8-bit writes the chip gets there.
struct AcrtcLatch {
    int16_t offset;
    bool readable = false;
    uint8_t reads = 0xFF;  // what a readable latch gives, unless the board is set up otherwise
    // At a port of a chip on a 16-bit bus: an 8-bit write there goes to the latch alone (the chip takes the
    // port's 16-bit writes).
    bool takes_byte_writes = false;
};

struct AcrtcDacPort {
    int16_t offset;
    DacPort role;
};

// The palette hardware: the DAC's width and size and the roles of its ports. `switch_latch` names a latch
// that switches the DAC into the ports of the chip while it holds `switch_value`; kNoPort: always there.
struct AcrtcDacSpec {
    uint8_t component_bits = 0;  // 0: no palette hardware (a fixed 16-colour palette)
    uint16_t entries = 256;
    std::span<const AcrtcDacPort> ports;
    int16_t switch_latch = kNoPort;
    uint8_t switch_value = 0;
};

struct AcrtcPortOffsets {
    int16_t address, status, data_read, data_write;
};

// Where the board's monitor raster lies in the chip's display timing, and how many pixels the board shifts
// out each display cycle (see AcrtcDisplayLayout; 0: the board times its lines itself).
struct AcrtcMonitorTiming {
    int pixels_per_cycle;
    uint8_t first_cycle;  // HDS of the raster's first pixel
    uint8_t first_line;   // VDS of its first line
};

struct AcrtcBoardRow {
    const char* kind;   // the board's short name, as a script names it: "artist10"
    const char* name;   // what its monitor is called: "ARTIST-10"
    uint16_t port_base;
    int width, height;
    // How many words ahead of the first shown word the board's video shift registers make the chip start
    // fetching each row.
    uint32_t fetch_lead_words;
    AcrtcMonitorTiming monitor;
    uint32_t memory_words;
    AcrtcBus bus;
    AcrtcPortOffsets chip_ports;
    // A board that takes words and byte pairs decodes its status port at status + 1 too when it sits on an
    // 8-bit bus (kNoPort: no such mirror), so that a 16-bit read of the status gives two equal bytes there.
    int16_t status_mirror;
    std::span<const AcrtcLatch> latches;
    AcrtcDacSpec dac;
    // Control registers of a board already set up for its screen, by bits per pixel (null: none known).
    std::vector<std::pair<uint8_t, uint16_t>> (*preset)(int bits_per_pixel) = nullptr;
};

// Every HD63484 board the machine can have, and one by its kind (null when there is none).
std::span<const AcrtcBoardRow> acrtc_board_rows();
const AcrtcBoardRow* find_acrtc_board_row(std::string_view kind);

// The control registers as the ARTIST-10 runs 1024 x 768 at 4 or 8 bits per pixel: a preset for tests that
// stand for a board found already set up.
std::vector<std::pair<uint8_t, uint16_t>> artist10_preset_1024x768(int bits_per_pixel);

}  // namespace pc
