#pragma once
#include <cstdint>

namespace pc {

// How the machine's XMS driver is set up. Failures are injected so that tests can see how the drivers
// cope with an allocation or a move that does not succeed.
struct XmsConfig {
    bool present = true;          // false: no driver; int 2Fh is left alone
    int version = 3;              // 2 or 3: what function 00h reports
    uint32_t total_kb = 4096;     // extended memory, at most 65535 KB (the counts are 16-bit)
    uint16_t handle_count = 32;   // 1 to 255
    uint32_t fail_first_allocs = 0;  // that many allocations (function 09h) fail with "out of memory"
    uint32_t fail_first_moves = 0;   // that many valid moves (function 0Bh) fail with a parity error
    bool fail_all_moves = false;     // every valid move fails

    static constexpr uint32_t kMaxTotalKb = 0xFFFF;
    static constexpr uint16_t kMaxHandles = 255;
};

}  // namespace pc
