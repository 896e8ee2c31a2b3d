// The picture readers' read buffer: 1024 bytes at the start of the display list's loaded-page buffer.
#include "driver/clients/dos_client.h"
#include "driver/display_list/display_list_store.h"
#include "driver/files/image_reader.h"

namespace gd {

namespace {
constexpr uint16_t kBufferOffset = GD_FIELD(buffers.loaded_page);
static_assert(sizeof(DriverBuffers::loaded_page) >= kImageReadBlock);
}  // namespace

void image_buffer_reset(Gd& g) {
    dl_release_loaded_page(g);
    ImageState& im = g.d.image;
    im.read_count = 0;
    im.read_pos = 0;
    im.read_end = 0;
}

bool image_read_byte(Gd& g, uint8_t& b) {
    ImageState& im = g.d.image;
    if (im.read_count == 0) {
        if (im.read_end) return false;
        const dos::Result r = dos::read(g, im.handle, g.data_ptr(kBufferOffset), kImageReadBlock);
        if (!r.ok || r.value == 0 || r.value > kImageReadBlock) {
            im.read_end = 1;
            return false;
        }
        im.read_count = r.value;
        im.read_pos = 0;
    }
    b = g.d.buffers.loaded_page[im.read_pos];
    ++im.read_pos;
    --im.read_count;
    return true;
}

bool image_read_bytes(Gd& g, uint16_t data_offset, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t b;
        if (!image_read_byte(g, b)) return false;
        g.mem().write8(g.data_ptr(uint16_t(data_offset + i)), b);
    }
    return true;
}

bool image_seek(Gd& g, uint32_t offset) {
    ImageState& im = g.d.image;
    im.read_count = 0;
    im.read_end = 0;
    return dos::seek(g, im.handle, 0, offset).ok;
}

}  // namespace gd
