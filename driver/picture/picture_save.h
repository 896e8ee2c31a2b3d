#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"
#include "pc/core/regs.h"

namespace gd {

// Saving the open sub-window's list content as a picture file: the records it shows, in screen pixels of
// the current view relative to its top-left corner, behind a PictureFileHeader, in whole 2048-byte pages.

// API code 57: the file named at ES:SI (NUL-terminated). AX = 0 saved; 1 no sub-window open or the list
// off (no file made); 2 the file could not be made or written whole (then no file is left).
void gd_picture_save(Gd& g, pc::Regs& r);

// The list walk of a save into the file open on the picture handle, the sub-window's rectangle
// window-relative: false when the open page could not be stored first or a page was not written whole.
// The open page is left empty: what it held is stored, what the save put in it went to the file.
bool picture_export(Gd& g);
// The replay handler of a save: one record that passed the walk's tests, transformed and clipped to the
// sub-window, appended to the output page when any of it shows; nothing after a failed page write.
void picture_export_record(Gd& g, uint8_t kind, pc::FarPtr record);
// The output page written whole; false (and the write-error flag set) when DOS wrote less or failed.
bool picture_write_page(Gd& g);

}  // namespace gd
