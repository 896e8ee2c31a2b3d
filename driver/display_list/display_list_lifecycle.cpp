#include "driver/display_list/display_list_lifecycle.h"

#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_slots.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/grid_mask.h"
#include "driver/display_list/store_gauge.h"

namespace gd {

namespace {
constexpr uint16_t kOn = 0xFFFF;
constexpr uint16_t kDefaultClass = 0x8000;

// Window 0's record: the current copy while it is the current window.
const WindowState& window0(Gd& g) { return g.d.current_window == 0 ? g.d.win : g.d.win0; }

// The checkpoint belongs to the list it was set in: a list emptied or shut down has none.
void drop_checkpoint(Gd& g) {
    g.d.p.checkpoint_flag = 0;
    g.d.dl.checkpoint_pages = 0;
}

// Set-up with the list off: host coordinates are screen pixels and nothing is recorded. A store left
// from an earlier set-up with the list on is shut down, so that its XMS block and swap file do not stay.
void setup_without_list(Gd& g, const WindowState& w0) {
    if (g.d.dl.active || g.d.dl.xms_in_use) dl_shutdown(g);
    ParamWords& p = g.d.p;
    g.d.cfg.erase_state = 0;
    g.d.cfg.autoclean = 0;
    g.d.cfg.hotkeys = 0;
    p.zoom_range = 0;
    g.d.win.unscaled = 1;
    p.recording_inhibited = 1;
    p.plane_width = uint16_t(w0.clip_x2);
    p.plane_height = uint16_t(w0.clip_y2);
    view_reset(g);
    cell_size_init(g);
}
}  // namespace

void view_reset(Gd& g) {
    g.d.view.current_shift = g.d.p.zoom_range;
    g.d.view.pan_x = g.d.view.pan_y = 0;
    g.d.view.ref_x = g.d.view.ref_y = 0;
}

void dl_setup(Gd& g) {
    ParamWords& p = g.d.p;
    const WindowState& w0 = window0(g);
    if (p.list_on == 0) return setup_without_list(g, w0);
    p.zoom_range = w0.clip_x2 < 1000 ? 5 : 4;
    p.plane_width = shl16(uint16_t(w0.clip_x2), p.zoom_range);
    p.plane_height = shl16(uint16_t(w0.clip_y2), p.zoom_range);
    view_reset(g);
    cell_size_init(g);
    g.d.win.unscaled = 0;
    p.recording_inhibited = 0;
    g.d.cfg.erase_state = kOn;
    dl_xms_setup(g);
    if (const BackEndSlots* board = g.v.backend->slots) board->setup(g);
    dl_open_swap_file(g);
    dl_store_reset(g);
    view_cell_mask(g);
}

void dl_shutdown(Gd& g) {
    dl_xms_release(g);
    if (const BackEndSlots* board = g.v.backend->slots) board->release(g);
    dl_reset(g, false);
    if (g.d.dl.active) dl_close_swap_file(g);
    g.d.dl.active = 0;
    g.d.dl.accepting = 0;
    drop_checkpoint(g);
}

void dl_reset(Gd& g, bool keep) {
    DisplayListState& dl = g.d.dl;
    line_batch_discard(g);
    dl.counters = DlCounters{};
    dl_empty_open_page(g);
    dl.stored_pages = 0;
    dl.loaded_page = kDlNoPage;  // a modified loaded page is dropped, not written back
    ++dl.loaded_stamp;
    dl.loaded_modified = 0;
    if (keep) return;
    g.d.cfg.erase_state = kOn;
    g.d.cfg.autoclean = kOn;
    dl.visible_classes = 0xFFFF;
    g.d.p.element_id_low = 0xFFFF;
    g.d.p.class_word = kDefaultClass;
    view_reset(g);
    dl.view_mask = kWholePlane;
}

void dl_store_reset(Gd& g) {
    dl_reset(g, false);
    if (g.d.dl.active) g.d.dl.accepting = 1;
    drop_checkpoint(g);
    view_cell_mask(g);
}

void dl_clear(Gd& g) {
    if (g.d.p.list_on == 0) return;
    bird_window_draw(g);
    gauge_draw_scale(g);
    dl_store_reset(g);
}

void dl_checkpoint(Gd& g, uint16_t value) {
    if (value != 0) return;
    DisplayListState& dl = g.d.dl;
    // Every record drawn so far goes into a stored page, also an open page without records.
    dl_compact_open_page(g);
    dl_store_open_page(g);
    dl.checkpoint_pages = dl.stored_pages;
    if (dl.active && dl.directory_page != kDlNoPage && dl_directory_write(g, dl.directory_page)) dl.directory_dirty = 0;
    g.d.p.checkpoint_flag = 1;
    dl_empty_open_page(g);  // also when the store refused to take it
}

void dl_revert(Gd& g) {
    bird_window_draw(g);
    dl_reset(g, false);
    g.d.dl.stored_pages = g.d.dl.checkpoint_pages;
    // The view is zoom all again: the view rectangle (parameters 238-241) and the gauge say so.
    view_cell_mask(g);
    gauge_redraw(g);
    dl_regenerate(g);
}

void gd_list_clear(Gd& g, pc::Regs&) {
    if (g.d.p.list_on == 0) return;
    bird_window_draw(g);
    bird_view_frame(g);  // the view stays, and so does its mark in the cleared box
    gauge_draw_scale(g);
    dl_reset(g, true);
    drop_checkpoint(g);  // the pages it marked are no longer the list's
}

void gd_erase_window(Gd& g, pc::Regs&) { backend_ops(g).draw_clear_window(g); }

}  // namespace gd
