#pragma once
#include <cstdint>

namespace pc {

// Virtual time in nanoseconds. It advances only by what the programs do, never with the host's clock.
class VirtualClock {
public:
    uint64_t now_ns() const { return now_; }
    void advance(uint64_t ns) { now_ += ns; }

private:
    uint64_t now_ = 0;
};

// What one action of a program costs in virtual time.
struct Costs {
    uint64_t port_access_ns = 1000;  // one ISA bus cycle in or out
    uint64_t tick_read_ns = 1000;    // one read of the BIOS tick counter
    uint64_t memory_cycle_ns = 1000; // a timed memory read in a busy loop
    uint64_t dos_call_ns = 10000;
    uint64_t bios_call_ns = 10000;
};

constexpr uint64_t kTimerHz = 1193182;  // input clock of the interval timer

// Timer clocks elapsed in `ns` of virtual time, and back.
constexpr uint64_t timer_clocks(uint64_t ns) { return uint64_t((unsigned __int128)ns * kTimerHz / 1000000000u); }
constexpr uint64_t timer_clocks_to_ns(uint64_t clocks) {
    return uint64_t(((unsigned __int128)clocks * 1000000000u + kTimerHz - 1) / kTimerHz);
}

}  // namespace pc
