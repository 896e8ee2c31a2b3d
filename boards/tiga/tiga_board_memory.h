#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "driver/core/variant.h"
#include "pc/core/far_ptr.h"

namespace gd {

// How many board slots a free board memory of `free_bytes` holds, with parameter 248 (`most_slots`) and
// parameter 1036 (`reserve_kb`): two kilobytes a slot above the reserve, at most `most_slots`, less one.
uint16_t tiga_board_slot_count(uint32_t free_bytes, uint16_t most_slots, uint16_t reserve_kb);
// The slot block at the list's set-up (a block of an earlier set-up freed first), and its release.
void tiga_slots_alloc(Gd& g);
void tiga_slots_free(Gd& g);
// The store's slots on the board: N, the board address of board slot t (32-bit, 0x4000 bit addresses a
// slot), and the transfer of one slot there, with a wait for the board.
uint16_t tiga_slot_count(const Gd& g);
uint32_t tiga_slot_address(const Gd& g, uint16_t t);
bool tiga_slot_write(Gd& g, uint32_t address, pc::FarPtr buffer);
bool tiga_slot_read(Gd& g, uint32_t address, pc::FarPtr buffer);
// The store gauge's scale with the board's slots as a solid segment in colour 4 to L + N.
void gauge_draw_scale_tiga(Gd& g);
extern const BackEndSlots kTigaSlots;

}  // namespace gd
