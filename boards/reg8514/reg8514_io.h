#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The FIFO rule of the engine: before n register writes, wait until bit (8 - n) of GP_STAT is clear
// (n free entries); n = 8 waits for an empty FIFO. Busy loops without time-out.
void reg8514_wait_entries(Gd& g, int n);
// Until GP_STAT AND mask is 0.
void reg8514_wait_status(Gd& g, uint16_t mask, const char* what);
// The board's delay: a busy count from 1000 down to 0, `rounds` times.
void reg8514_delay(Gd& g, uint16_t rounds = 1);
// The short pause between accesses to the same DAC (one jump to the next instruction).
inline void reg8514_pause(Gd&) {}

inline void reg8514_out(Gd& g, uint16_t port, uint16_t value) { g.out16(port, value); }
inline void reg8514_outb(Gd& g, uint16_t port, uint8_t value) { g.out(port, value); }
inline void reg8514_multifunc(Gd& g, uint16_t word) { g.out16(0xBEE8, word); }

}  // namespace gd
