#pragma once
#include <cstdint>

#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_data.h"

namespace gd {

// What the board layers of this folder share: their port words and the take-over flag.
inline uint16_t port_base(Gd& g) { return acrtc_port(g, AcrtcPort::address); }
inline void set_port(Gd& g, AcrtcPort which, uint16_t port) { acrtc_data(g).board.ports[uint8_t(which)] = port; }
// BoardPorts' fifth word, the board's control port on the boards that have one there.
inline uint16_t control_port(Gd& g) { return acrtc_data(g).board.ports[4]; }
inline void set_control_port(Gd& g, uint16_t port) { acrtc_data(g).board.ports[4] = port; }
inline bool taken_over(Gd& g) { return (acrtc_data(g).take_over & 1) != 0; }
inline uint16_t bits_per_pixel(Gd& g) { return acrtc_bits_per_pixel(g); }

}  // namespace gd
