// gddart12mc: the ARTIST 12-MC (1280 x 1024, the chip at 8 bits per pixel, 16 colours), its ports as stored.
#include <cstring>

#include "boards/acrtc/acrtc_boards.h"
#include "boards/acrtc/board_steps.h"
#include "boards/acrtc/ramdac_8bit.h"
#include "driver/acrtc/acrtc_board_start.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "driver/core/variant.h"

namespace gd {

namespace {
constexpr uint16_t kControl = 3, kMode = 4;  // from the status port
constexpr uint32_t kResetPause = 65536;      // loop turns

uint16_t board_setup_art12mc(Gd& g) {
    if (taken_over(g)) {
        backend_ops(g).drawing_lock_off(g);
    } else {
        const uint16_t s = acrtc_port(g, AcrtcPort::status);
        acrtc_latch_write(g, uint16_t(s + kControl), 7, kResetPause);
        g.out(uint16_t(s + kControl), 6);
        (void)g.in(uint16_t(s + kMode));  // the board's logic wants the read; its value is not used
        acrtc_latch_write(g, uint16_t(s + kMode), 0x10, 2 * kResetPause);
        g.out(uint16_t(s + kControl), 0);
    }
    const uint16_t bits = bits_per_pixel(g);
    (void)acrtc_program_registers(g);
    acrtc_start_drawing(g, bits, {true, true, nullptr, ramdac_control_setup});
    return 0;
}

const AcrtcBoardOps kOps{board_setup_art12mc, gd_set_palette_entry_8bit, gd_get_palette_entry_8bit};

// The RAMDAC's ports are fixed words, not derived from the port base.
void initial_data(std::span<uint8_t> block) {
    const RamdacPorts p{0x3E9, 0x3EB, 0x3ED, 0};
    std::memcpy(block.data(), &p, sizeof p);
}
}  // namespace

const AcrtcBoardLayer kArtist12mcBoard{
    {"ARTIST 12-MC", RoutineSet{}, &kAcrtcBackEnd},
    AcrtcBusWidth::byte_pairs,
    AcrtcIdleWait::empty_or_end,
    8,
    0,
    {0x3E0, 0x3E1, 0x3E1, 0x3E0, 0},
    acrtc_image_differing({{1505, 0x35}, {1506, 0x06}, {1507, 0x04}, {1508, 0x01}, {1509, 0x0423}, {1510, 0x1D},
                           {1511, 0x03}, {1512, 0x0300}, {1513, 0x0400}, {1514, 0x0300}, {1515, 0x42}, {1516, 0x04},
                           {1517, 0x0011}, {1518, 0x0300}, {1521, 0x0100}, {1523, 0}, {1527, 0x0400}, {1529, 0},
                           {1530, 0}, {1533, 0x0100}, {1539, 0x0100}, {1541, 0}, {1542, 0x01EA}, {1543, 0x32},
                           {1544, 0x0A}, {1545, 0x1D}, {1546, 0x041C}, {1559, 0xB800}, {1564, 0xC058},
                           {1566, 0x0226}, {1567, 0x0801}, {1568, 0x6606}, {1569, 0x8000}}),
    kAcrtcLineStyles,
    kAcrtcDrawingStart,
    0,
    &kOps,
    initial_data,
};

}  // namespace gd
