// gddatl007i: the ATLAS 007i (1024 x 768, 4 bits per pixel) through the word-I/O command layer; its 4-bit
// DAC appears in the chip's port range while the board control port at base - 8 holds 2.
#include <cstring>

#include "boards/acrtc/acrtc_boards.h"
#include "boards/acrtc/board_steps.h"
#include "driver/acrtc/acrtc_board_start.h"
#include "driver/acrtc/acrtc_register_image.h"

namespace gd {

namespace {
#pragma pack(push, 1)
struct Atlas007iData {
    uint16_t control;  // the second copy of the control port word, beside BoardOptionWord on the board
};
#pragma pack(pop)

constexpr uint8_t kDacIn = 2, kDacSetup = 3, kDacOut = 0;  // control port values
// The DAC's ports from the base while it is switched in.
constexpr uint16_t kDacIndex = 0, kDacData = 1, kDacCommand = 3, kDacReadIndex = 4, kDacReadData = 5;

void dac_pause(Gd& g) { acrtc_board_pause(g, 1); }

void ramdac_select_atl007i(Gd& g) {
    g.out(control_port(g), kDacIn);
    dac_pause(g);
}

void ramdac_setup_atl007i(Gd& g) {
    const uint16_t b = port_base(g);
    g.out(control_port(g), kDacSetup);
    g.out(b, 0);
    g.out(uint16_t(b + kDacCommand), 4);
    ramdac_select_atl007i(g);
    for (int i = 0; i < 3; ++i) g.out(uint16_t(b + kDacCommand), 0);
    ramdac_select_atl007i(g);
    g.out(control_port(g), kDacOut);
}

uint16_t board_setup_atl007i(Gd& g) {
    const uint16_t b = port_base(g);
    set_control_port(g, uint16_t(b - 8));
    acrtc_board_data<Atlas007iData>(g).control = uint16_t(b - 8);
    set_port(g, AcrtcPort::data_write, uint16_t(b + 2));
    set_port(g, AcrtcPort::status, uint16_t(b + 4));
    set_port(g, AcrtcPort::data_read, uint16_t(b + 6));
    ramdac_setup_atl007i(g);
    const uint16_t bits = bits_per_pixel(g);
    (void)acrtc_program_registers(g);
    acrtc_start_drawing(g, bits, {false, false});
    return 0;
}

// API code 32: BX = index, compared unsigned with the colour mask (an index above it writes nothing);
// each component's high four bits.
void gd_set_palette_entry_atl007i(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue) {
    if (index > g.d.desc.colour_mask) return;
    const uint16_t b = port_base(g);
    ramdac_select_atl007i(g);
    g.out(uint16_t(b + kDacIndex), uint8_t(index));
    dac_pause(g);
    for (uint8_t c : {red, green, blue}) {
        g.out(uint16_t(b + kDacData), uint8_t(c >> 4));
        dac_pause(g);
    }
    g.out(control_port(g), kDacOut);
}

// API code 33: BX = index (above the colour mask: the host's bytes stay); each component read back times 16.
void gd_get_palette_entry_atl007i(Gd& g, uint16_t index, pc::FarPtr rgb) {
    if (index > g.d.desc.colour_mask) return;
    const uint16_t b = port_base(g);
    const uint8_t entry = uint8_t(index & g.d.desc.colour_mask);
    ramdac_select_atl007i(g);
    g.out(uint16_t(b + kDacIndex), entry);
    g.out(uint16_t(b + kDacReadIndex), entry);
    dac_pause(g);
    for (uint16_t i = 0; i < 3; ++i) g.mem().write8(rgb + i, uint8_t(g.in(uint16_t(b + kDacReadData)) << 4));
    g.out(control_port(g), kDacOut);
}

const AcrtcBoardOps kOps{board_setup_atl007i, gd_set_palette_entry_atl007i, gd_get_palette_entry_atl007i};

void initial_data(std::span<uint8_t> block) {
    const Atlas007iData d{0x2C0};
    std::memcpy(block.data(), &d, sizeof d);
}
}  // namespace

const AcrtcBoardLayer kAtlas007iBoard{
    {"ATLAS 007i", RoutineSet{}, &kAcrtcBackEnd},
    AcrtcBusWidth::words,
    AcrtcIdleWait::fifo_empty,
    4,
    0xFFFF,
    {0x2C8, 0x2CE, 0x2CA, 0x2CC, 0x2C0},
    acrtc_image_differing({{1505, 0x50}, {1506, 0x02}, {1507, 0x08}, {1508, 0x40}, {1509, 0x032C}, {1510, 0x28},
                           {1511, 0x05}, {1513, 0x0300}, {1515, 0x0C}, {1516, 0x1C}, {1517, 0x017E}, {1518, 0x0168},
                           {1523, 0}, {1529, 0x07}, {1530, 0xFFF8}, {1535, 0x07}, {1541, 0}, {1542, 0x0106},
                           {1547, 1}, {1548, 0}, {1549, 1}, {1550, 0}, {1563, 0x0200}, {1564, 0xC038},
                           {1565, 0x4000}, {1566, 0x0226}, {1567, 0x0801}, {1568, 0x6606}, {1569, 0x8000}}),
    kAcrtcLineStyles,
    kAcrtcDrawingStart,
    0,
    &kOps,
    initial_data,
};

}  // namespace gd
