#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// PCX, BMP and ICO pictures read into screen rectangles, row by row through the row buffer. A picture file
// is read through a 1024-byte read buffer that lies in the display list's loaded-page buffer; the picture
// is centred in its rectangle, or its middle part is shown where it is larger.

constexpr uint16_t kImageRead = 0, kImageNotRead = 1, kImagePcxRefused = 0xFFFF;
constexpr uint16_t kImageRowPixels = 2048;  // the row buffer's room

// The read buffer: lent from the display list (its loaded page written back, none loaded afterwards) and
// emptied. Bytes come from the file open in image.handle.
void image_buffer_reset(Gd& g);
// The next byte of the file; false once the file has no more (or could not be read).
bool image_read_byte(Gd& g, uint8_t& b);
// `count` bytes into the driver's data at `data_offset`; false when the file ended before.
bool image_read_bytes(Gd& g, uint16_t data_offset, uint16_t count);
// The file read on from `offset`, the buffer emptied; false when DOS refused the seek.
bool image_seek(Gd& g, uint32_t offset);

// The placement of a picture of W x H pixels in a target of w x h (both above 0) at image.x, image.y.
void image_fit(Gd& g, uint16_t image_w, uint16_t image_h, int16_t w, int16_t h);
// The decoded row in the row buffer drawn (unless it is skipped or every row is drawn), its pixels ANDed
// with the colour mask and cut to the screen. True when the row was at or beyond the rows skipped.
bool image_put_row(Gd& g);

// PCX: the 128-byte header read and checked (status set: 1 not read, 0xFFFF refused); W and H are left at
// offsets 12 and 14 of the header. Then the rows decoded, top row first, into the placement.
bool pcx_read_header(Gd& g);
uint16_t pcx_width(const Gd& g);
uint16_t pcx_height(const Gd& g);
// False when the file ended before its rows did.
bool pcx_decode_rows(Gd& g);

// The BMP and ICO branches of image_read, with the target size; they set image.status.
void bmp_branch(Gd& g, int16_t w, int16_t h);
void ico_branch(Gd& g, int16_t w, int16_t h);

}  // namespace gd
