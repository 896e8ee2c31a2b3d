// The logo box's picture: the logo file read as a PCX picture straight into the box, without fitting.
#include "driver/clients/dos_client.h"
#include "driver/files/image_reader.h"
#include "driver/screen/later_steps.h"

namespace gd {

void logo_picture_draw(Gd& g, int16_t x, int16_t y, uint16_t width, uint16_t height) {
    ImageState& im = g.d.image;
    const dos::Result opened = dos::open(g, g.data_ptr(GD_FIELD(logo_name)), 0);
    if (!opened.ok) return;
    im.handle = opened.value;
    image_buffer_reset(g);
    if (pcx_read_header(g)) {
        im.x = x;
        im.y = y;
        im.count = width;
        im.rows_left = height;
        im.crop = 0;
        im.skip = 0;
        pcx_decode_rows(g);
    }
    dos::close(g, im.handle);
}

}  // namespace gd
