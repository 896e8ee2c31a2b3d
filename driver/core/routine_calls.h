#pragma once
#include <utility>

#include "driver/core/gd.h"
#include "driver/core/routines.h"
#include "driver/core/variant.h"

namespace gd {

// The shared code's routines of every kind.
const RoutineSet& shared_routines();

// The routine of a kind that a number names in this driver: in the shared block, the back-end's or the
// board layer's. Null for 0 and for a number that names nothing.
template <class Kind>
const Routine<Kind>* find_routine(const DriverVariant& v, uint16_t number) {
    if (number == 0) return nullptr;
    const RoutineSet* set = nullptr;
    switch (RoutineBlock(number >> kRoutineBlockShift)) {
    case RoutineBlock::shared: set = &shared_routines(); break;
    case RoutineBlock::backend: set = v.backend ? &v.backend->routines : nullptr; break;
    case RoutineBlock::board: set = v.board ? &v.board->routines : nullptr; break;
    }
    if (!set) return nullptr;
    RoutineList<Kind> list = set->list<Kind>();
    const uint16_t index = number & kRoutineIndexMask;
    return index < list.size() ? &list[index] : nullptr;
}

// Runs the routine a routine word names. A number that names nothing, or a routine whose work comes later,
// does nothing. Each such call nests like a call of the machine, so routine words that lead back into each
// other end with a machine error instead of exhausting the host's stack.
template <class Kind, class... Args>
void run_routine(Gd& g, uint16_t number, Args&&... args) {
    const Routine<Kind>* routine = find_routine<Kind>(g.v, number);
    if (!routine || !routine->fn) return;
    pc::Machine::NestedCall nest(g.m, routine->name);
    routine->fn(g, std::forward<Args>(args)...);
}

inline void call_handler(Gd& g, uint16_t number, pc::Regs& r) { run_routine<HandlerKind>(g, number, r); }
inline void call_hook(Gd& g, uint16_t number, pc::Regs& r) { run_routine<HookKind>(g, number, r); }
inline void call_action(Gd& g, uint16_t number) { run_routine<ActionKind>(g, number); }

// Runs the function-table handler of an API code as the far entry hands a call on (AX = BP = 2 x code,
// DS = the driver's data), for steps that run another API code.
inline void call_function(Gd& g, uint16_t code, pc::Regs& r) {
    if (code >= kFunctionCount) return;
    r.ax = r.bp = uint16_t(2 * code);
    r.ds = g.ds;
    call_handler(g, g.d.function_table.handler[code], r);
}

}  // namespace gd
