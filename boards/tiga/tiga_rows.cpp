// Pixel rows through the TIGA link: one byte per pixel as block transfers to the frame buffer (two pixels a
// byte at 16 colours), the other row formats through the board module.
#include <algorithm>

#include "boards/tiga/tiga_data.h"
#include "boards/tiga/tiga_drawing.h"
#include "boards/tiga/tiga_link.h"
#include "boards/tiga/tiga_start.h"

namespace gd {

namespace {
constexpr uint16_t kPixelAddress = 0x3E43;
constexpr uint16_t kGetPixel = 0x3C1A;
constexpr uint16_t kPixelRowFunction = 0x0D;
constexpr uint16_t kColumnFormat = 2;

uint32_t pixel_address(Gd& g, int16_t x, int16_t y) {
    const uint32_t a = tiga_word_call(g, tiga_entry::kCmdResult, kPixelAddress, {x, y});
    tiga_data(g).row_address = a;
    return a;
}

uint8_t source_byte(Gd& g, pc::FarPtr p, uint16_t i) { return g.mem().read8(pc::FarPtr{p.seg, uint16_t(p.off + i)}); }

// The part of a row that lies on the screen: x moved to 0 and the source on, the count cut at xmax.
// False when nothing of it is on the screen.
bool clip_row(Gd& g, int16_t& x, int16_t y, uint16_t& count, pc::FarPtr& p) {
    const int32_t xmax = g.d.desc.xmax, ymax = g.d.desc.ymax;
    if (count == 0 || y < 0 || y > ymax || x > xmax) return false;
    int32_t first = x, n = count;
    if (first < 0) {
        n += first;
        p.off = uint16_t(p.off - first);
        first = 0;
    }
    n = std::min<int32_t>(n, xmax + 1 - first);
    if (n <= 0) return false;
    x = int16_t(first);
    count = uint16_t(n);
    return true;
}

// 16 colours: pixels from x (a multiple of 4) packed two to a byte, the first in the low nibble, in pieces
// of the pack buffer.
void write_packed(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr src) {
    TigaData& t = tiga_data(g);
    const uint16_t piece_pixels = uint16_t(sizeof t.row_pack * 2);
    for (uint16_t done = 0; done < count;) {
        const uint16_t n = std::min<uint16_t>(piece_pixels, uint16_t(count - done));
        for (uint16_t i = 0; i < n; i = uint16_t(i + 2))
            t.row_pack[i / 2] = uint8_t((source_byte(g, src, uint16_t(done + i)) & 15) |
                                        (source_byte(g, src, uint16_t(done + i + 1)) & 15) << 4);
        tiga_host_to_board(g, g.data_ptr(GD_TIGA_FIELD(row_pack)), pixel_address(g, int16_t(x + done), y), n / 2u);
        tiga_wait_board(g);
        done = uint16_t(done + n);
    }
}
}  // namespace

void write_pixel_row_tiga(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr src) {
    if (!tiga_started(g)) return;
    const uint16_t format = g.d.p.row_format;
    if (format != 0) {
        if (count == 0) return;
        const uint16_t bytes = format == kColumnFormat ? count : uint16_t((uint32_t(count) + 7) / 8);
        tiga_block_call(g, tiga_module_function(g, kPixelRowFunction),
                        {g.d.win.write_mode, format, g.d.win.colour, bytes, y, x}, src, bytes);
        return;
    }
    if (!clip_row(g, x, y, count, src)) return;
    const uint16_t mask = g.d.desc.colour_mask;
    if (mask == 255) {
        tiga_host_to_board(g, src, pixel_address(g, x, y), count);
        tiga_wait_board(g);
        return;
    }
    if (mask != 15) return;
    while (count != 0 && (x & 3) != 0) {
        tiga_put_pixel(g, x, y, source_byte(g, src, 0));
        ++x;
        ++src.off;
        --count;
    }
    while (count != 0 && (count & 3) != 0) {
        --count;
        tiga_put_pixel(g, int16_t(x + count), y, source_byte(g, src, count));
    }
    if (count != 0) write_packed(g, x, y, count, src);
}

void read_pixel_row_tiga(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr dst) {
    if (!tiga_started(g)) return;
    // Pixels off the screen read 0.
    for (uint16_t i = 0; i < count; ++i) g.mem().write8(pc::FarPtr{dst.seg, uint16_t(dst.off + i)}, 0);
    if (!clip_row(g, x, y, count, dst)) return;
    const uint16_t mask = g.d.desc.colour_mask;
    auto single = [&](int16_t px, uint16_t i) {
        const uint32_t v = tiga_word_call(g, tiga_entry::kCmdResult, kGetPixel, {px, y});
        g.mem().write8(pc::FarPtr{dst.seg, uint16_t(dst.off + i)}, uint8_t(v));
    };
    if (mask == 255) {
        tiga_board_to_host(g, pixel_address(g, x, y), dst, count);
        tiga_wait_board(g);
        return;
    }
    if (mask != 15) return;
    while (count != 0 && (x & 3) != 0) {
        single(x, 0);
        ++x;
        ++dst.off;
        --count;
    }
    if (count & 1) {
        --count;
        single(int16_t(x + count), count);
    }
    if (count == 0) return;
    // The packed bytes land in the upper half of the area and are unpacked in place, from the front.
    const uint16_t half = uint16_t(count / 2);
    const pc::FarPtr upper{dst.seg, uint16_t(dst.off + half)};
    tiga_board_to_host(g, pixel_address(g, x, y), upper, half);
    tiga_wait_board(g);
    for (uint16_t i = 0; i < half; ++i) {
        const uint8_t b = source_byte(g, upper, i);
        g.mem().write8(pc::FarPtr{dst.seg, uint16_t(dst.off + 2 * i)}, uint8_t(b & 15));
        g.mem().write8(pc::FarPtr{dst.seg, uint16_t(dst.off + 2 * i + 1)}, uint8_t(b >> 4));
    }
}

}  // namespace gd
