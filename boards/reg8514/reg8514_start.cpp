// The board probe at install, the choice of a monitor timing from the patch area, one- or two-screen
// operation, the display programming and the engine's defaults.
#include "boards/reg8514/reg8514_start.h"

#include <algorithm>

#include "boards/reg8514/reg8514_data.h"
#include "boards/reg8514/reg8514_font.h"
#include "boards/reg8514/reg8514_io.h"
#include "boards/reg8514/reg8514_registers.h"
#include "boards/reg8514/reg8514_screens.h"
#include "driver/clients/dos_client.h"
#include "driver/screen/screen_layout.h"

namespace gd {

using namespace r8514;

namespace {
constexpr uint8_t kNoBoardExit = 3;

reg8514::PatchTiming timing_at(Gd& g, uint16_t address) {
    std::array<uint8_t, reg8514::kPatchTimingBytes> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = g.mem().read8(g.data_ptr(uint16_t(address + i)));
    return reg8514::patch_timing_from_bytes(bytes);
}

// The screen's size as asked for: xmax and ymax, an odd value counted one up.
uint16_t asked(uint16_t v) { return (v & 1) ? uint16_t(v + 1) : v; }
}  // namespace

void board_install_hook_8514(Gd& g) {
    reg8514_out(g, kSubsysCntl, 0x9000);
    reg8514_out(g, kSubsysCntl, 0x5000);
    reg8514_out(g, kErrTerm, 0x5A5A);
    if (g.in16(kErrTerm) != 0x5A5A) dos::exit(g, kNoBoardExit);
}

bool reg8514_timing_accepted(Gd& g) { return reg8514_data(g).accepted_timing != 0; }

uint16_t reg8514_find_timing(Gd& g) {
    Reg8514Data& t = reg8514_data(g);
    const uint16_t count = t.patch.header.count;
    if (count == 0) return 0;
    // Never more slots than the area has, whatever count and capacity say.
    const size_t slots = std::min<size_t>({count, t.patch.header.capacity, reg8514::kPatchSlots});
    const uint16_t w = asked(g.d.desc.xmax), h = asked(g.d.desc.ymax);
    t.patch.trailer.chosen_timing = 0;
    for (size_t i = 0; i < slots; ++i) {
        const reg8514::PatchTiming& s = t.patch.slots[i];
        if (s.width == w && s.height == h && s.bits_per_pixel == 8) {
            t.patch.trailer.chosen_timing = patch_slot_address(i);
            break;
        }
    }
    return t.patch.trailer.chosen_timing;
}

uint16_t reg8514_start_graphics(Gd& g) {
    DriverData& d = g.d;
    Reg8514Data& t = reg8514_data(g);
    t.accepted_timing = 0;
    const uint16_t chosen = reg8514_find_timing(g);
    if (chosen == 0) return 0xFFFF;
    const uint16_t width = timing_at(g, chosen).width;
    if (width == 1024) {
        d.desc.xmax = 1023;
        d.desc.ymax = 767;
    } else if (width == 1280) {
        d.desc.xmax = 1279;
        d.desc.ymax = 1023;
    } else {
        return 0xFFFF;
    }
    t.accepted_timing = chosen;
    d.desc.colour_mask = 255;
    const uint16_t screens = g.in16(0x5AE8) & 3;
    if (screens == 1 || screens == 2) {
        d.p.clear_at_close = 0;  // dual_screen
        d.p.close_clear_bits = 0xFFFF;  // screen_release
        return 0;
    }
    d.p.clear_at_close = 0xFFFF;
    reg8514_show_graphics(g);
    reg8514_wait_vblanks(g);
    reg8514_outb(g, kDacMask, 0xFF);
    reg8514_save_dac(g);
    return 0;
}

uint16_t board_init_8514(Gd& g) {
    if (const uint16_t failed = reg8514_start_graphics(g)) return failed;
    reg8514_load_big_font(g);
    layout_reset(g);
    return 0;
}

void reg8514_set_mode(Gd& g) {
    const uint16_t at = reg8514_data(g).accepted_timing;
    if (at == 0) return;  // never programmed from a slot no graphics start accepted
    const reg8514::PatchTiming t = timing_at(g, at);
    reg8514_outb(g, kDacMask, 0);
    reg8514_out(g, kSubsysCntl, 0x2000);
    reg8514_delay(g);
    reg8514_out(g, kSubsysCntl, 0x8000);
    reg8514_delay(g);
    reg8514_out(g, kSubsysCntl, 0x500F);
    reg8514_delay(g);
    reg8514_out(g, kDispCntl, uint16_t(t.disp_cntl | 0x40));
    reg8514_multifunc(g, 0x5006);
    reg8514_out(g, kHTotal, t.h_total);
    reg8514_out(g, kHSyncStrt, t.h_sync_start);
    reg8514_out(g, kHSyncWid, t.h_syn_width);
    reg8514_out(g, kVTotal, t.v_total);
    reg8514_out(g, kVSyncStrt, t.v_sync_start);
    reg8514_out(g, kVSyncWid, t.v_syn_width);
    reg8514_out(g, kHDisp, t.h_disp);
    reg8514_out(g, kVDisp, t.v_disp);
    reg8514_out(g, kDispCntl, uint16_t(t.disp_cntl | 0x20));
    reg8514_out(g, kAdvfuncCntl, 7);
    reg8514_outb(g, 0x5EE9, uint8_t((t.ec3 >> 8) | 0x10));
    reg8514_outb(g, 0x5EE8, 0xC0);
    reg8514_outb(g, 0x72EC, uint8_t(t.gen_cntl));
    reg8514_outb(g, 0x72ED, uint8_t(t.input_clk));
    reg8514_outb(g, 0x72EA, uint8_t(t.output_clk));
    reg8514_outb(g, 0x72EB, uint8_t(t.mux_cntl));
    reg8514_out(g, 0x5AE8, uint16_t(g.in16(0x5AE8) | 0x2000));
    reg8514_out(g, 0x52E8, 0xB880);
    reg8514_out(g, 0x56E8, 8);
    reg8514_out(g, 0x46E8, 8);
    reg8514_out(g, kDacMask, 0x00FF);  // a word: DAC_R_INDEX gets the 0
    reg8514_out(g, kDispCntl, t.disp_cntl);
}

void reg8514_reset_engine(Gd& g) {
    reg8514_wait_entries(g, 8);
    reg8514_out(g, kFrgdMix, 0x27);
    reg8514_out(g, kBkgdMix, 7);
    reg8514_multifunc(g, 0x1000);
    reg8514_multifunc(g, 0x2000);
    reg8514_multifunc(g, 0x3FFF);
    reg8514_multifunc(g, 0x4FFF);
    reg8514_out(g, kWrtMask, 0xFFFF);
    reg8514_multifunc(g, kPixCntl);
    reg8514_wait_entries(g, 5);
    reg8514_out(g, kCurX, 0);
    reg8514_out(g, kCurY, 0);
    reg8514_out(g, kFrgdColor, 0xFFFF);
    reg8514_out(g, kBkgdColor, 0);
    // Every read and copy takes all planes: the board's RD_MASK is not known at power-on.
    reg8514_out(g, kRdMask, 0xFFFF);
}

void reg8514_wait_vblanks(Gd& g) {
    for (int i = 0; i < 64; ++i) {
        reg8514_outb(g, kSubsysCntl, 1);
        while (!(g.in16(kSubsysStat) & 1)) {
        }
    }
}

void reg8514_wait_vga_retraces(Gd& g) {
    for (int i = 0; i < 64; ++i) {
        while (!(g.in(kVgaStatus) & 8)) {
        }
        while (g.in(kVgaStatus) & 8) {
        }
    }
}

}  // namespace gd
