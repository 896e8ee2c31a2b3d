#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The driver's link to Quarn's callback (registered with API code 71).

// Host service numbers of the callback.
enum HostService : uint16_t {
    kHostPointerEvent = 3,  // AX = 0 with BX = event, CX, DX = position in host units (y upward)
    kHostGetParam = 4,      // BX = host parameter; AX = its value
    kHostSetParam = 5,      // BX = host parameter, CX = value
    kHostReadKey = 6,       // AX = key (waits for one)
    kHostKeyWaiting = 7,    // AX non-zero when a key waits
    kHostNotify = 8,        // the driver takes over input
    kHostHandBack = 9,      // BX = a key or command code for Quarn
};

// Registers of a callback service: in AX = service, BX and CX = arguments; out as the callback leaves them.
struct HostRegs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// Calls Quarn's callback. Without a registered callback it returns at once with the registers unchanged
// (AX still holds the service number).
HostRegs host_call(Gd& g, HostRegs in);

// A point in host units.
struct HostPoint {
    int16_t x, y;
};

// A frame drag whose pointer range covers the frame's top-left positions 0..wx, 0..wy: host units per
// drawing-area pixel become area size / range for the drag.
void drag_scale_set(Gd& g, int16_t wx, int16_t wy);
// Host units per drawing-area pixel back to area size / window 0's clip extent; the drag's last point
// (drawing-area pixels) in host units with them.
HostPoint drag_scale_reset(Gd& g, int16_t x, int16_t y);

// x87 conversions of the scale arithmetic: the quotient (0 for a divisor of 0) and the integer nearest
// to a value, ties to even (0 for a value that is not finite, saturated at the 16-bit range).
double scale_ratio(double num, double den);
int16_t round_to_word(double v);

}  // namespace gd
