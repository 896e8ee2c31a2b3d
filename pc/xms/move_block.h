#pragma once
#include <cstdint>

#include "pc/core/far_ptr.h"
#include "pc/core/memory.h"
#include "pc/xms/extended_memory.h"
#include "pc/xms/xms_error.h"

namespace pc {

// The 16-byte record that function 0Bh reads at DS:SI. Handle 0 means conventional memory, and then the
// offset is a far pointer (offset word low, segment word high).
struct XmsMoveBlock {
    uint32_t length = 0;
    uint16_t source_handle = 0;
    uint32_t source_offset = 0;
    uint16_t dest_handle = 0;
    uint32_t dest_offset = 0;

    static constexpr uint16_t kSize = 16;
    static XmsMoveBlock read(const Memory& mem, FarPtr at);
    void write(Memory& mem, FarPtr at) const;
};

// A move that passed every check: where the bytes come from and go to.
struct XmsMovePlan {
    struct End {
        uint16_t handle;   // 0: conventional memory at `start` (linear)
        uint32_t start;    // byte offset in the block, or linear address below 1 MiB
    };
    uint32_t length = 0;
    End source{}, dest{};
};

// Checks a move against the blocks' sizes (and 1 MiB for conventional memory), in this order: odd
// length, source handle, source offset, destination handle, destination offset, length past either
// end, overlap where the source lies above the destination (the one direction the standard leaves
// undefined). On an error nothing has been touched.
XmsError plan_xms_move(const XmsMoveBlock& mb, const ExtendedMemory& xm, XmsMovePlan& plan);
// Runs a planned move; an overlap with the source below the destination copies correctly.
void run_xms_move(const XmsMovePlan& plan, ExtendedMemory& xm, Memory& mem);

}  // namespace pc
