#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/core/regs.h"

namespace pc {
class Machine;
}

namespace fuzz {

// Where an input of the far-entry target starts: a PC started for it, or the saved machine of its state
// (installed, active, graphics started), restored.
enum class FarEntryStart { fresh_pc, snapshot };

// What one input did: the registers each call returned, the virtual time at the end, how it ended, and
// (when asked for) a hash of what the board's monitor shows.
struct FarEntryOutcome {
    enum class Ended { ran, wait_budget, wait_cannot_end };
    std::vector<pc::Regs> results;
    uint64_t clock_ns = 0;
    Ended ended = Ended::ran;
    uint64_t screen_hash = 0;
    bool operator==(const FarEntryOutcome&) const = default;
};

// A hash of what the monitors of the machine's HD63484 boards show.
uint64_t shown_screen_hash(pc::Machine& m);

FarEntryOutcome far_entry_run(const uint8_t* data, size_t size, FarEntryStart start, bool with_screen);

}  // namespace fuzz
