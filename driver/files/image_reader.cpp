// Reading a picture file into a rectangle: the file's kind from its name, the placement of its rows and
// each row drawn through the pixel-row writer.
#include "driver/files/image_reader.h"

#include <algorithm>

#include "driver/clients/dos_client.h"
#include "driver/core/strings.h"
#include "driver/screen/later_steps.h"
#include "driver/screen/pixel_rows.h"

namespace gd {

namespace {
constexpr uint16_t kKindOther = 0, kKindPcx = 1, kKindBmp = 2, kKindIco = 3;

// The last three characters before the NUL, compared case-sensitively (the dot is not looked at).
uint16_t kind_of(Gd& g, pc::FarPtr name) {
    const uint16_t n = str_length(g, name);
    if (n < 3) return kKindOther;
    char ext[3];
    for (uint16_t i = 0; i < 3; ++i) ext[i] = char(g.mem().read8(pc::FarPtr{name.seg, uint16_t(name.off + n - 3 + i)}));
    auto is = [&](const char* t) { return ext[0] == t[0] && ext[1] == t[1] && ext[2] == t[2]; };
    if (is("PCX")) return kKindPcx;
    if (is("BMP")) return kKindBmp;
    if (is("ICO")) return kKindIco;
    return kKindOther;
}

void pcx_branch(Gd& g, int16_t w, int16_t h) {
    if (!pcx_read_header(g)) return;
    image_fit(g, pcx_width(g), pcx_height(g), w, h);
    g.d.image.status = pcx_decode_rows(g) ? kImageRead : kImageNotRead;
}
}  // namespace

uint16_t image_read(Gd& g, int16_t x, int16_t y, int16_t x_end, int16_t y_end, pc::FarPtr name) {
    ImageState& im = g.d.image;
    im.status = kImageNotRead;
    const int16_t w = int16_t(x_end - x), h = int16_t(y_end - y);
    if (w <= 0 || h <= 0) return im.status;
    im.x = x;
    im.y = y;
    const dos::Result opened = dos::open(g, name, 0);
    if (!opened.ok) return im.status;
    im.handle = opened.value;
    image_buffer_reset(g);
    im.kind = kind_of(g, name);
    switch (im.kind) {
    case kKindPcx: pcx_branch(g, w, h); break;
    case kKindBmp: bmp_branch(g, w, h); break;
    case kKindIco: ico_branch(g, w, h); break;
    default: break;
    }
    dos::close(g, im.handle);
    return im.status;
}

void image_fit(Gd& g, uint16_t image_w, uint16_t image_h, int16_t w, int16_t h) {
    ImageState& im = g.d.image;
    const uint16_t tw = uint16_t(w), th = uint16_t(h);
    im.crop = 0;
    im.skip = 0;
    im.row_index = 0;
    im.count = std::min(image_w, tw);
    if (image_w < tw) im.x = int16_t(im.x + ((tw - image_w) >> 1));
    if (image_w > tw) im.crop = uint16_t((image_w - tw) >> 1);
    im.rows_left = std::min(image_h, th);
    if (image_h < th) im.y = int16_t(im.y + ((th - image_h) >> 1));
    if (image_h > th) im.skip = uint16_t((image_h - th) >> 1);
}

bool image_put_row(Gd& g) {
    ImageState& im = g.d.image;
    if (im.row_index < im.skip) return false;
    if (im.rows_left == 0) return true;
    --im.rows_left;
    int32_t x = im.x, y = im.y;
    uint16_t count = std::min<uint16_t>(im.count, uint16_t(kImageRowPixels - std::min(im.crop, kImageRowPixels)));
    RowCut cut;
    if (!row_place(g, x, y, count) || !row_cut_to_screen(g, x, y, count, cut)) return true;
    const uint16_t first = uint16_t(im.crop + cut.skip);
    const uint8_t mask = uint8_t(g.d.desc.colour_mask);
    for (uint16_t i = 0; i < cut.count; ++i) g.d.buffers.row_buffer[first + i] &= mask;
    write_pixel_row_bytes(g, cut.x, int16_t(y), cut.count, g.data_ptr(uint16_t(GD_FIELD(buffers.row_buffer) + first)));
    return true;
}

}  // namespace gd
