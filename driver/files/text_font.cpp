// The text font: the built-in 8 x 14 glyphs, FONT files read over them, and the turn of every row for the
// chip's patterns (bit 0 = leftmost pixel) once per font.
#include "driver/files/text_font.h"

#include "driver/clients/dos_client.h"

namespace gd {

namespace {
constexpr uint16_t kSignature = 0x55AA;
constexpr uint16_t kHeaderBytes = sizeof(FontHeader);

bool header_valid(const FontHeader& h) {
    return h.signature == kSignature && h.width >= 1 && h.width <= 16 && h.height >= 1 && h.height <= 24;
}

uint16_t reverse16(uint16_t v) {
    uint16_t out = 0;
    for (int i = 0; i < 16; ++i)
        if (v & (1u << i)) out = uint16_t(out | 1u << (15 - i));
    return out;
}

// Every row of the store's glyphs of the live font turned round; doing it twice gives the file's order
// back (bits above a narrow font's width are dropped; no drawing uses them).
void turn_rows(Gd& g) {
    const FontHeader& f = g.d.font;
    if (!header_valid(f)) return;
    uint8_t* store = g.d.buffers.text_font;
    const uint16_t bytes = font_glyph_bytes(f.width, f.height);
    if (f.width <= 8) {
        for (uint16_t i = 0; i < bytes; ++i) store[i] = font_reverse_bits(store[i], f.width);
        return;
    }
    for (uint16_t i = 0; i < bytes; i = uint16_t(i + 2)) {
        const uint16_t row = uint16_t(store[i] | store[i + 1] << 8);
        const uint16_t turned = reverse16(row);
        store[i] = uint8_t(turned);
        store[i + 1] = uint8_t(turned >> 8);
    }
}

// The store back in file order, so that glyphs a short file leaves in place are turned only once.
void font_unreverse(Gd& g) {
    if (g.d.font_reversed == 0) return;
    turn_rows(g);
    g.d.font_reversed = 0;
}
}  // namespace

bool font_load(Gd& g, uint16_t path) {
    dos::Result opened = dos::open(g, g.data_ptr(path), 0);
    if (!opened.ok) return false;
    const uint16_t handle = opened.value;
    const dos::Result head = dos::read(g, handle, g.data_ptr(GD_FIELD(font_scratch)), kHeaderBytes);
    const FontHeader scratch = g.d.font_scratch;
    if (!head.ok || head.value < kHeaderBytes || !header_valid(scratch)) {
        dos::close(g, handle);
        return false;
    }
    const bool was_reversed = g.d.font_reversed != 0;
    font_unreverse(g);
    const uint16_t bytes = font_glyph_bytes(scratch.width, scratch.height);
    const dos::Result glyphs = dos::read(g, handle, g.data_ptr(GD_FIELD(buffers.text_font)), bytes);
    dos::close(g, handle);
    if (!glyphs.ok) {
        if (was_reversed) font_reverse_rows(g);  // the font in use, as it was
        return false;
    }
    g.d.font = scratch;
    g.d.font_reversed = 0;
    return true;
}

void font_reverse_rows(Gd& g) {
    if (g.d.font_reversed != 0) return;
    g.d.font_reversed = 1;
    turn_rows(g);
}

const std::array<uint8_t, kMarkerFontBytes> kMarkerFont{{
    0x7F, 0x41, 0x41, 0x41, 0x41, 0x41, 0x7F, 0x00,  // 0 square outline
    0x1C, 0x22, 0x41, 0x49, 0x41, 0x22, 0x1C, 0x00,  // 1 circle with centre dot
    0x00, 0x00, 0x00, 0x08, 0x1C, 0x3E, 0x7F, 0x08,  // 2 solid triangle with a stem pixel below
    0x49, 0x2A, 0x1C, 0x3E, 0x1C, 0x2A, 0x49, 0x00,  // 3 asterisk
    0x00, 0x08, 0x14, 0x22, 0x7F, 0x00, 0x00, 0x00,  // 4 triangle outline
    0x49, 0x2A, 0x1C, 0x7F, 0x1C, 0x2A, 0x49, 0x00,  // 5 asterisk with bar
    0x00, 0x1C, 0x3E, 0x3E, 0x3E, 0x1C, 0x00, 0x00,  // 6 small disc
    0x1C, 0x3E, 0x7F, 0x7F, 0x7F, 0x3E, 0x1C, 0x00,  // 7 large disc
    0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08, 0x00,  // 8 plus
    0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x00, 0x00,  // 9 dash
}};

std::array<uint8_t, kMarkerFontBytes> marker_font_for_chip() {
    std::array<uint8_t, kMarkerFontBytes> out{};
    for (uint16_t i = 0; i < kMarkerFontBytes; ++i) out[i] = font_reverse_bits(kMarkerFont[i], kMarkerCell);
    return out;
}

}  // namespace gd
