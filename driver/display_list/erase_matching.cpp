// Erase matching: an erase primitive looks for its stored twin (the record it repeats) in the open page, the
// loaded page and the stored pages whose directory entries can hold it, and deletes it; when none is found
// and Quarn has set a class, the current element's first run of records is deleted instead.
#include "driver/display_list/erase_matching.h"

#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/replay.h"
#include "driver/display_list/replay_walk.h"
#include "driver/core/write_modes.h"

namespace gd {

namespace {
constexpr uint16_t kDefaultClass = 0x8000;
constexpr uint8_t kDeletedOne = 1;    // a record of the element has been deleted
constexpr uint8_t kMetAnother = 2;    // a record of another element, or a deleted one, has been met
constexpr uint8_t kRunEnded = kDeletedOne | kMetAnother;
constexpr uint8_t kEraseKeepsStyleBit = 0x10;

uint32_t current_element(const Gd& g) { return uint32_t(g.d.p.element_id_high) << 16 | g.d.p.element_id_low; }
bool default_class(const Gd& g) { return g.d.p.class_word == kDefaultClass; }

// A directory entry (or the loaded page's) can hold the probe: it shares a column, a row and the kind.
bool entry_meets_probe(const DlDirectoryEntry& e, const DlRecord& probe) {
    return masks_meet(e.grid, probe.grid) && (e.kinds & probe.kind) != 0;
}

// Records in erase mode are never twins: an erase never deletes another erase.
bool may_be_twin(const Gd& g, const DlRecord& r, const DlRecord& probe) {
    if (r.kind == 0 || r.kind != probe.kind || r.size != probe.size) return false;
    if ((r.attribute & 0x0F) == kWriteErase) return false;
    return default_class(g) || r.element == probe.element;
}
}  // namespace

bool dl_probe_compare(const DlRecord& probe, DlRecord& r) {
    for (uint8_t i = 0; i < key_words(probe.size) && i < 6; ++i)
        if (probe.coords[i] != r.coords[i]) return false;
    r.kind = 0;
    r.grid = 0;
    return true;
}

bool dl_page_find_probe(Gd& g, DlPage& page) {
    DisplayListState& dl = g.d.dl;
    bool found = false;
    dl_walk_records(page, [&](DlRecord& r, uint16_t) {
        if (may_be_twin(g, r, dl.probe) && dl_probe_compare(dl.probe, r)) {
            --dl.probe_outstanding;
            found = true;
        }
        return !found;
    });
    return found;
}

bool dl_erase_match_open(Gd& g) {
    DlPage& page = open_page(g);
    if (page.count == 0 || !dl_page_find_probe(g, page)) return false;
    // The open page's ORs follow its records; the class OR stays.
    GridMask grid = 0;
    uint8_t kinds = 0;
    dl_walk_records(page, [&](DlRecord& r, uint16_t) {
        if (r.kind != 0) {
            grid = GridMask(grid | r.grid);
            kinds = uint8_t(kinds | r.kind);
        }
        return true;
    });
    g.d.dl.open_grid_or = grid;
    g.d.dl.open_kind_or = kinds;
    return true;
}

bool dl_erase_match_loaded(Gd& g) {
    DisplayListState& dl = g.d.dl;
    if (dl.loaded_page == kDlNoPage) return false;
    const uint16_t p = dl.loaded_page;
    const DlDirectoryEntry* e = dl_directory_entry(g, p);
    if (!e || !entry_meets_probe(*e, dl.probe) || dl.loaded_page != p) return false;
    if (!dl_page_find_probe(g, loaded_page(g))) return false;
    dl.loaded_modified = 1;
    return true;
}

void dl_erase_match(Gd& g) {
    DisplayListState& dl = g.d.dl;
    if (dl_erase_match_open(g)) return;
    const uint16_t searched = dl.loaded_page;
    if (dl_erase_match_loaded(g)) return;
    for (uint16_t p = 0; p < dl.stored_pages && dl.probe_outstanding != 0; ++p) {
        if (p == searched) continue;  // searched as the loaded page
        g.d.replay.page_walk = p;
        const DlDirectoryEntry* e = dl_directory_entry(g, p);
        if (!e || !entry_meets_probe(*e, dl.probe)) continue;
        // A page that cannot be read is passed over, never taken as empty.
        if (!dl_load_page(g, p)) continue;
        if (dl_page_find_probe(g, loaded_page(g))) {
            dl.loaded_modified = 1;
            return;
        }
    }
    if (dl.probe_outstanding == 0) return;
    // No twin. With the default class the erase is dropped; with a class set, the element's first run is
    // deleted and the erase kept as a record, or, when not even that is there, the list no longer mirrors
    // the drawing and later erases are recorded instead of matched.
    if (!default_class(g)) {
        poll_menu_key(g);
        if (dl_delete_element(g)) return;
        g.d.cfg.erase_state = 0;
        g.d.cfg.autoclean = 0;
    }
    dl.probe_outstanding = 0;
}

namespace {
// One page's part of the run: the element's live records erased from the screen and deleted, until a
// record of another element (or a deleted one) follows a deletion.
void delete_element_walk(Gd& g, uint16_t buffer, uint8_t& state, bool loaded) {
    DlPage& page = *reinterpret_cast<DlPage*>(g.mem().host_view(g.data_ptr(buffer).linear(), kDlPageBytes));
    const uint32_t element = current_element(g);
    dl_walk_records(page, [&](DlRecord& r, uint16_t offset) {
        if (r.kind != 0 && r.element == element) {
            r.attribute = uint8_t((r.attribute & kEraseKeepsStyleBit) | kWriteErase);
            dl_replay_record(g, r.kind, g.data_ptr(uint16_t(buffer + offset)));
            r.kind = 0;
            if (loaded) g.d.dl.loaded_modified = 1;
            state = kDeletedOne;
        } else {
            state = uint8_t(state | kMetAnother);
        }
        return state != kRunEnded;
    });
}
}  // namespace

bool dl_delete_element(Gd& g) {
    uint8_t state = 0;
    if ((g.d.dl.search & 1) == 0 || current_element(g) == 0) return false;
    cursor_hide(g);
    {
        DrawingStateKept kept(g);
        DisplayListState& dl = g.d.dl;
        for (uint16_t p = 0; p < dl.stored_pages && state != kRunEnded; ++p) {
            g.d.replay.page_walk = p;
            if (!dl_load_page(g, p)) continue;  // a page that cannot be read is passed over
            delete_element_walk(g, GD_FIELD(buffers.loaded_page), state, true);
        }
        if (state != kRunEnded) delete_element_walk(g, GD_FIELD(buffers.open_page), state, false);
        line_batch_flush(g);
    }
    return (state & kDeletedOne) != 0;
}

}  // namespace gd
