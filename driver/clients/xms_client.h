#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd::xms {

// The driver's calls of the XMS driver: found through int 2Fh 4300h/4310h, then far calls of its entry,
// with the move block kept in the driver's data.
struct Result {
    bool ok;
    uint16_t value;  // DX: a handle or kilobytes; on failure the XMS error code (BL)
};

// Looks for an XMS driver and keeps its entry; false when none is installed.
bool detect(Gd& g);
bool present(Gd& g);
uint16_t version(Gd& g);                 // function 00h: the XMS version the driver reports, in BCD (0x0300)
Result largest_free(Gd& g);              // function 08h: the largest free block in KB
Result allocate(Gd& g, uint16_t kilobytes);  // function 09h: the handle
Result release(Gd& g, uint16_t handle);      // function 0Ah
// Function 0Bh between a block and conventional memory: `offset` is the byte offset inside the block.
Result move_to(Gd& g, uint16_t handle, uint32_t offset, uint32_t length, pc::FarPtr source);
Result move_from(Gd& g, uint16_t handle, uint32_t offset, uint32_t length, pc::FarPtr destination);

}  // namespace gd::xms
