#include "driver/activation/param_table.h"

#include <array>
#include <span>
#include <stdexcept>

#include "driver/core/handlers.h"
#include "driver/core/routine_calls.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/screen/cursor.h"
#include "driver/view/deferred_actions.h"

namespace gd {

namespace {
constexpr ParamMapEntry kParamMap[] = {
#include "driver/activation/param_map.inc"
};
static_assert(std::size(kParamMap) == kSharedParamCount);
static_assert([] {
    for (size_t i = 1; i < std::size(kParamMap); ++i)
        if (kParamMap[i - 1].id >= kParamMap[i].id) return false;
    return true;
}(), "the variable table is in ascending id order");

uint16_t word_at(Gd& g, uint16_t offset) { return g.data_word(offset); }

uint16_t cursor_type_value(Gd& g, uint16_t v) {
    if (g.d.cfg.a_cursor == 0 || v == 4) return v;
    if (v == 0) return 8;
    if ((v & 3) == 0) return v;
    return uint16_t(v << 4);
}
// A back-end parameter's word, or where the driver's board keeps it instead.
uint16_t board_offset(const DriverVariant& v, const ParamMapEntry& e) {
    if (v.board)
        for (const ParamMapEntry& b : v.board->params)
            if (b.id == e.id) return b.offset;
    return e.offset;
}
}  // namespace

uint16_t param_entry_count(const DriverVariant& v) {
    return uint16_t(kSharedParamCount + (v.backend ? v.backend->params.size() : 0));
}

uint16_t param_count_word_offset(const DriverVariant& v) {
    return uint16_t(GD_FIELD(param_table) + sizeof(ParamEntry) * (param_entry_count(v) + 1));
}

void build_param_table(DriverData& d, const DriverVariant& v) {
    const uint16_t n = param_entry_count(v);
    if (n > kMaxParamCount) throw std::logic_error("the variable table has more entries than its room");
    std::span<const ParamMapEntry> own = v.backend ? v.backend->params : std::span<const ParamMapEntry>{};
    for (size_t i = 1; i < own.size(); ++i)
        if (own[i - 1].id >= own[i].id) throw std::logic_error("a back-end's parameter ids must be in ascending order");
    // The back-end's entries take their places among the shared ones, so that the table stays in id order.
    size_t i = 0, shared = 0, mine = 0;
    while (shared < kSharedParamCount || mine < own.size()) {
        if (shared < kSharedParamCount && mine < own.size() && kParamMap[shared].id == own[mine].id)
            throw std::logic_error("a back-end's parameter id is one of the shared ones");
        const bool take_own = mine < own.size() && (shared == kSharedParamCount || own[mine].id < kParamMap[shared].id);
        const ParamMapEntry& e = take_own ? own[mine++] : kParamMap[shared++];
        d.param_table.entries[i++] = {e.id, take_own ? board_offset(v, e) : e.offset};
    }
    d.param_table.entries[n] = {0xFFFF, 0xFFFF};
    // The count word lies right behind the end entry.
    const uint16_t count = uint16_t(n + 1);
    auto* bytes = reinterpret_cast<uint8_t*>(&d) + param_count_word_offset(v);
    bytes[0] = uint8_t(count);
    bytes[1] = uint8_t(count >> 8);
    d.ext_param_table.entry = {kExtParamId, GD_FIELD(ext_param)};
    d.ext_param_table.count = 1;
}

std::optional<uint16_t> find_param(Gd& g, uint16_t id) {
    if (id == 0xFFFF) return std::nullopt;
    const uint16_t count = g.data_word(param_count_word_offset(g.v));
    for (uint16_t i = 0; i < count && i <= kMaxParamCount; ++i) {
        const ParamEntry& e = g.d.param_table.entries[i];
        if (e.id == id) return e.address;
    }
    return std::nullopt;
}

uint16_t get_param(Gd& g, uint16_t id) {
    auto at = find_param(g, id);
    if (!at) return 0;
    uint16_t v = word_at(g, *at);
    switch (id) {
    case 10: return uint16_t(v & g.d.cfg.erase_state & g.d.cfg.autoclean);
    case 106: return g.d.p.overlay_mode ? 0 : v;
    case 233: return 1;
    default: return v;
    }
}

namespace {
// The write rules; with `act` false the ids that start something only store their value (305, a trigger
// whose word is never written, does nothing).
bool write_param(Gd& g, uint16_t id, uint16_t cx, bool act) {
    auto at = find_param(g, id);
    if (!at) return false;
    WindowState& w = g.d.win;
    uint16_t v = cx;
    switch (id) {
    case 222: {
        uint8_t colour = uint8_t(cx & g.d.desc.colour_mask & 0xFF);
        uint8_t high = uint8_t(cx >> 8);
        v = uint16_t(colour | (high << 8));
        if (colour == 0) v = high == 1 ? 0 : w.colour0_substitute;
        break;
    }
    case 221:
        if (w.forced_write_mode != 0) v = w.forced_write_mode;
        else if ((w.or_to_replace != 0 || (g.d.p.checkpoint_flag & 1)) && (cx & 0xFF) == 2) v = uint16_t((cx & 0xFF00) | 4);
        break;
    case 230:
        if (act && g.d.p.pending_action == 1 && g.d.p.actions_may_run == 0 && cx == 1) {
            run_deferred_action(g);
            return true;  // parameter 230 stays 0, so the next action waits again
        }
        break;
    case 305:
        if (act) dl_checkpoint(g, cx);
        return true;  // a trigger: its own word is never written
    case 223:
        v = cursor_type_value(g, cx);
        break;
    case 1160:
        if (act) cursor_hide(g);
        if (cx != g.d.p.pick_box_on) g.d.pick_box_shown = cx;
        break;
    case 6:
        if (cx == 0) v = 0x8000;
        break;
    case 1045:
        v = cx & 3;
        break;
    default:
        break;
    }
    g.set_data_word(*at, v);
    return true;
}
}  // namespace

bool set_param(Gd& g, uint16_t id, uint16_t cx) { return write_param(g, id, cx, true); }
bool store_param(Gd& g, uint16_t id, uint16_t cx) { return write_param(g, id, cx, false); }

// API code 27: BX = id; AX = value (0 for an id not in the table).
void gd_get_param(Gd& g, pc::Regs& r) { r.ax = get_param(g, r.bx); }

// API code 30: BX = id, CX = value. AX = 0 for an id not in the table; otherwise AX is left as it came.
void gd_set_param(Gd& g, pc::Regs& r) {
    if (!set_param(g, r.bx, r.cx)) r.ax = 0;
}

// API code 26: DX:AX = far address of the extended parameter 301; any other id gives AX = 0.
void gd_param_address(Gd& g, pc::Regs& r) {
    if (g.d.ext_param_table.count >= 1 && r.bx == g.d.ext_param_table.entry.id) {
        r.ax = g.d.ext_param_table.entry.address;
        r.dx = g.ds;
        return;
    }
    r.ax = 0;
}

// API code 29: BX = 301 copies one double from ES:SI into the extended parameter.
void gd_set_real_param(Gd& g, pc::Regs& r) {
    if (r.bx != kExtParamId) return;
    for (uint16_t i = 0; i < 8; ++i) g.d.ext_param[i] = g.mem().read8(pc::FarPtr{r.es, uint16_t(r.si + i)});
}

}  // namespace gd
