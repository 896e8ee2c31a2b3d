#include "driver/files/image_escapes.h"

#include "driver/clients/dos_client.h"
#include "driver/files/image_reader.h"
#include "driver/files/pcx_writer.h"
#include "driver/screen/cursor.h"
#include "driver/screen/later_steps.h"

namespace gd {

namespace {
constexpr uint16_t kInfoNoFile = 1, kInfoReadError = 2, kInfoNotPcx8 = 3;
constexpr uint16_t kPcxColours = 256;

uint16_t block_word(Gd& g, const pc::Regs& r, uint16_t index) {
    return g.mem().read16(pc::FarPtr{r.es, uint16_t(r.si + 2 * index)});
}
pc::FarPtr block_name(Gd& g, const pc::Regs& r) { return pc::FarPtr{block_word(g, r, 2), block_word(g, r, 1)}; }

void put_words(Gd& g, pc::FarPtr at, uint16_t a, uint16_t b, uint16_t c) {
    g.mem().write16(at, a);
    g.mem().write16(at + 2, b);
    g.mem().write16(at + 4, c);
}

uint16_t header_word(const Gd& g, uint16_t at) { return uint16_t(g.d.image.pcx_header[at] | g.d.image.pcx_header[at + 1] << 8); }

uint16_t image_info(Gd& g, pc::FarPtr name, pc::FarPtr out) {
    const dos::Result opened = dos::open(g, name, 0);
    if (!opened.ok) return kInfoNoFile;
    const dos::Result read = dos::read(g, opened.value, g.data_ptr(GD_FIELD(image.pcx_header)), kPcxHeaderBytes);
    dos::close(g, opened.value);
    const uint8_t* h = g.d.image.pcx_header;
    uint16_t status = 0;
    if (!read.ok || read.value != kPcxHeaderBytes) status = kInfoReadError;
    else if (h[0] != 10 || h[3] != 8) status = kInfoNotPcx8;
    if (status != 0) {
        put_words(g, out, 0, 0, 0);
        return status;
    }
    put_words(g, out, uint16_t(header_word(g, 8) - header_word(g, 4) + 1), uint16_t(header_word(g, 10) - header_word(g, 6) + 1),
              kPcxColours);
    return 0;
}
}  // namespace

void gd_image_info(Gd& g, pc::Regs& r) {
    const pc::FarPtr out{block_word(g, r, 4), block_word(g, r, 3)};
    r.ax = image_info(g, block_name(g, r), out);
    r.dx = 0;
}

void gd_image_load(Gd& g, pc::Regs& r) {
    cursor_hide(g);
    const int16_t x = int16_t(block_word(g, r, 3)), y = int16_t(block_word(g, r, 4));
    const int16_t w = int16_t(block_word(g, r, 5)), h = int16_t(block_word(g, r, 6));
    const uint16_t absolute = g.d.win.absolute_rows;
    g.d.win.absolute_rows = 0;
    r.ax = image_read(g, x, y, int16_t(x + w), int16_t(y + h), block_name(g, r));
    g.d.win.absolute_rows = absolute;
    r.dx = 0;
}

void gd_image_save(Gd& g, pc::Regs& r) {
    cursor_hide(g);
    const ScreenRect rect{int16_t(block_word(g, r, 3)), int16_t(block_word(g, r, 4)), int16_t(block_word(g, r, 5)),
                          int16_t(block_word(g, r, 6))};
    r.ax = pcx_write(g, rect, block_name(g, r)) ? 0 : 1;
    r.dx = 0;
}

}  // namespace gd
