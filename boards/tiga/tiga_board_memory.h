#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// How many board slots a free board memory of `free_bytes` holds, with parameter 248 (`most_slots`) and
// parameter 1036 (`reserve_kb`): two kilobytes a slot above the reserve, at most `most_slots`, less one.
uint16_t tiga_board_slot_count(uint32_t free_bytes, uint16_t most_slots, uint16_t reserve_kb);
// The slot block at the list's set-up (a block of an earlier set-up freed first), and its release.
void tiga_slots_alloc(Gd& g);
void tiga_slots_free(Gd& g);

}  // namespace gd
