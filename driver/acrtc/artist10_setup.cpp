#include "driver/acrtc/acrtc_board_start.h"
#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "driver/acrtc/artist10_board.h"

namespace gd::artist10 {

namespace {
uint16_t port_base(Gd& g) { return acrtc_port(g, AcrtcPort::address); }

void latch_write(Gd& g, uint16_t offset, uint8_t value) {
    acrtc_latch_write(g, uint16_t(port_base(g) + offset), value, kLatchPauseTurns);
}

// The register image follows the depth: CCR's depth code, OMR bits 3-2, the displayed memory width.
struct Depth {
    uint16_t bits_per_pixel;
    uint16_t ccr_depth;  // CCR bits 10-8
    uint16_t omr_bits;   // OMR bits 3-2
    uint16_t memory_width;
    uint8_t mode_latch;  // OR-ed into the mode latch's kept bits
};
constexpr Depth kEightBits{8, 0x0300, 0x0000, 0x200, 2};
constexpr Depth kFourBits{4, 0x0200, 0x0008, 0x100, 1};

void set_image_depth(Gd& g, const Depth& depth) {
    BoardParameterBlock& b = acrtc_data(g).board;
    acrtc_set_image_word(b, kImageCcr, uint16_t((acrtc_image_word(b, kImageCcr) & 0xF8FF) | depth.ccr_depth));
    acrtc_set_image_word(b, kImageOmr, uint16_t((acrtc_image_word(b, kImageOmr) & 0xFFF3) | depth.omr_bits));
    acrtc_set_image_word(b, kImageMemoryWidth, depth.memory_width);
    set_acrtc_bits_per_pixel(g, depth.bits_per_pixel);
}

uint8_t mode_byte(uint8_t found, const Depth& depth) { return uint8_t((found & 0xF4) | depth.mode_latch); }
}  // namespace

uint8_t board_control_reset(Gd& g) {
    latch_write(g, kLatchReset, 7);
    for (uint8_t v : {7, 6, 0}) latch_write(g, kLatchControl, v);
    return g.in(uint16_t(port_base(g) + kLatchMode));
}

void board_mode_8bpp(Gd& g) {
    const uint8_t found = board_control_reset(g);
    latch_write(g, kLatchMode, mode_byte(found, kEightBits));
    set_image_depth(g, kEightBits);
}

void board_mode_4bpp(Gd& g) {
    const uint8_t found = board_control_reset(g);
    acrtc_board_pause(g, kLatchPauseTurns);
    latch_write(g, kLatchMode, mode_byte(found, kFourBits));
    latch_write(g, kLatchControl, 0);
    set_image_depth(g, kFourBits);
}

void ramdac_setup(Gd& g) {
    Artist10Data& b = acrtc_board_data<Artist10Data>(g);
    const uint16_t base = port_base(g);
    // The spare word stays as loaded: no routine of this board reads it.
    b.ramdac_ports[0] = uint16_t(base + kRamdacIndex);
    b.ramdac_ports[1] = uint16_t(base + kRamdacData);
    b.ramdac_ports[2] = uint16_t(base + kRamdacMask);
    g.out(b.ramdac_ports[2], uint8_t(g.d.desc.colour_mask));
}

uint16_t board_setup(Gd& g) {
    AcrtcData& a = acrtc_data(g);
    const uint16_t base = port_base(g);
    a.board.ports[uint8_t(AcrtcPort::status)] = base;
    a.board.ports[uint8_t(AcrtcPort::data_read)] = uint16_t(base + 1);
    a.board.ports[uint8_t(AcrtcPort::data_write)] = uint16_t(base + 1);
    const uint16_t bits_before = acrtc_bits_per_pixel(g);
    if (!(a.take_over & 1)) {
        if (g.d.desc.colour_mask == 0xFF)
            board_mode_8bpp(g);
        else
            board_mode_4bpp(g);
    }
    (void)acrtc_program_registers(g);  // the ARTIST-10 has no pre-init hook that could refuse
    acrtc_start_drawing(g, bits_before, {true, true, ramdac_setup});
    return 0;
}

const AcrtcBoardOps kOps{board_setup, gd_set_palette_entry, gd_get_palette_entry};

}  // namespace gd::artist10
