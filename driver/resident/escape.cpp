#include <algorithm>

#include "driver/core/handlers.h"
#include "driver/core/routine_calls.h"
#include "driver/screen/cursor.h"

namespace gd {

namespace {
uint16_t block_word(Gd& g, const pc::Regs& r, uint16_t index) {
    return g.mem().read16(pc::FarPtr{r.es, uint16_t(r.si + 2 * index)});
}
}  // namespace

// The sub-codes that run also while drawing is locked (the stored word, not its absolute value).
bool gd_is_direct_escape(Gd& g, const pc::Regs& r) {
    switch (block_word(g, r, 0)) {
    case 31: case 32: case 33: case 45: case 62: case 64:
        return true;
    default:
        return false;
    }
}

// API code 80: the escape block at ES:SI starts with the sub-code, taken as its absolute value.
void gd_escape(Gd& g, pc::Regs& r) {
    uint16_t sub = block_word(g, r, 0);
    if (sub & 0x8000) sub = uint16_t(-sub);
    if (sub < std::min<uint16_t>(g.d.escape_table.count, kEscapeCount))
        return call_handler(g, g.d.escape_table.handler[sub], r);
    gd_esc_unused(g, r);
}

void gd_esc_unused(Gd& g, pc::Regs& r) {
    r.dx = block_word(g, r, 1);
    r.ax = block_word(g, r, 2);
}

// Escape 31: the board synchronisation hooks around the board's escape hook. Registers are kept around
// each hook but the escape hook, whose results reach the caller.
void gd_escape_board_hook(Gd& g, pc::Regs& r) {
    pc::Regs saved = r;
    cursor_hide(g);
    call_hook(g, g.d.hooks.board_sync, r);
    r = saved;
    call_hook(g, g.d.hooks.board_escape, r);
    saved = r;
    call_hook(g, g.d.hooks.board_sync, r);
    r = saved;
}

}  // namespace gd
