#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The busy waits on the HD63484's status port. They have no time-out of their own: a board that never
// shows the awaited bits keeps the driver waiting, until the machine's poll budget ends the wait.
enum class AcrtcWait : uint8_t {
    idle,   // status AND 0x21: write FIFO empty or command end (0x01 alone on boards that wait so)
    ready,  // status AND 0x02: room in the write FIFO
    read,   // status AND 0x04: a byte in the read FIFO
};
void acrtc_wait(Gd& g, AcrtcWait wait);

inline void acrtc_wait_idle(Gd& g) { acrtc_wait(g, AcrtcWait::idle); }
inline void acrtc_wait_ready(Gd& g) { acrtc_wait(g, AcrtcWait::ready); }
// Waits for read ready, then reads one word from the data-read port (high byte first).
uint16_t acrtc_read_word(Gd& g);

}  // namespace gd
