// gddart10dl: the ARTIST-10 run at 8 bits per pixel with its 8-bit RAMDAC; the register image never changes.
#include "boards/acrtc/acrtc_boards.h"
#include "boards/acrtc/board_steps.h"
#include "boards/acrtc/ramdac_8bit.h"
#include "driver/acrtc/acrtc_board_start.h"
#include "driver/acrtc/acrtc_register_image.h"

namespace gd {

namespace {
constexpr uint16_t kControl = 3, kMode = 4;  // from the port base
constexpr uint32_t kPause = 255;             // loop turns

void ramdac_setup_art10dl(Gd& g) {
    const uint16_t base = port_base(g);
    RamdacPorts& p = ramdac_ports(g);
    p.index = uint16_t(base + 9);
    p.data = uint16_t(base + 11);
    p.control = uint16_t(base + 13);
    ramdac_control_setup(g);
}

uint16_t board_setup_art10dl(Gd& g) {
    const uint16_t base = port_base(g);
    set_port(g, AcrtcPort::status, base);
    set_port(g, AcrtcPort::data_read, uint16_t(base + 1));
    set_port(g, AcrtcPort::data_write, uint16_t(base + 1));
    if (!taken_over(g)) {
        acrtc_latch_write(g, uint16_t(base + kControl), 7, kPause);
        acrtc_latch_write(g, uint16_t(base + kControl), 6, kPause);
        // Bit 1 of the mode latch for 256 colours, bit 0 for 16: the chip stays at 8 bits per pixel.
        const uint8_t mode = uint8_t((g.in(uint16_t(base + kMode)) & 0xFC) | (g.d.desc.colour_mask == 0xFF ? 2 : 1));
        acrtc_board_pause(g, kPause);
        acrtc_latch_write(g, uint16_t(base + kMode), mode, kPause);
        acrtc_latch_write(g, uint16_t(base + kControl), 0, kPause);
    }
    const uint16_t bits = bits_per_pixel(g);
    (void)acrtc_program_registers(g);
    acrtc_start_drawing(g, bits, {true, true, ramdac_setup_art10dl});
    return 0;
}

const AcrtcBoardOps kOps{board_setup_art10dl, gd_set_palette_entry_8bit, gd_get_palette_entry_8bit};
}  // namespace

const AcrtcBoardLayer kArtist10dlBoard{
    {"ARTIST-10 8-bit", RoutineSet{}, &kAcrtcBackEnd},
    AcrtcBusWidth::byte_pairs,
    AcrtcIdleWait::empty_or_end,
    8,
    0xFFFF,
    {0x3E0, 0x3E1, 0x3E1, 0x3E0, 0x3C6},
    kArtist10Image,  // CCR, OMR and memory widths as the ARTIST-10 has them for 8 bits per pixel
    kAcrtcLineStyles,
    kAcrtcDrawingStart,
    0,
    &kOps,
    nullptr,
};

}  // namespace gd
