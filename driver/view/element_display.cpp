// The drawing area redrawn from the display list with a filter (escapes 5 and 6, PAGE BY ELEMENT), an
// element's records deleted (escape 7), and the size of the pick box around the cursor.
#include "driver/view/element_display.h"

#include "driver/screen/console.h"
#include "driver/screen/cursor.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/erase_matching.h"
#include "driver/core/handlers.h"
#include "driver/clients/host_link.h"
#include "driver/display_list/pick_find.h"
#include "driver/view/pointer_readers.h"
#include "driver/display_list/replay.h"
#include "driver/view/zoom_ops.h"

namespace gd {

namespace {
constexpr char kClassLetters[] = "ACDdKkLMmNnOo.R.";
constexpr uint16_t kClassLetterCount = 15;
constexpr uint16_t kEsc = 0x1B;
constexpr int16_t kClassLetterRow = -1, kClassLetterColumn = 2;
constexpr uint8_t kClassLetterAttribute = 0x0F;  // bright white on black

uint16_t block_word(Gd& g, const pc::Regs& r, uint16_t index) {
    return g.mem().read16(pc::FarPtr{r.es, uint16_t(r.si + 2 * index)});
}

bool list_off(const Gd& g) { return g.d.p.list_on == 0; }

// Escape 4's redraw over the picture as it stands.
void redraw_over(Gd& g) {
    cursor_off(g);
    dl_regenerate(g);
}

void pick_box_changed(Gd& g) {
    g.d.input.action_running = 0;  // the pick box may be drawn inside the running action
    pick_aperture_update(g);
    cursor_show(g);
}
}  // namespace

void gd_esc_show_element(Gd& g, pc::Regs& r) {
    if (list_off(g)) return;
    ReplayState& replay = g.d.replay;
    replay.highlight_on = 1;
    const pc::Regs saved = r;
    replay.match_high = replay.match_low = 0;
    g.d.p.element_id_low = block_word(g, r, 1);
    const uint16_t how = block_word(g, r, 2);
    replay.highlight_draw_mode = how;
    if ((how >> 8) == 0)
        redraw_over(g);
    else
        view_refresh(g);
    replay.highlight_on = 0;
    r = saved;
    r.dx = replay.match_low;
    r.ax = replay.match_high;
}

void gd_esc_show_classes(Gd& g, pc::Regs& r) {
    if (list_off(g)) return;
    const pc::Regs saved = r;
    const uint16_t visible = g.d.dl.visible_classes;
    g.d.dl.visible_classes = block_word(g, r, 1);
    view_refresh(g);
    g.d.dl.visible_classes = visible;
    r = saved;
}

void gd_esc_delete_element(Gd& g, pc::Regs& r) {
    if (list_off(g)) return;
    const pc::Regs saved = r;
    const uint16_t search = g.d.dl.search;
    g.d.dl.search = 1;
    g.d.replay.match_high = g.d.replay.match_low = 0;
    g.d.p.element_id_low = block_word(g, r, 1);
    dl_delete_element(g);
    g.d.dl.search = search;
    r = saved;
    r.dx = 0;
    r.ax = 0;
}

void page_by_element(Gd& g) {
    if (list_off(g)) return;
    status_clear(g);
    const uint16_t visible = g.d.dl.visible_classes;
    g.d.dl.visible_classes = 1;
    for (uint16_t i = 0; i < kClassLetterCount; ++i) {
        console_char_draw(g, kClassLetterRow, kClassLetterColumn, uint8_t(kClassLetters[i]), kClassLetterAttribute);
        view_refresh(g);
        const uint16_t key = host_call(g, {kHostReadKey, 0, 0, 0}).ax;
        g.d.dl.visible_classes = uint16_t(g.d.dl.visible_classes << 1);
        if (key == kEsc) break;
    }
    g.d.dl.visible_classes = visible;
    view_refresh(g);
    status_clear(g);
}

void pick_box_grow(Gd& g) {
    const uint16_t size = g.d.cfg.pick_box_size;  // a word at an odd offset of the record: copied, not bound
    if (size == g.d.p.plane_width) return;
    g.d.cfg.pick_box_size = uint16_t(size + 1);
    pick_box_changed(g);
}

void pick_box_shrink(Gd& g) {
    const uint16_t size = g.d.cfg.pick_box_size;
    if (int16_t(size) <= 1) return;
    g.d.cfg.pick_box_size = uint16_t(size - 1);
    pick_box_changed(g);
}

void pick_box_size_interactive(Gd& g) {
    g.d.input.action_running = 0;
    cursor_off(g);
    const uint16_t flag = g.d.p.pick_box_on;
    g.d.p.pick_box_on = 1;
    pointer_event(g);  // the cursor placed, a button released; the event itself is not used
    for (;;) {
        const PointerSample s = pointer_event_plain(g);
        if (pointer_aborts(g, s) || !pointer_is_move(g, s)) break;
        if (uint16_t(s.x) == g.d.cfg.pick_box_size) continue;
        cursor_hide(g);
        g.d.cfg.pick_box_size = uint16_t(s.x);
        pick_aperture_update(g);
        cursor_show(g);
    }
    cursor_hide(g);
    g.d.p.pick_box_on = flag;
    g.d.graphics_cursor.hidden = 0;  // the action's end shows no cursor again
}

}  // namespace gd
