#pragma once
#include <cstdint>

#include "driver/core/display_list_page.h"
#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// Regeneration: the drawing redrawn from the display list through the primitives' draw stages, which
// transform, clip and draw but never record. dl_regenerate itself is declared with the list's other steps
// (driver/display_list/display_list_later.h).

// The stored pages whose directory entries meet `view_mask` and the visible classes, record by record
// through the replay handler; the line batch flushed at the end.
void dl_replay_stored_pages(Gd& g, GridMask view_mask);
// The default replay handler: one record that passed the tests drawn by its kind (LINE into the batch); in a
// driver whose back-end replays in batches of its own, that back-end's handler.
void dl_replay_record(Gd& g, uint8_t kind, pc::FarPtr record);
// The default handler for a record the walk sees in place in a page buffer at `record`: the same drawing,
// without reading a copy where the copy would hold the same bytes (a whole LINE record).
void dl_replay_record_in_place(Gd& g, const DlRecord& in_place, pc::FarPtr record);
// A record as far as its size byte reaches; the coordinates behind a short record are 0.
DlRecord dl_read_record(Gd& g, pc::FarPtr at);
// A circle record's style as its entry drew it: solid in erase mode unless a filled disc.
uint16_t dl_circle_style(const DlRecord& r);
// Whether a kind byte is one kind of record (a page read as it came may hold others).
bool dl_known_kind(uint8_t kind);

// Whether a record (and a page's directory entry) passes the view and class tests. With the view mask of
// the whole plane the record's own grid is not tested.
bool dl_record_visible(const Gd& g, const DlRecord& r, GridMask view_mask);
bool dl_page_visible(const Gd& g, const DlDirectoryEntry& e, GridMask view_mask);

// The line batch: a segment of absolute screen pixels (y already negated where the back-end wants it)
// appended, flushed at 64; the
// batch drawn through the back-end's polyline (and board_sync_hook called, also when it was empty); a
// non-empty batch flushed and the fill position reset.
void line_batch_add(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void line_batch_flush(Gd& g);
void line_batch_restart(Gd& g);
// A LINE record into the batch: batch attributes checked, ends transformed, clipped and offset.
void line_batch_line(Gd& g, const DlRecord& r);

// Sliced regeneration: a walk over the stored pages that draws at most `budget` pages passing the
// directory test per step, then the open page, and is finished.
void dl_slice_start(Gd& g);
void dl_slice_rewind(Gd& g);
void dl_slice_step(Gd& g, uint16_t budget);
// The budget a caller passes: parameter 250 plus `extra` pages, at least one and never wrapped past 0xFFFF.
uint16_t dl_slice_budget(const Gd& g, uint16_t extra);

// The 32-bit match counter of the highlight-by-element mode.
uint32_t dl_match_count(const Gd& g);

}  // namespace gd
