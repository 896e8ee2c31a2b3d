// One-screen and two-screen operation beside the VGA: the picture switches behind the drawing lock, the
// board's DAC saved and restored around the VGA picture, and the palette codes.
#include "boards/reg8514/reg8514_screens.h"

#include "boards/reg8514/reg8514_data.h"
#include "boards/reg8514/reg8514_io.h"
#include "boards/reg8514/reg8514_registers.h"
#include "boards/reg8514/reg8514_start.h"

namespace gd {

using namespace r8514;

namespace {
bool dual_screen(const Gd& g) { return g.d.p.clear_at_close != 0; }
bool lock_on(const Gd& g) { return g.d.p.drawing_lock != 0; }
// While the VGA picture is shown in one-screen operation (lock on, also in overlay mode, where the palette
// codes pass the gate) the board's palette is in DacSaveBuffer: an entry set then goes there.
bool palette_saved(const Gd& g) { return !dual_screen(g) && lock_on(g); }
}  // namespace

void drawing_lock_on_8514(Gd& g) {
    if (lock_on(g)) return;
    if (dual_screen(g) || !reg8514_timing_accepted(g)) {
        g.d.p.drawing_lock = 1;
        return;
    }
    reg8514_show_vga(g);
}

void drawing_lock_off_8514(Gd& g) {
    if (!lock_on(g)) return;
    if (dual_screen(g) || !reg8514_timing_accepted(g)) {
        g.d.p.drawing_lock = 0;
        return;
    }
    reg8514_show_graphics(g);
}

uint16_t board_close_hook_8514(Gd& g) {
    if (!dual_screen(g) && lock_on(g)) return 0;
    // The same test as the shared close's screen clear: bit 0 of parameter 1143.
    if (!(g.d.p.close_clear_bits & 1)) return 0;
    if (!reg8514_timing_accepted(g)) return 0;
    reg8514_show_vga(g);
    return 0;
}

void reg8514_show_vga(Gd& g) {
    reg8514_wait_status(g, 0x02FF, "an idle engine");
    reg8514_outb(g, kDacMask, 0);
    reg8514_pause(g);
    reg8514_save_dac(g);
    reg8514_out(g, 0x5AE8, uint16_t(g.in16(0x5AE8) & ~0x2000));
    reg8514_outb(g, kAdvfuncCntl, 6);
    reg8514_delay(g, 100);
    reg8514_outb(g, 0x5EE9, 0x10);
    reg8514_outb(g, kDacMask, 0);
    reg8514_pause(g);
    reg8514_copy_vga_palette(g);
    reg8514_wait_vga_retraces(g);
    reg8514_outb(g, kDacMask, 0xFF);
    reg8514_pause(g);
    g.d.p.drawing_lock = 1;
}

void reg8514_show_graphics(Gd& g) {
    reg8514_set_mode(g);
    reg8514_reset_engine(g);
    reg8514_outb(g, kDacMask, 0);
    reg8514_pause(g);
    reg8514_wait_vblanks(g);
    reg8514_restore_dac(g);
    reg8514_outb(g, kDacMask, 0xFF);
    reg8514_pause(g);
    g.d.p.drawing_lock = 0;
}

void reg8514_save_dac(Gd& g) {
    uint8_t* save = reg8514_data(g).dac_save;
    for (unsigned i = 0; i < 256; ++i) {
        reg8514_outb(g, kDacRIndex, uint8_t(i));
        for (unsigned c = 0; c < 3; ++c) save[3 * i + c] = g.in(kDacData);
    }
}

void reg8514_restore_dac(Gd& g) {
    const uint8_t* save = reg8514_data(g).dac_save;
    for (unsigned i = 0; i < 256; ++i) {
        reg8514_outb(g, kDacWIndex, uint8_t(i));
        for (unsigned c = 0; c < 3; ++c) {
            reg8514_outb(g, kDacData, save[3 * i + c]);
            reg8514_pause(g);
        }
    }
}

void reg8514_copy_vga_palette(Gd& g) {
    for (unsigned i = 0; i < 256; ++i) {
        reg8514_outb(g, kVgaReadIndex, uint8_t(i));
        reg8514_pause(g);
        uint8_t rgb[3];
        for (uint8_t& c : rgb) {
            c = g.in(kVgaData);
            reg8514_pause(g);
        }
        reg8514_outb(g, kDacWIndex, uint8_t(i));
        reg8514_pause(g);
        for (uint8_t c : rgb) {
            reg8514_outb(g, kDacData, c);
            reg8514_pause(g);
        }
    }
}

void ramdac_set_entry_8514(Gd& g, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    if (palette_saved(g)) {
        // The VGA picture is shown: the entry waits in DacSaveBuffer for the board's picture.
        uint8_t* e = &reg8514_data(g).dac_save[3 * index];
        e[0] = red;
        e[1] = green;
        e[2] = blue;
        return;
    }
    reg8514_outb(g, kDacWIndex, index);
    for (uint8_t c : {red, green, blue}) {
        reg8514_outb(g, kDacData, c);
        reg8514_pause(g);
    }
}

void gd_set_palette_entry_8514(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue) {
    ramdac_set_entry_8514(g, uint8_t(index), red, green, blue);  // BL, as the board takes it
}

void gd_get_palette_entry_8514(Gd& g, uint16_t index, pc::FarPtr rgb) {
    if (palette_saved(g)) {
        const uint8_t* e = &reg8514_data(g).dac_save[3 * uint8_t(index)];
        for (int c = 0; c < 3; ++c) g.mem().write8(rgb + uint16_t(c), e[c]);
        return;
    }
    reg8514_outb(g, kDacRIndex, uint8_t(index));
    for (int c = 0; c < 3; ++c) g.mem().write8(rgb + uint16_t(c), g.in(kDacData));
}

}  // namespace gd
