#include "boards/reg8514/reg8514_io.h"

#include <cstdio>
#include <string>

#include "boards/reg8514/reg8514_registers.h"
#include "pc/core/errors.h"

namespace gd {

void reg8514_wait_status(Gd& g, uint16_t mask, const char* what) {
    uint16_t status = 0;
    try {
        while ((status = g.in16(r8514::kGpStat)) & mask) {
        }
    } catch (const pc::PollBudgetExceeded& e) {
        char where[128];
        std::snprintf(where, sizeof where, "8514/A wait for %s: GP_STAT never cleared 0x%04X (last 0x%04X): ", what,
                      unsigned(mask), unsigned(status));
        e.rethrow_with(where);
    }
}

void reg8514_wait_entries(Gd& g, int n) { reg8514_wait_status(g, uint16_t(1u << (8 - n)), "free FIFO entries"); }

void reg8514_delay(Gd& g, uint16_t rounds) {
    // The loop's instruction fetches are what its time is made of.
    for (uint16_t r = 0; r < rounds; ++r)
        for (uint16_t i = 0; i < 1000; ++i) (void)g.m.timed_read8(pc::FarPtr{g.cs, 0});
}

}  // namespace gd
