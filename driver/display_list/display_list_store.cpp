#include "driver/display_list/display_list_store.h"

#include <cstring>

#include "driver/clients/tones.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_slots.h"

namespace gd {

namespace {
pc::FarPtr open_ptr(Gd& g) { return g.data_ptr(GD_FIELD(buffers.open_page)); }
pc::FarPtr loaded_ptr(Gd& g) { return g.data_ptr(GD_FIELD(buffers.loaded_page)); }
pc::FarPtr directory_ptr(Gd& g) { return g.data_ptr(GD_FIELD(buffers.directory_page)); }

uint16_t directory_of(uint16_t page) { return uint16_t(page / kDlEntriesPerDirectory); }
uint16_t entry_in_directory(uint16_t page) { return uint16_t(page % kDlEntriesPerDirectory); }

// A dirty buffer written to the slot of the directory page it holds; false when that write failed.
bool directory_write_back(Gd& g) {
    DisplayListState& dl = g.d.dl;
    if (dl.directory_dirty && dl.directory_page != kDlNoPage) {
        if (!dl_directory_write(g, dl.directory_page)) return false;
    }
    dl.directory_dirty = 0;
    return true;
}

// The buffer starts standing for directory page d without being read: none of its entries describes a
// stored page yet, they are filled as pages are stored. A dirty buffer is written to its own slot first.
bool directory_start(Gd& g, uint16_t d) {
    if (!directory_write_back(g)) return false;
    g.d.dl.directory_page = d;
    return true;
}

// Directory page d in the buffer for the entry of page n: read unless n is its first entry.
bool directory_for_storing(Gd& g, uint16_t n) {
    const uint16_t d = directory_of(n);
    if (g.d.dl.directory_page == d) return true;
    if (entry_in_directory(n) == 0) return directory_start(g, d);
    return dl_directory_swap(g, d);
}
}  // namespace

DlCompaction dl_compact(DlPage& page) {
    DlCompaction c{0, 0, 0, false, kDlFirstRecord};
    uint16_t at = kDlFirstRecord;
    uint16_t walked = 0;
    for (; walked < page.count; ++walked) {
        const uint16_t bytes = dl_record_bytes(page, at);
        if (bytes == 0) break;  // no record can lie here: the rest of the page is not kept
        const DlRecord& r = dl_record_at(page, at);
        if (r.kind != 0) {
            c.grid = GridMask(c.grid | r.grid);
            c.kinds = uint8_t(c.kinds | r.kind);
            if (c.end != at) std::memmove(&dl_record_at(page, c.end), &r, bytes);
            c.end = uint16_t(c.end + bytes);
            ++c.count;
        }
        at = uint16_t(at + bytes);
    }
    c.removed = c.count != page.count;
    page.count = c.count;
    return c;
}

DlCompaction dl_compact_open_page(Gd& g) {
    DlCompaction c = dl_compact(open_page(g));
    if (c.removed) ++g.d.dl.open_stamp;
    g.d.dl.open_grid_or = c.grid;
    g.d.dl.open_kind_or = c.kinds;
    g.d.dl.open_write = c.end;
    return c;
}

DlCompaction dl_compact_loaded_page(Gd& g) {
    DlCompaction c = dl_compact(loaded_page(g));
    if (c.removed) ++g.d.dl.loaded_stamp;
    return c;
}

void dl_empty_open_page(Gd& g) {
    DisplayListState& dl = g.d.dl;
    open_page(g).count = 0;
    ++dl.open_stamp;
    dl.open_write = kDlFirstRecord;
    dl.open_grid_or = 0;
    dl.open_kind_or = 0;
    dl.open_class_or = 0;
}

void dl_close_open_page(Gd& g) {
    if (!g.d.dl.active) return;
    const DlCompaction c = dl_compact_open_page(g);
    if (c.removed && kDlPageBytes - c.end >= kDlCloseBelow) return;  // room again: the page stays open
    dl_store_open_page(g);
}

void dl_store_open_page(Gd& g) {
    DisplayListState& dl = g.d.dl;
    if (!dl_store_accepts(g)) return;
    const uint16_t n = dl.stored_pages;
    if (n >= kDlMaxPages || !directory_for_storing(g, n)) return dl_store_refuse(g);
    DlDirectoryEntry& e = directory_buffer(g).entries[entry_in_directory(n)];
    e.grid = dl.open_grid_or;
    e.kinds = dl.open_kind_or;
    e.zero = 0;
    e.classes = dl.open_class_or;
    if (!slot_write_page(g, n, open_ptr(g)).done()) return dl_store_refuse(g);
    dl.directory_dirty = 1;
    if (entry_in_directory(n) == kDlEntriesPerDirectory - 1) {
        const uint16_t d = directory_of(n);
        if (dl_directory_write(g, d)) {
            dl.directory_dirty = 0;
            // The next page's entry starts the next directory page; after the last one none is started.
            if (d + 1 < kDlDirectorySlots) dl.directory_page = uint16_t(d + 1);
        }
    }
    dl.stored_pages = uint16_t(n + 1);
    dl_empty_open_page(g);
    gauge_page_dot(g);
}

void dl_store_refuse(Gd& g) {
    if (!dl_store_accepts(g)) return;
    g.d.dl.accepting = 0;
    drawing_area_frame(g);
    gauge_store_full(g);
    error_sound(g);
}

bool dl_load_page(Gd& g, uint16_t p) {
    DisplayListState& dl = g.d.dl;
    if (dl.loaded_page == p) return true;
    // Until the read is done the buffer stands for no page, so nothing stale is drawn or written back.
    dl_release_loaded_page(g);
    if (!slot_read_page(g, p, loaded_ptr(g)).done()) return false;
    dl.loaded_page = p;
    return true;
}

void dl_release_loaded_page(Gd& g) {
    DisplayListState& dl = g.d.dl;
    if (dl.loaded_modified && dl.loaded_page != kDlNoPage) dl_write_back_page(g, dl.loaded_page);
    dl.loaded_modified = 0;
    dl.loaded_page = kDlNoPage;
    ++dl.loaded_stamp;
}

void dl_write_back_page(Gd& g, uint16_t p) {
    const DlCompaction c = dl_compact_loaded_page(g);
    // Deleting only narrows a page's ORs: when its entry cannot be reached the old one still covers it.
    if (DlDirectoryEntry* e = dl_directory_entry(g, p)) {
        e->grid = c.grid;
        e->kinds = c.kinds;
        g.d.dl.directory_dirty = 1;
    }
    if (!slot_write_page(g, p, loaded_ptr(g)).done()) dl_store_refuse(g);
    g.d.dl.loaded_modified = 0;
}

bool dl_directory_write(Gd& g, uint16_t d) {
    if (slot_write(g, d, directory_ptr(g)).done()) return true;
    dl_store_refuse(g);
    return false;
}

bool dl_directory_swap(Gd& g, uint16_t d) {
    if (!directory_write_back(g)) return false;
    DisplayListState& dl = g.d.dl;
    dl.directory_page = kDlNoPage;
    if (!slot_read(g, d, directory_ptr(g)).done()) return false;
    dl.directory_page = d;
    return true;
}

DlDirectoryEntry* dl_directory_entry(Gd& g, uint16_t n) {
    if (n >= kDlMaxPages) return nullptr;
    const uint16_t d = directory_of(n);
    if (g.d.dl.directory_page != d && !dl_directory_swap(g, d)) return nullptr;
    return &directory_buffer(g).entries[entry_in_directory(n)];
}

}  // namespace gd
