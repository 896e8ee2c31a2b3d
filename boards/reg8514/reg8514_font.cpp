// Text on the 8514/A back-end: the big font uploaded into off-screen memory and copied from there, the
// text font's cells through monochrome PIX_TRANS data, scaled glyphs dot by dot, and the FONT loader.
#include "boards/reg8514/reg8514_font.h"

#include <algorithm>
#include <cstring>

#include "boards/reg8514/reg8514_data.h"
#include "boards/reg8514/reg8514_drawing.h"
#include "boards/reg8514/reg8514_io.h"
#include "boards/reg8514/reg8514_registers.h"
#include "boards/reg8514/reg8514_rows.h"
#include "boards/reg8514/reg8514_screens.h"
#include "driver/clients/dos_client.h"
#include "driver/core/write_modes.h"

namespace gd {

using namespace r8514;

namespace {
constexpr uint16_t kSignature = 0x55AA;
constexpr uint16_t kHeaderBytes = 8;
constexpr uint16_t kTextFontBytes = 3584;  // TextFont: 256 glyphs of at most 14 rows
constexpr char kBigFontName[] = "gd_tlx11.fnt";

uint16_t w12(int32_t v) { return uint16_t(v) & 0x0FFF; }
uint16_t le16(const uint8_t* b) { return uint16_t(b[0] | b[1] << 8); }

// The text cell back to the text font's own size, the big font marked absent.
void reg8514_big_font_fail(Gd& g) {
    Reg8514Data& t = reg8514_data(g);
    t.big_font_loaded = 0;
    g.d.font.width = t.text_width;
    g.d.font.height = t.text_height;
}

// The configuration directory and the big font's name, cut to the path's room.
void reg8514_big_font_path(Gd& g) {
    char* path = reg8514_data(g).big_font_path;
    const size_t room = sizeof reg8514_data(g).big_font_path;
    const size_t dir = strnlen(g.d.config_dir, sizeof g.d.config_dir);
    const size_t n = std::min(dir, room - sizeof kBigFontName);
    std::memcpy(path, g.d.config_dir, n);
    std::memcpy(path + n, kBigFontName, sizeof kBigFontName);
}

// One glyph's rows from the record buffer into off-screen memory at the upload position, as monochrome
// 16-bit data (two groups of four columns a word, the high byte the earlier).
void reg8514_upload_glyph(Gd& g) {
    Reg8514Data& t = reg8514_data(g);
    const uint16_t width = t.big_width, height = t.big_height;
    const unsigned shift = unsigned(t.upload_x & 3);
    t.upload_bytes = uint16_t((shift + width - 1) / 8 + 1);
    reg8514_wait_entries(g, 3);
    reg8514_out(g, kMajAxisPcnt, uint16_t(width - 1));
    reg8514_multifunc(g, kMinAxisPcnt);
    reg8514_multifunc(g, kPixCntlFromData);
    reg8514_wait_entries(g, 3);
    for (uint16_t row = 0; row < height; ++row) {
        // The row's word, bit 15 leftmost, taken high byte first; each row from its own word.
        const uint8_t bytes[2] = {t.record[2 * row + 1], t.record[2 * row]};
        reg8514_wait_entries(g, 2);
        reg8514_out(g, kCurX, w12(t.upload_x));
        reg8514_out(g, kCurY, w12(t.upload_y));
        reg8514_wait_entries(g, 8);
        reg8514_out(g, kCmd, kCmdFontUpload);
        reg8514_wait_entries(g, 8);
        uint8_t previous = 0;
        for (uint16_t i = 0; i < t.upload_bytes; ++i) {
            const uint8_t b = i < 2 ? bytes[i] : 0;
            const uint8_t v = uint8_t((previous << 8 | b) >> shift);
            previous = b;
            reg8514_out(g, kPixTrans, uint16_t((v >> 4 & 0x0F) << 9 | (v & 0x0F) << 1));
        }
        ++t.upload_y;
    }
    reg8514_wait_entries(g, 1);
    reg8514_multifunc(g, kPixCntl);
}

// The glyph's place in off-screen memory.
int32_t glyph_x(const Gd& g, const Reg8514Data& t, uint8_t code) {
    return (code / t.per_column) * t.big_width + g.d.desc.xmax + 2;
}
int32_t glyph_y(const Reg8514Data& t, uint8_t code) { return (code % t.per_column) * t.big_height; }

// The off-screen glyph copied to WorkPoints 1 at its own size: plane 0 of the stored glyph chooses the
// foreground mix and colour, elsewhere the background mix the engine holds.
void reg8514_blit_glyph(Gd& g, uint8_t code) {
    const Reg8514Data& t = reg8514_data(g);
    const WorkPoints& p = g.d.work;
    reg8514_wait_entries(g, 8);
    reg8514_out(g, kCurX, w12(glyph_x(g, t, code)));
    reg8514_out(g, kCurY, w12(glyph_y(t, code)));
    reg8514_out(g, kDestXDiastp, w12(p.x1));
    reg8514_out(g, kDestYAxstp, w12(p.y1));
    reg8514_out(g, kMajAxisPcnt, uint16_t(t.big_width - 1));
    reg8514_multifunc(g, uint16_t(kMinAxisPcnt | (t.big_height - 1)));
    reg8514_multifunc(g, kPixCntlFromMemory);
    reg8514_out(g, kRdMask, 1);
    reg8514_wait_entries(g, 2);
    reg8514_out(g, kCmd, kCmdGlyphCopy);
    reg8514_multifunc(g, kPixCntl);
    // Every other read and copy takes all planes again.
    reg8514_wait_entries(g, 1);
    reg8514_out(g, kRdMask, 0xFFFF);
}

// Mixes and colours of a text cell: opaque, or XOR under the text cursor.
void reg8514_char_setup(Gd& g, bool text_cursor) {
    const Reg8514Data& t = reg8514_data(g);
    reg8514_wait_entries(g, 2);
    reg8514_out(g, kFrgdMix, text_cursor ? 0x25 : 0x27);
    reg8514_out(g, kBkgdMix, text_cursor ? 5 : 7);
    reg8514_wait_entries(g, 7);
    reg8514_multifunc(g, kPixCntlFromData);
    reg8514_out(g, kMajAxisPcnt, 7);
    reg8514_out(g, kFrgdColor, t.kept_colour);
    reg8514_out(g, kBkgdColor, t.kept_background);
}
}  // namespace

bool big_font_header_valid(const BigFontHeader& h) {
    return h.signature == kSignature && h.height >= 1 && h.height <= 20 && h.record_size >= 2 * h.height &&
           h.record_size <= kBigFontRecordMax && h.width >= 1 && h.width <= 13;
}

void reg8514_load_big_font(Gd& g) {
    Reg8514Data& t = reg8514_data(g);
    DriverData& d = g.d;
    // Only a 1280-wide start loads it; any other start leaves the text font's own cell.
    reg8514_big_font_fail(g);
    if (d.desc.xmax != 1279) return;
    t.upload_x = int16_t(d.desc.xmax + 2);
    t.upload_y = 0;
    reg8514_big_font_path(g);
    const dos::Result opened = dos::open(g, g.data_ptr(GD_R8514_FIELD(big_font_path)), 0);
    if (!opened.ok) return;
    t.font_handle = opened.value;
    if (d.p.clear_at_close == 0) reg8514_show_graphics(g);
    reg8514_set_colours(g, kWriteReplace, d.desc.colour_mask, 0);
    bool ok = false;
    const dos::Result head = dos::read(g, t.font_handle, g.data_ptr(GD_R8514_FIELD(record)), kHeaderBytes);
    const BigFontHeader h{le16(t.record), le16(t.record + 2), le16(t.record + 4), le16(t.record + 6)};
    if (head.ok && head.value == kHeaderBytes && big_font_header_valid(h)) {
        t.big_width = h.width;
        t.big_height = h.height;
        t.record_size = h.record_size;
        t.per_column = uint16_t(d.desc.ymax / h.height);
        t.glyphs_left = t.per_column;
        ok = true;
        for (;;) {
            // The upload stops at the memory's right edge.
            if (t.upload_x + h.width > kMemoryWidth) break;
            std::memset(t.record, 0, sizeof t.record);
            const dos::Result got = dos::read(g, t.font_handle, g.data_ptr(GD_R8514_FIELD(record)), t.record_size);
            if (!got.ok) {
                ok = false;
                break;
            }
            if (got.value == 0) break;
            t.rows_left = h.height;
            reg8514_upload_glyph(g);
            if (--t.glyphs_left == 0) {
                t.upload_x = int16_t(t.upload_x + h.width);
                t.upload_y = 0;
                t.glyphs_left = t.per_column;
            }
        }
    }
    if (ok) {
        d.font.width = t.big_width;
        d.font.height = t.big_height;
        t.big_font_loaded = 1;
    }
    dos::close(g, t.font_handle);
    drawing_lock_on_8514(g);
}

bool font_load_8514(Gd& g, uint16_t path) {
    const dos::Result opened = dos::open(g, g.data_ptr(path), 0);
    if (!opened.ok) return false;
    const uint16_t handle = opened.value;
    const dos::Result head = dos::read(g, handle, g.data_ptr(GD_FIELD(font_scratch)), kHeaderBytes);
    const FontHeader h = g.d.font_scratch;
    // This driver's TextFont holds 8 x 14 at most; a size of 0 is no font.
    if (!head.ok || head.value < kHeaderBytes || h.signature != kSignature || h.width < 1 || h.width > 8 ||
        h.height < 1 || h.height > 14 || 256u * h.height > kTextFontBytes) {
        dos::close(g, handle);
        return false;
    }
    const dos::Result glyphs = dos::read(g, handle, g.data_ptr(GD_FIELD(buffers.text_font)), uint16_t(256 * h.height));
    dos::close(g, handle);
    if (!glyphs.ok) return false;
    Reg8514Data& t = reg8514_data(g);
    t.text_width = h.width;
    t.text_height = h.height;
    // The cell follows the new font unless the big font holds it.
    if (!t.big_font_loaded) {
        g.d.font.width = h.width;
        g.d.font.height = h.height;
    }
    g.d.font.signature = h.signature;
    g.d.font_reversed = 0;
    return true;
}

void draw_glyph_scaled_8514(Gd& g) {
    const GlyphDescriptor gl = g.d.glyph;
    Reg8514Data& t = reg8514_data(g);
    uint16_t scale = gl.scale;
    if ((scale & 7) == 0) scale = 1;
    scale &= 0x0F;
    const bool marker = gl.table == GD_FIELD(marker_font);
    if (!marker && gl.code >= 10 && t.big_font_loaded) {
        // Characters come from the big font at its own size; an erase copies the blank, wholly erased.
        uint8_t code = uint8_t(gl.code);
        if ((t.kept_mode & 7) == kWriteErase) {
            code = ' ';
            reg8514_wait_entries(g, 1);
            reg8514_out(g, kBkgdMix, 1);
        }
        reg8514_blit_glyph(g, code);
        return;
    }
    const uint16_t width = std::min<uint16_t>(gl.width, 8), height = gl.height;
    if (width == 0 || height == 0) return;
    WorkPoints& p = g.d.work;
    const int16_t x0 = p.x1, y0 = p.y1;
    const uint16_t mode = t.kept_mode, colour = t.kept_colour, background = t.kept_background;
    const bool zeros_drawn = (mode & 7) != kWriteOr && (mode & 7) != kWriteXor;
    const uint16_t first = uint16_t(gl.table + (gl.code & 0xFF) * height);
    int16_t y = y0;
    for (uint16_t row = 0; row < height; ++row) {
        const uint8_t bits = g.mem().read8(g.data_ptr(uint16_t(first + row)));
        for (uint16_t ry = 0; ry < scale; ++ry, ++y) {
            int16_t x = x0;
            for (uint16_t col = 0; col < width; ++col) {
                // The text font's rows have bit 7 leftmost; the marker font is kept with bit 0 leftmost.
                const bool on = marker ? (bits >> col) & 1 : (bits >> (7 - col)) & 1;
                for (uint16_t rx = 0; rx < scale; ++rx, ++x) {
                    p.x1 = x;
                    p.y1 = y;
                    if (on) {
                        draw_dot_8514(g);
                    } else if (zeros_drawn) {
                        reg8514_set_colours(g, kWriteErase, 0, 0);
                        draw_dot_8514(g);
                        reg8514_set_colours(g, mode, colour, background);
                    }
                }
            }
        }
    }
    p.x1 = x0;
    p.y1 = y0;
}

void draw_glyph_cell_8514(Gd& g, uint8_t code) {
    const Reg8514Data& t = reg8514_data(g);
    reg8514_char_setup(g, false);
    const WorkPoints p = g.d.work;
    if (t.big_font_loaded) {
        reg8514_wait_status(g, 0x02FF, "an idle engine");
        reg8514_blit_glyph(g, code);
        return;
    }
    const uint16_t height = g.d.font.height;
    const uint16_t first = uint16_t(GD_FIELD(buffers.text_font) + code * height);
    const unsigned r = 3 + unsigned(p.x1 & 3);
    for (uint16_t row = 0; row < height; ++row) {
        reg8514_wait_entries(g, 5);
        reg8514_out(g, kCurX, w12(p.x1));
        reg8514_out(g, kCurY, w12(int32_t(p.y1) + row));
        reg8514_out(g, kCmd, kCmdMonoRun);
        const uint16_t w = reg8514_ror16(g.mem().read8(g.data_ptr(uint16_t(first + row))), r);
        reg8514_out(g, kPixTrans, w & 0x1E);
        reg8514_out(g, kPixTrans, reg8514_rol16(w, 4) & 0x1E);
        if (p.x1 & 3) reg8514_out(g, kPixTrans, reg8514_rol16(w, 8) & 0x1E);
    }
    reg8514_wait_entries(g, 1);
    reg8514_multifunc(g, kPixCntl);
}

}  // namespace gd
