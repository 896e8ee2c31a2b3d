#pragma once
#include <cstdint>
#include <type_traits>
#include <span>

#include "pc/core/far_ptr.h"
#include "pc/core/regs.h"

namespace gd {

struct Gd;

// Routine words in the data segment (dispatch tables, hook words, the action and replay words, save-area
// routines) hold small numbers instead of code addresses. The top four bits of a number name the block the
// routine comes from (the shared code, the driver's back-end or its board layer), the rest its place in that
// block; 0 is no routine. Each kind of routine word has its own kind below, so a number is only ever
// looked up among routines of its own signature.
enum class RoutineBlock : uint16_t { shared = 0, backend = 1, board = 2 };
constexpr uint16_t kRoutineBlockShift = 12;
constexpr uint16_t kRoutineIndexMask = (1u << kRoutineBlockShift) - 1;

constexpr uint16_t routine_number(RoutineBlock block, uint16_t index) {
    return uint16_t(uint16_t(block) << kRoutineBlockShift | (index & kRoutineIndexMask));
}
template <class Id>
constexpr uint16_t shared_routine(Id id) { return routine_number(RoutineBlock::shared, uint16_t(id)); }
template <class Id>
constexpr uint16_t backend_routine(Id id) { return routine_number(RoutineBlock::backend, uint16_t(id)); }
template <class Id>
constexpr uint16_t board_routine(Id id) { return routine_number(RoutineBlock::board, uint16_t(id)); }

// Far-entry handlers of the function and escape tables: the caller's registers as the far entry hands them on.
struct HandlerKind {
    using Fn = void (*)(Gd&, pc::Regs&);
    static constexpr const char* kName = "handler";
};
// The back-end hook words: registers in and out as each hook's contract says.
struct HookKind {
    using Fn = void (*)(Gd&, pc::Regs&);
    static constexpr const char* kName = "hook";
};
// Actions of menu letters, hotkeys and icons, and the deferred action: no arguments.
struct ActionKind {
    using Fn = void (*)(Gd&);
    static constexpr const char* kName = "action";
};
// The replay handler: each record that passed the tests of a regeneration, by its kind byte and address.
struct ReplayKind {
    using Fn = void (*)(Gd&, uint8_t kind, pc::FarPtr record);
    static constexpr const char* kName = "replay handler";
};
// Save-area routines: AX = handle, DI = the save-area descriptor; carry clear = done.
struct SaveAreaKind {
    using Fn = void (*)(Gd&, pc::Regs&);
    static constexpr const char* kName = "save-area routine";
};

template <class Kind>
struct Routine {
    const char* name;
    typename Kind::Fn fn;  // null: the routine's work comes with a later part of the driver; it does nothing
};
template <class Kind>
using RoutineList = std::span<const Routine<Kind>>;

// The routines of one block, one list per kind.
struct RoutineSet {
    RoutineList<HandlerKind> handlers;
    RoutineList<HookKind> hooks;
    RoutineList<ActionKind> actions;
    RoutineList<ReplayKind> replay;
    RoutineList<SaveAreaKind> save_areas;

    template <class Kind>
    RoutineList<Kind> list() const {
        if constexpr (std::is_same_v<Kind, HandlerKind>) return handlers;
        else if constexpr (std::is_same_v<Kind, HookKind>) return hooks;
        else if constexpr (std::is_same_v<Kind, ActionKind>) return actions;
        else if constexpr (std::is_same_v<Kind, ReplayKind>) return replay;
        else return save_areas;
    }
};

}  // namespace gd
