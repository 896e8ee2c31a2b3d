#include <algorithm>

#include "driver/clients/tones.h"
#include "driver/core/handlers.h"
#include "driver/core/routine_calls.h"
#include "driver/screen/message_printer.h"

namespace gd {

namespace {
// Codes that are never gated (code 80 only for its direct sub-codes, decided separately).
bool always_runs(uint16_t code) {
    switch (code) {
    case 0: case 1: case 2: case 3: case 4: case 26: case 27: case 30: case 37: case 38: case 39:
    case 54: case 58: case 70: case 71:
        return true;
    default:
        return code >= 81 && code <= 107;
    }
}
}  // namespace

// Refused calls, when the trace is on: the trace line (through the message printer) and a rising sweep.
// All registers are kept.
void trace_refused(Gd& g, pc::Regs& r) {
    if (g.d.p.trace_switch == 0) return;
    pc::Regs saved = r;
    trace_call(g, r);
    refusal_sweep(g);
    r = saved;
}

// The one far entry Quarn calls. AX = function code; the other registers carry its arguments.
void gd_far_entry(Gd& g, pc::Regs& r) {
    const uint16_t saved_bp = r.bp;
    r.ds = g.ds;
    const uint16_t code = r.ax;
    if (g.d.active != 1 && code != 0 && code != 1 && code != 105) return;
    // The bound is the table's own count word (never more entries than the table has room for).
    if (code >= std::min<uint16_t>(g.d.function_table.count, kFunctionCount)) return;
    bool direct = always_runs(code) || (code == 80 && gd_is_direct_escape(g, r));
    if (!direct) {
        if (g.d.p.overlay_mode == 0 && g.d.p.drawing_lock != 0) return trace_refused(g, r);
        if (g.d.p.overlay_mode != 0 && g.d.window1_shown != 0) return trace_refused(g, r);
    }
    r.ax = r.bp = uint16_t(2 * code);
    call_handler(g, g.d.function_table.handler[code], r);
    r.ds = g.ds;
    r.bp = saved_bp;
}

}  // namespace gd
