// Full regeneration: the stored pages whose directory entries meet the view, then the open page, record by
// record through the replay handler.
#include "driver/core/routine_calls.h"
#include "driver/core/routine_id.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/replay.h"
#include "driver/display_list/replay_walk.h"

namespace gd {

namespace {
constexpr uint8_t kHighlightCountOnly = 0;
constexpr uint8_t kHighlightAsStored = 1;

uint32_t current_element(const Gd& g) { return uint32_t(g.d.p.element_id_high) << 16 | g.d.p.element_id_low; }

void count_match(Gd& g) {
    const uint32_t n = dl_match_count(g) + 1;
    g.d.replay.match_high = uint16_t(n >> 16);
    g.d.replay.match_low = uint16_t(n);
}

constexpr uint16_t kDefaultHandler = shared_routine(ReplayId::dl_replay_record);

void hand_on(Gd& g, DlRecord& r, uint16_t at, ReplayRoute route) {
    const pc::FarPtr where = g.data_ptr(at);
    // The default handler is called at once; another one through its routine word.
    if (route == ReplayRoute::default_handler || g.d.replay.handler == kDefaultHandler)
        return dl_replay_record_in_place(g, r, where);
    run_routine<ReplayKind>(g, g.d.replay.handler, r.kind, where);
}

// Highlight-by-element mode: only the current element's records, each counted, drawn as the draw mode says;
// in a draw mode above 1 with Quarn's write mode in place of the record's own for that one drawing.
void hand_on_highlighted(Gd& g, DlRecord& r, uint16_t at, uint16_t host_write_mode) {
    if (r.element != current_element(g)) return;
    count_match(g);
    const uint8_t mode = uint8_t(g.d.replay.highlight_draw_mode);
    if (mode == kHighlightCountOnly) return;
    if (mode == kHighlightAsStored) return hand_on(g, r, at, ReplayRoute::handler_word);
    const uint8_t stored = r.attribute;
    r.attribute = uint8_t((stored & 0xF0) | (host_write_mode & 0x0F));
    hand_on(g, r, at, ReplayRoute::handler_word);
    r.attribute = stored;
}
}  // namespace

DrawingStateKept::DrawingStateKept(Gd& g)
    : g_(g), mode_(g.d.win.write_mode), colour_(g.d.win.colour), style_(g.d.p.line_style) {}

DrawingStateKept::~DrawingStateKept() {
    g_.d.win.write_mode = mode_;
    g_.d.win.colour = colour_;
    g_.d.p.line_style = style_;
}

uint32_t dl_match_count(const Gd& g) { return uint32_t(g.d.replay.match_high) << 16 | g.d.replay.match_low; }

bool dl_record_visible(const Gd& g, const DlRecord& r, GridMask view_mask) {
    if (r.kind == 0 || (r.class_word & g.d.dl.visible_classes) == 0) return false;
    return view_mask == kWholePlane || masks_meet(r.grid, view_mask);
}

bool dl_page_visible(const Gd& g, const DlDirectoryEntry& e, GridMask view_mask) {
    return masks_meet(e.grid, view_mask) && (e.classes & g.d.dl.visible_classes) != 0;
}

void replay_page_records(Gd& g, uint16_t buffer, GridMask view_mask, ReplayRoute route, uint16_t host_write_mode) {
    DlPage& page = *reinterpret_cast<DlPage*>(g.mem().host_view(g.data_ptr(buffer).linear(), kDlPageBytes));
    const bool highlight = route == ReplayRoute::handler_word && g.d.replay.highlight_on != 0;
    dl_walk_records(page, [&](DlRecord& r, uint16_t offset) {
        if (!dl_record_visible(g, r, view_mask)) return true;
        const uint16_t at = uint16_t(buffer + offset);
        if (highlight)
            hand_on_highlighted(g, r, at, host_write_mode);
        else
            hand_on(g, r, at, route);
        return true;
    });
}

bool replay_stored_page(Gd& g, uint16_t p, GridMask view_mask, ReplayRoute route, uint16_t host_write_mode) {
    g.d.replay.page_walk = p;
    const DlDirectoryEntry* e = dl_directory_entry(g, p);
    if (!e || !dl_page_visible(g, *e, view_mask)) return false;
    // A page that cannot be read is left out: the buffer then holds no page, and nothing stale is drawn.
    if (!dl_load_page(g, p)) return false;
    replay_page_records(g, GD_FIELD(buffers.loaded_page), view_mask, route, host_write_mode);
    return true;
}

void dl_replay_stored_pages(Gd& g, GridMask view_mask) {
    DrawingStateKept kept(g);
    for (uint16_t p = 0; p < g.d.dl.stored_pages; ++p)
        replay_stored_page(g, p, view_mask, ReplayRoute::handler_word, kept.write_mode());
    line_batch_flush(g);
}

void dl_regenerate(Gd& g) {
    const DisplayListState& dl = g.d.dl;
    if (g.d.p.list_on == 0 || dl.active == 0 || g.d.replay.regen_suppressed != 0) return;
    DrawingStateKept kept(g);
    if (dl.stored_pages != 0) dl_replay_stored_pages(g, dl.view_mask);
    replay_page_records(g, GD_FIELD(buffers.open_page), dl.view_mask, ReplayRoute::handler_word, kept.write_mode());
    line_batch_flush(g);
}

}  // namespace gd
