#pragma once
// A line's set-up on the 8514/A engine as gddztalix writes it, for tests and benchmarks that drive the
// engine model through its ports: the Bresenham registers from the two ends, then the command with the
// direction bits (x decreasing, y decreasing, y major) added to `cmd`. The caller waits for eight FIFO
// entries first, the way its host waits. Answers the pixels the line walks.
#include <cstdint>

#include "pc/hw/reg8514_ports.h"

namespace support {

template <class Host>
int reg8514_line_setup(Host& h, int x1, int y1, int x2, int y2, uint16_t cmd) {
    using namespace pc::reg8514;
    int dx = x1 - x2, dy = y1 - y2, adj = 0;
    if (dx < 0) dx = -dx, cmd |= 0x20, adj = -1;
    if (dy < 0) dy = -dy, cmd |= 0x80;
    int major = dx, minor = dy;
    if (!(dx > dy)) cmd |= 0x40, major = dy, minor = dx;
    h.out(kCurX, uint16_t(x1));
    h.out(kCurY, uint16_t(y1));
    h.out(kErrTerm, uint16_t(2 * minor - major + adj));
    h.out(kDestYAxstp, uint16_t(2 * minor));
    h.out(kDestXDiastp, uint16_t(2 * minor - 2 * major));
    h.out(kMajAxisPcnt, uint16_t(major));
    h.out(kCmd, cmd);
    return major + 1;
}

}  // namespace support
