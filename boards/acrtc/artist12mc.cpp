// gddart12mc: the ARTIST 12-MC (1280 x 1024, the chip at 8 bits per pixel, 16 colours), its ports as stored.
#include <cstring>

#include "boards/acrtc/acrtc_boards.h"
#include "boards/acrtc/artist12_image.h"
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
    artist12_image({0x06, 0x04, 0x0300, 0x0100}),
    kAcrtcLineStyles,
    kAcrtcDrawingStart,
    0,
    &kOps,
    initial_data,
};

}  // namespace gd
