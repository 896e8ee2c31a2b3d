// gddart12: the ARTIST-12 (1280 x 1024, the chip at 8 bits per pixel, 16 colours). At each graphics start the
// board's id byte at base + 4 says whether it is there and which of its two port layouts it has.
#include <cstring>

#include "boards/acrtc/acrtc_boards.h"
#include "boards/acrtc/artist12_image.h"
#include "boards/acrtc/board_steps.h"
#include "boards/acrtc/ramdac_8bit.h"
#include "driver/acrtc/acrtc_board_start.h"
#include "driver/acrtc/acrtc_register_image.h"

namespace gd {

namespace {
#pragma pack(push, 1)
// RamdacPorts, then the board's control port and, in layout B, its second control word.
struct Artist12Data {
    RamdacPorts ramdac;
    uint16_t control, control2;
};
#pragma pack(pop)

constexpr uint16_t kId = 4;            // base + 4: 0xFF without a board; bit 3 set in layout A
constexpr uint8_t kLayoutA = 0x08;
constexpr uint32_t kResetPause = 0xFFF;  // loop turns behind each control write

struct Layout {
    uint16_t option, data, control, control2, ramdac_index, ramdac_data, ramdac_control, spare;
};
constexpr Layout kA{1, 14, 6, 0, 8, 10, 12, 0};
constexpr Layout kB{0, 1, 3, 4, 9, 11, 13, 15};

// The presence test and port layout; the address port (parameter 1500) stays. AX = 0, or 0xFFFF: no board.
uint16_t board_probe_art12(Gd& g) {
    const uint16_t base = port_base(g);
    if (g.in(uint16_t(base + kId)) == 0xFF) return 0xFFFF;
    const Layout& l = (g.in(uint16_t(base + kId)) & kLayoutA) ? kA : kB;
    Artist12Data& d = acrtc_board_data<Artist12Data>(g);
    set_acrtc_option_word(g, l.option);
    set_port(g, AcrtcPort::status, base);
    set_port(g, AcrtcPort::data_read, uint16_t(base + l.data));
    set_port(g, AcrtcPort::data_write, uint16_t(base + l.data));
    d.control = uint16_t(base + l.control);
    if (l.control2) d.control2 = uint16_t(base + l.control2);
    d.ramdac.index = uint16_t(base + l.ramdac_index);
    d.ramdac.data = uint16_t(base + l.ramdac_data);
    d.ramdac.control = uint16_t(base + l.ramdac_control);
    if (l.spare) d.ramdac.spare = uint16_t(base + l.spare);
    return 0;
}

uint16_t board_setup_art12(Gd& g) {
    if (uint16_t absent = board_probe_art12(g)) return absent;
    if (!taken_over(g))
        for (uint8_t v : {7, 6, 0}) acrtc_latch_write(g, acrtc_board_data<Artist12Data>(g).control, v, kResetPause);
    const uint16_t bits = bits_per_pixel(g);
    (void)acrtc_program_registers(g);
    acrtc_start_drawing(g, bits, {true, true, nullptr, ramdac_control_setup});
    return 0;
}

const AcrtcBoardOps kOps{board_setup_art12, gd_set_palette_entry_8bit, gd_get_palette_entry_8bit};

void initial_data(std::span<uint8_t> block) {
    Artist12Data d{};
    d.ramdac = {0x3E9, 0x3EB, 0x3ED, 0x3EF};
    std::memcpy(block.data(), &d, sizeof d);
}
}  // namespace

const AcrtcBoardLayer kArtist12Board{
    {"ARTIST-12", RoutineSet{}, &kAcrtcBackEnd},
    AcrtcBusWidth::byte_pairs,
    AcrtcIdleWait::empty_or_end,
    8,
    0,  // BoardOptionWord: set by the presence test (layout A 1, layout B 0)
    {0x3E0, 0x3E2, 0x3E2, 0x3E0, 0},
    artist12_image({0x05, 0x05, 0x0400, 0x0400}),
    kAcrtcLineStyles,
    kAcrtcDrawingStart,
    0,
    &kOps,
    initial_data,
};

}  // namespace gd
