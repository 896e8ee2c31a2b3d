// The PCX writer of the hard copy and escape 52.
#include "driver/files/pcx_writer.h"

#include <algorithm>
#include <cstring>

#include "driver/clients/dos_client.h"
#include "driver/core/variant.h"
#include "driver/core/write_modes.h"
#include "driver/files/image_reader.h"

namespace gd {

namespace {
constexpr uint8_t kPaletteMark = 0x0C;
constexpr uint16_t kTrailerBytes = 1 + 256 * 3;
constexpr uint16_t kHeaderPalette = 16, kHeaderPaletteEntries = 16;
constexpr uint8_t kMaxRun = 63;
constexpr uint16_t kProgressColour = 7;
static_assert(kTrailerBytes <= sizeof(DriverBuffers::row_buffer));

void put_word(uint8_t* p, int16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(uint16_t(v) >> 8);
}

bool write_all(Gd& g, uint16_t handle, uint16_t data_offset, uint16_t count) {
    const dos::Result r = dos::write(g, handle, g.data_ptr(data_offset), count);
    return r.ok && r.value == count;
}

// Header: bytes 0-3 = 10, 5 (version), 1 (run-length), 8 (bits per pixel); the corners; width and
// height in the resolution fields; palette entries 0-15 as the board holds them; one plane; bytes per
// line = width. The rest is 0.
void header_fill(Gd& g, ScreenRect r) {
    uint8_t* h = g.d.image.pcx_header;
    std::memset(h, 0, kPcxHeaderBytes);
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = 8;
    const int16_t width = int16_t(r.x2 - r.x1 + 1), height = int16_t(r.y2 - r.y1 + 1);
    put_word(h + 4, r.x1);
    put_word(h + 6, r.y1);
    put_word(h + 8, r.x2);
    put_word(h + 10, r.y2);
    put_word(h + 12, width);
    put_word(h + 14, height);
    for (uint16_t i = 0; i < kHeaderPaletteEntries; ++i)
        backend_ops(g).gd_get_palette_entry(g, i, g.data_ptr(uint16_t(GD_FIELD(image.pcx_header) + kHeaderPalette + 3 * i)));
    h[65] = 1;
    put_word(h + 66, width);
}

// The trailer in the row buffer: 0x0C, then entries 0 up to the colour mask, the others 0.
void trailer_fill(Gd& g) {
    uint8_t* t = g.d.buffers.row_buffer;
    std::memset(t, 0, kTrailerBytes);
    t[0] = kPaletteMark;
    const uint16_t last = std::min<uint16_t>(g.d.desc.colour_mask, 255);
    for (uint16_t i = 0; i <= last; ++i)
        backend_ops(g).gd_get_palette_entry(g, i, g.data_ptr(uint16_t(GD_FIELD(buffers.row_buffer) + 1 + 3 * i)));
}

// The XOR line over the row being written; drawn twice, it leaves the screen as it was.
void progress_line(Gd& g, ScreenRect r, int16_t y) {
    backend_ops(g).acrtc_set_colours(g, kWriteXor, kProgressColour, kProgressColour);
    line_abs(g, ScreenRect{r.x1, y, r.x2, y});
}

bool flush(Gd& g, uint16_t handle) {
    ImageState& im = g.d.image;
    const uint16_t n = im.encoder_count;
    im.encoder_count = 0;
    return n == 0 || write_all(g, handle, GD_FIELD(image.encoder_out), n);
}

bool put(Gd& g, uint16_t handle, uint8_t b) {
    ImageState& im = g.d.image;
    im.encoder_out[im.encoder_count++] = b;
    return im.encoder_count < kPcxEncoderBytes || flush(g, handle);
}

// The rectangle in order and cut to the screen (and to the row buffer's width); false when nothing is left.
bool cut_to_screen(const Gd& g, ScreenRect& r) {
    const int16_t xmax = int16_t(g.d.desc.xmax), ymax = int16_t(g.d.desc.ymax);
    ScreenRect o{std::max<int16_t>(std::min(r.x1, r.x2), 0), std::max<int16_t>(std::min(r.y1, r.y2), 0),
                 std::min(std::max(r.x1, r.x2), xmax), std::min(std::max(r.y1, r.y2), ymax)};
    o.x2 = int16_t(std::min<int32_t>(o.x2, int32_t(o.x1) + kImageRowPixels - 1));
    if (o.x1 > o.x2 || o.y1 > o.y2) return false;
    r = o;
    return true;
}

bool write_file(Gd& g, uint16_t handle, ScreenRect r) {
    if (!write_all(g, handle, GD_FIELD(image.pcx_header), kPcxHeaderBytes)) return false;
    const uint16_t width = uint16_t(r.x2 - r.x1 + 1);
    const pc::FarPtr row = g.data_ptr(GD_FIELD(buffers.row_buffer));
    for (int16_t y = r.y1; y <= r.y2; ++y) {
        backend_ops(g).read_pixel_row(g, r.x1, y, width, row);
        progress_line(g, r, y);
        const bool ok = pcx_encode_line(g, handle, width);
        progress_line(g, r, y);
        if (!ok) return false;
    }
    trailer_fill(g);
    return write_all(g, handle, GD_FIELD(buffers.row_buffer), kTrailerBytes);
}
}  // namespace

bool pcx_encode_line(Gd& g, uint16_t handle, uint16_t width) {
    const uint8_t* row = g.d.buffers.row_buffer;
    g.d.image.encoder_count = 0;
    for (uint16_t p = 0; p < width;) {
        uint8_t n = 1;
        while (n < kMaxRun && p + n < width && row[p + n] == row[p]) ++n;
        if (!put(g, handle, uint8_t(0xC0 | n)) || !put(g, handle, row[p])) return false;
        p = uint16_t(p + n);
    }
    return flush(g, handle);
}

bool pcx_write(Gd& g, ScreenRect r, pc::FarPtr name) {
    if (!cut_to_screen(g, r)) return false;
    header_fill(g, r);
    const dos::Result created = dos::create(g, name, 0);
    if (!created.ok) return false;
    const bool written = write_file(g, created.value, r);
    const bool closed = dos::close(g, created.value).ok;
    if (written && closed) return true;
    dos::remove(g, name);  // no part of a picture is left
    return false;
}

}  // namespace gd
