#pragma once
#include <cstdint>
#include <optional>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// Where a 2048-byte slot of the store lies: slots 0..L in the XMS block, then the slots a back-end keeps on
// its board (none but in gddtiga), the rest in the swap file.
struct SlotPlace {
    bool in_xms;
    uint32_t offset;  // byte offset in the XMS block or in the swap file; the board address on the board
    bool on_board = false;
};
SlotPlace slot_locate(const Gd& g, uint16_t slot);

// One slot moved between a buffer and its place: bytes moved, and whether the transfer failed. Only a
// transfer of all 2048 bytes without failure counts as done.
struct SlotTransfer {
    uint16_t bytes;
    bool failed;
    bool done() const;
};
SlotTransfer slot_write(Gd& g, uint16_t slot, pc::FarPtr buffer);
SlotTransfer slot_read(Gd& g, uint16_t slot, pc::FarPtr buffer);
// Stored page p lies in slot p + 32.
SlotTransfer slot_write_page(Gd& g, uint16_t p, pc::FarPtr buffer);
SlotTransfer slot_read_page(Gd& g, uint16_t p, pc::FarPtr buffer);
// The XMS branch: a move of the slot at `offset` of the store's block.
SlotTransfer slot_write_xms(Gd& g, uint32_t offset, pc::FarPtr buffer);
SlotTransfer slot_read_xms(Gd& g, uint32_t offset, pc::FarPtr buffer);

// An XMS block of `kilobytes` through the XMS driver found on int 2Fh (version 2 or higher); none on any
// failure. Also used by the screen save areas.
std::optional<uint16_t> xms_alloc(Gd& g, uint16_t kilobytes);
void xms_free(Gd& g, uint16_t handle);

// The store's XMS block of parameter 249 units of 16 KB, or of what the XMS driver still has.
void dl_xms_setup(Gd& g);
void dl_xms_release(Gd& g);

// The swap directory and a uniquely named swap file in it; on success the store is active and accepting.
void dl_open_swap_file(Gd& g);
// The swap file closed and, when the close succeeded, deleted; the swap directory stays.
void dl_close_swap_file(Gd& g);

}  // namespace gd
