#pragma once
#include <cstdint>

#include "pc/core/machine.h"

namespace pc {

// A status bit that a program busy-waits on changes only at times the model knows (a vertical blank, a
// retrace). When a program reads the same port again at once and finds the same value, it is polling: the
// model lets the virtual time run to the next change, as the loop itself would, instead of making the host
// turn the loop a million times. A single read, or a read after other work, sees the time as it is.
class PollFastForward {
public:
    // Whether this read of `port`, giving `value` now, repeats the read just before it.
    bool repeats(const Machine& m, uint16_t port, uint16_t value) {
        const uint64_t t = m.now_ns();
        const bool again = port == port_ && value == value_ && t - at_ns_ <= kBackToBackNs;
        port_ = port;
        value_ = value;
        at_ns_ = t;
        return again;
    }
    // Runs the clock to `until` (when it lies ahead) and remembers the read as made then.
    void run_to(Machine& m, uint64_t until) {
        if (until > m.now_ns()) m.spend(until - m.now_ns());
        at_ns_ = m.now_ns();
    }
    void forget() { port_ = 0xFFFF; }

private:
    static constexpr uint64_t kBackToBackNs = 4000;  // a few bus cycles: nothing else happened between
    uint16_t port_ = 0xFFFF;
    uint16_t value_ = 0;
    uint64_t at_ns_ = 0;
};

}  // namespace pc
