#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"
#include "pc/core/regs.h"

namespace gd {

// Reading picture files: the header and its fit to the drawing window, and the pages drawn reduced by a
// power of two at a position of the drawing window, without recording anything. Any file of at least 32
// bytes is taken as a picture; its text is not compared.

// API code 58: the header of the file named at ES:SI, its width and height halved until the picture fits
// the drawing window. DX:AX = the far address of that header copy (valid until the next code 58 or 59);
// DX = AX = 0 when the list is off, the file cannot be read or it cannot be made to fit.
void gd_picture_header(Gd& g, pc::Regs& r);
// API code 59: the file named at ES:SI drawn with its top-left corner at BX, CX (window-relative pixels),
// reduced by the shift in DX and further until it fits, clipped to the picture's fitted rectangle inside
// the drawing window. AX = 0 drawn (also when nothing of it lies inside); 0xFFFF failure.
void gd_picture_draw(Gd& g, pc::Regs& r);

// The file opened and its first 32 bytes read into the header copy: true with the file open on the picture
// handle; false when it did not open (nothing to close) or was shorter (closed again).
bool picture_read_header(Gd& g, pc::FarPtr name);
// The header copy's width and height halved (as unsigned words) and `shift` counted up while the picture
// is larger than the drawing window; false when that would take the shift past 15.
bool picture_fit_shift(Gd& g, uint16_t& shift);
// The file's pages from where it is read on, through the loaded-page buffer, each record drawn by the
// default replay handler; the line batch flushed after the last page.
void picture_read_pages(Gd& g);
// A record of an older file at `record` widened into the scratch record, as long as `bytes` (the rest 0).
void picture_convert_old(Gd& g, pc::FarPtr record, uint16_t bytes);

}  // namespace gd
