#pragma once
#include <cstdint>

#include "driver/core/display_list_page.h"
#include "driver/core/gd.h"

namespace gd {

// The three page buffers of the store in the driver's data.
inline DlPage& open_page(Gd& g) { return dl_page(g.d.buffers.open_page); }
inline DlPage& loaded_page(Gd& g) { return dl_page(g.d.buffers.loaded_page); }
inline DlDirectoryPage& directory_buffer(Gd& g) { return dl_directory(g.d.buffers.directory_page); }

// Whether the recorders may append: the store is active and has not refused.
inline bool dl_store_accepts(const Gd& g) { return g.d.dl.accepting != 0; }

// Compaction: deleted records (kind 0) dropped, the others moved down over the gaps.
struct DlCompaction {
    uint16_t count;  // records kept
    GridMask grid;   // OR of the kept records' masks
    uint8_t kinds;   // OR of their kinds
    bool removed;    // at least one record was dropped
    uint16_t end;    // byte offset behind the last kept record
};
DlCompaction dl_compact(DlPage& page);
// The open page compacted, its ORs and write pointer following (the class OR stays).
DlCompaction dl_compact_open_page(Gd& g);
DlCompaction dl_compact_loaded_page(Gd& g);

// The open page emptied: no record, write pointer at the first record, its three ORs 0.
void dl_empty_open_page(Gd& g);
// Called by a recorder when fewer than 30 bytes are left in the open page.
void dl_close_open_page(Gd& g);
// The open page stored as the next page, as it is.
void dl_store_open_page(Gd& g);

// Stored page p made the loaded page (a modified loaded page is written back first). False when page p
// could not be read: then no page is loaded.
bool dl_load_page(Gd& g, uint16_t p);
// The loaded-page buffer lent out (the picture readers read through it): a modified loaded page is
// written back first, and afterwards no page counts as loaded.
void dl_release_loaded_page(Gd& g);
// The loaded page p compacted, its directory entry's grid and kinds updated, and written to its slot.
void dl_write_back_page(Gd& g, uint16_t p);

// Directory page d made the one in the buffer, the buffer written first when it is dirty. False when it
// could not be: a failed write leaves the buffer as it was, a failed read leaves it holding no page.
bool dl_directory_swap(Gd& g, uint16_t d);
// The buffer written to slot d; false when the write failed.
bool dl_directory_write(Gd& g, uint16_t d);
// Entry n of the directory, its directory page brought into the buffer first; null when it could not be.
DlDirectoryEntry* dl_directory_entry(Gd& g, uint16_t n);

// The store stops accepting records (full, or a slot could not be written): the drawing area's frame
// and the gauge show it and the error sound is given, once, when it was accepting.
void dl_store_refuse(Gd& g);

}  // namespace gd
