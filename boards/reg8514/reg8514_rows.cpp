// Pixel rows: one-row rectangle reads and writes with 16-bit byte-swapped transfers, and the one-bit
// formats fed as monochrome data (each byte to PIX_TRANS carries a group of four columns in bits 4-1).
#include "boards/reg8514/reg8514_rows.h"

#include "boards/reg8514/reg8514_data.h"
#include "boards/reg8514/reg8514_drawing.h"
#include "boards/reg8514/reg8514_io.h"
#include "boards/reg8514/reg8514_registers.h"

namespace gd {

using namespace r8514;

uint16_t reg8514_ror16(uint16_t v, unsigned n) {
    n &= 15;
    return n ? uint16_t(v >> n | v << (16 - n)) : v;
}
uint16_t reg8514_rol16(uint16_t v, unsigned n) { return reg8514_ror16(v, 16 - (n & 15)); }

namespace {
bool sixteen_colours(const Gd& g) { return g.d.desc.colour_mask == 15; }
uint16_t w12(int32_t v) { return uint16_t(v) & 0x0FFF; }

// Mixes and colours of the one-bit formats: 1 bits in the current colour and write mode, 0 bits leave the
// screen.
void reg8514_set_row_mix(Gd& g) {
    const Reg8514Data& t = reg8514_data(g);
    reg8514_wait_entries(g, 4);
    reg8514_out(g, kFrgdMix, uint16_t(kMixFrgdColor | reg8514_mix(t.kept_mode)));
    reg8514_out(g, kBkgdMix, 3);
    reg8514_out(g, kFrgdColor, g.d.win.colour);
    reg8514_out(g, kBkgdColor, 0);
}

// A run of source bytes as monochrome data from column x: two writes a byte and one closing write.
void send_mono_run(Gd& g, int16_t x, pc::FarPtr source, uint16_t bytes) {
    const unsigned r = 3 + unsigned(x & 3);
    uint8_t p = 0, b = 0;
    uint16_t last = 0;
    for (uint16_t i = 0; i < bytes; ++i) {
        b = g.mem().read8(source + i);
        const uint16_t w = reg8514_ror16(uint16_t(p << 8 | b), r);
        reg8514_out(g, kPixTrans, w);
        last = reg8514_rol16(w, 4);
        reg8514_out(g, kPixTrans, last);
        p = b;
    }
    reg8514_out(g, kPixTrans, reg8514_ror16(uint16_t(b << 8 | (last & 0xFF)), r));
}
}  // namespace

void read_pixel_row_8514(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr buffer) {
    if (count == 0) return;
    reg8514_wait_entries(g, 6);
    reg8514_multifunc(g, kPixCntl);
    reg8514_multifunc(g, kMinAxisPcnt);
    reg8514_out(g, kCurX, w12(x));
    reg8514_out(g, kCurY, w12(y));
    reg8514_out(g, kMajAxisPcnt, w12(count - 1));
    reg8514_out(g, kCmd, kCmdReadRow);
    while (!(g.in16(kGpStat) & kGpDataReady)) {
    }
    // Every word the command delivers is read; only count bytes are stored.
    if (!sixteen_colours(g)) {
        const uint16_t words = uint16_t((uint32_t(count) + 1) / 2);
        for (uint16_t i = 0; i < words; ++i) {
            const uint16_t w = g.in16(kPixTrans);
            g.mem().write8(buffer + uint16_t(2 * i), uint8_t(w));
            if (2u * i + 1 < count) g.mem().write8(buffer + uint16_t(2 * i + 1), uint8_t(w >> 8));
        }
        return;
    }
    const uint16_t words = uint16_t((uint32_t(count) + 3) / 4);
    for (uint16_t i = 0; i < words; ++i) {
        const uint16_t w = g.in16(kPixTrans);
        const uint8_t px[4] = {uint8_t(w >> 4 & 15), uint8_t(w & 15), uint8_t(w >> 12 & 15), uint8_t(w >> 8 & 15)};
        for (uint16_t k = 0; k < 4 && 4u * i + k < count; ++k) g.mem().write8(buffer + uint16_t(4 * i + k), px[k]);
    }
}

void write_pixel_row_8514(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source) {
    if (count == 0) return;
    reg8514_set_row_mix(g);
    const uint16_t format = g.d.p.row_format;
    if (format == 0) {
        reg8514_wait_entries(g, 7);
        reg8514_multifunc(g, kPixCntl);
        reg8514_multifunc(g, kMinAxisPcnt);
        reg8514_out(g, kFrgdMix, 0x47);  // the pixels replace the screen whatever the write mode
        reg8514_out(g, kCurX, w12(x));
        reg8514_out(g, kCurY, w12(y));
        reg8514_out(g, kMajAxisPcnt, w12(count - 1));
        reg8514_out(g, kCmd, kCmdWriteRow);
        reg8514_wait_entries(g, 8);
        // The last word is padded from the row itself: nothing is read past the source's count bytes.
        auto byte = [&](uint32_t i) { return g.mem().read8(source + uint16_t(i < count ? i : count - 1)); };
        if (!sixteen_colours(g)) {
            for (uint32_t i = 0; i < count; i += 2) reg8514_out(g, kPixTrans, uint16_t(byte(i) | byte(i + 1) << 8));
            return;
        }
        for (uint32_t i = 0; i < count; i += 4)
            reg8514_out(g, kPixTrans, uint16_t((byte(i) << 4 | (byte(i + 1) & 15)) | (byte(i + 2) << 4 | (byte(i + 3) & 15)) << 8));
        return;
    }
    if (format == 2) {
        reg8514_wait_entries(g, 7);
        reg8514_out(g, kMajAxisPcnt, 7);
        reg8514_multifunc(g, uint16_t(kMinAxisPcnt | w12(count - 1)));
        reg8514_multifunc(g, kPixCntlFromData);
        for (uint16_t i = 0; i < count; ++i) {
            reg8514_out(g, kCurX, w12(x));
            reg8514_out(g, kCurY, w12(int32_t(y) + i));
            reg8514_out(g, kCmd, kCmdMonoRun);
            send_mono_run(g, x, source + i, 1);
        }
        reg8514_wait_entries(g, 1);
        reg8514_multifunc(g, kPixCntl);
        return;
    }
    // One bit per pixel: whole bytes only, so the run's count is never below 8 pixels.
    const uint16_t bytes = uint16_t(count / 8);
    if (bytes == 0) return;
    reg8514_wait_entries(g, 7);
    reg8514_out(g, kMajAxisPcnt, w12(8 * bytes - 1));
    reg8514_multifunc(g, kMinAxisPcnt);
    reg8514_multifunc(g, kPixCntlFromData);
    reg8514_out(g, kCurX, w12(x));
    reg8514_out(g, kCurY, w12(y));
    reg8514_out(g, kCmd, kCmdMonoRun);
    send_mono_run(g, x, source, bytes);
    reg8514_wait_entries(g, 1);
    reg8514_multifunc(g, kPixCntl);
}

}  // namespace gd
