// Sliced regeneration: the pan and zoom loops draw the list a budget of pages per pointer event.
#include <algorithm>

#include "driver/display_list/display_list_store.h"
#include "driver/display_list/replay.h"
#include "driver/display_list/replay_walk.h"

namespace gd {

namespace {
// The next `count` directory entries examined; the pages that pass are drawn, each costing one page of the
// budget. Stops early when the store holds fewer pages than the slice expected (it was emptied meanwhile).
void examine(Gd& g, uint16_t count, uint16_t host_write_mode) {
    SliceState& s = g.d.replay.slice;
    for (uint16_t i = 0; i < count && s.pages_left != 0; ++i) {
        const uint16_t p = s.next_page;
        if (p >= g.d.dl.stored_pages) {
            s.pages_left = 0;
            break;
        }
        ++s.next_page;
        --s.pages_left;
        if (replay_stored_page(g, p, g.d.dl.view_mask, ReplayRoute::default_handler, host_write_mode) &&
            s.budget_left != 0)
            --s.budget_left;
    }
    line_batch_flush(g);
}

void finish(Gd& g, uint16_t host_write_mode) {
    replay_page_records(g, GD_FIELD(buffers.open_page), g.d.dl.view_mask, ReplayRoute::default_handler,
                        host_write_mode);
    line_batch_flush(g);
    g.d.replay.slice.finished = 1;
    dl_slice_rewind(g);
}
}  // namespace

uint16_t dl_slice_budget(const Gd& g, uint16_t extra) {
    const uint32_t pages = uint32_t(g.d.p.slice_page_budget) + extra;
    return uint16_t(std::clamp<uint32_t>(pages, 1, 0xFFFF));
}

void dl_slice_start(Gd& g) {
    g.d.replay.slice.finished = 0;
    dl_slice_rewind(g);
}

void dl_slice_rewind(Gd& g) {
    g.d.replay.slice.pages_left = g.d.dl.stored_pages;
    g.d.replay.slice.next_page = 0;
}

void dl_slice_step(Gd& g, uint16_t budget) {
    if (g.d.dl.active == 0) return;
    SliceState& s = g.d.replay.slice;
    DrawingStateKept kept(g);
    // At least one page per step, so that every sliced regeneration ends.
    uint16_t b = std::max<uint16_t>(budget, 1);
    s.budget_left = b;
    while (s.finished == 0) {
        if (g.d.dl.stored_pages == 0 || b > s.pages_left) {
            examine(g, s.pages_left, kept.write_mode());
            return finish(g, kept.write_mode());
        }
        examine(g, b, kept.write_mode());
        b = s.budget_left;
        if (b == 0) return;
    }
}

}  // namespace gd
