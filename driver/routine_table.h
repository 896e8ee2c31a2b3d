#pragma once
#include "driver/gd.h"
#include "driver/routine_id.h"
#include "pc/core/regs.h"

namespace gd {

using RoutineFn = void (*)(Gd&, pc::Regs&);

struct RoutineEntry {
    const char* name;
    RoutineFn fn;  // null: the routine answers as gd_nop does
};

const RoutineEntry& routine_entry(uint16_t number);
// Runs the routine with the given number; an unknown number or one without code does nothing.
void call_routine(Gd& g, uint16_t number, pc::Regs& r);

}  // namespace gd
