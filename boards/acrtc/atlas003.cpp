// gddatl003: the ATLAS 003 (800 x 600, 4 bits per pixel), found at port base 0x2A0 or else 0x3C0 at each
// graphics start; byte pairs on ports of their own; no palette hardware.
#include "boards/acrtc/acrtc_boards.h"
#include "boards/acrtc/board_steps.h"
#include "driver/acrtc/acrtc_board_start.h"
#include "driver/acrtc/acrtc_register_image.h"

namespace gd {

namespace {
constexpr uint16_t kFirstBase = 0x2A0, kSecondBase = 0x3C0;
constexpr uint16_t kId = 5;           // base + 5: its low four bits read 7 on the board
constexpr uint16_t kControl = 6;      // base + 6
constexpr uint8_t kControlValue = 0x48;
constexpr uint32_t kProbePause = 10;  // loop turns
constexpr uint8_t kCcrHigh = 2;       // address of CCR's high byte: 0x80 there aborts the chip
constexpr uint8_t kAbortedStatus = 0x23;

// At the base parameter 1500 names: the port words, the id byte, then the chip aborted; an answering chip
// shows write FIFO empty and ready and command end. AX = 0 found, 0xFFFF at neither base.
uint16_t board_probe_atl003(Gd& g) {
    for (;;) {
        const uint16_t base = port_base(g);
        set_port(g, AcrtcPort::data_write, uint16_t(base + 1));
        set_port(g, AcrtcPort::status, uint16_t(base + 2));
        set_port(g, AcrtcPort::data_read, uint16_t(base + 3));
        set_control_port(g, uint16_t(base + kControl));
        const uint8_t id = g.in(uint16_t(base + kId));
        acrtc_board_pause(g, kProbePause);
        if ((id & 0x0F) == 7) {
            (void)g.in(base);  // the address port, read as the board expects; its value is not used
            g.out(base, kCcrHigh);
            acrtc_board_pause(g, kProbePause);
            g.out(uint16_t(base + 1), 0x80);
            acrtc_board_pause(g, kProbePause);
            if ((g.in(uint16_t(base + 2)) & 0xEF) == kAbortedStatus) return 0;
        }
        if (base == kSecondBase) return 0xFFFF;
        acrtc_data(g).board.ports[0] = kSecondBase;
    }
}

uint16_t board_init_atl003(Gd& g) {
    acrtc_data(g).board.ports[0] = kFirstBase;
    if (uint16_t absent = board_probe_atl003(g)) return absent;
    g.out(control_port(g), kControlValue);
    const uint16_t bits = bits_per_pixel(g);
    (void)acrtc_program_registers(g);
    acrtc_start_drawing(g, bits, {false, false});
    return 0;
}

// API codes 32 and 33 on a board without palette hardware: nothing, and the host's three bytes stay.
void gd_palette_noop_atl003(Gd&, uint16_t, uint8_t, uint8_t, uint8_t) {}
void gd_palette_read_noop_atl003(Gd&, uint16_t, pc::FarPtr) {}

const AcrtcBoardOps kOps{board_init_atl003, gd_palette_noop_atl003, gd_palette_read_noop_atl003};
}  // namespace

const AcrtcBoardLayer kAtlas003Board{
    {"ATLAS 003", RoutineSet{}, &kAcrtcBackEnd},
    AcrtcBusWidth::byte_pairs,
    AcrtcIdleWait::empty_or_end,
    4,
    0,
    {0x3C0, 0x3C3, 0x3C1, 0x3C2, 0x3C6},
    acrtc_image_differing({{1505, 0x7E}, {1506, 0x06}, {1507, 0x0A}, {1508, 0x64}, {1509, 0x026F}, {1510, 0x13},
                           {1511, 0x06}, {1513, 0x0258}, {1515, 0x62}, {1516, 0x0C}, {1517, 0x0028}, {1518, 0x0258},
                           {1523, 0}, {1529, 0}, {1530, 0}, {1535, 0x07}, {1541, 0}, {1542, 0}, {1547, 1},
                           {1548, 1}, {1549, 1}, {1550, 1}, {1563, 0x0200}, {1564, 0xC010}, {1565, 0x403C},
                           {1566, 0x0226}, {1567, 0x0801}, {1568, 0x6606}, {1569, 0x8000}}),
    kAcrtcLineStyles,
    kAcrtcDrawingStart,
    0,
    &kOps,
    nullptr,
};

}  // namespace gd
