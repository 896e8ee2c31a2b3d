#include "driver/acrtc/acrtc_waits.h"

#include <cstdio>
#include <string>

#include "driver/acrtc/acrtc_board.h"
#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_commands.h"
#include "pc/core/errors.h"

namespace gd {

namespace {
struct WaitRow {
    uint8_t mask;
    const char* name;
    const char* bits;
};
constexpr WaitRow kWaits[] = {
    {acrtc::kWriteFifoEmpty | acrtc::kCommandEnd, "acrtc_wait_idle", "write FIFO empty or command end"},
    {acrtc::kWriteFifoReady, "acrtc_wait_ready", "write FIFO ready"},
    {acrtc::kReadFifoReady, "acrtc_read_word", "read FIFO ready"},
};
// The idle wait of the boards whose layer waits for the empty write FIFO alone.
constexpr WaitRow kIdleEmpty{acrtc::kWriteFifoEmpty, "acrtc_wait_idle_empty", "write FIFO empty"};

// Throws the fault again, saying which wait of the driver it was: the board never showed the bits. Out of
// line, so that a wait (one or two reads of the status, mostly) carries nothing of the message.
[[gnu::noinline]] void wait_failed(const WaitRow& w, uint16_t port, uint8_t status,
                                   const pc::PollBudgetExceeded& e) {
    char where[160];
    std::snprintf(where, sizeof where, "HD63484 %s: status port 0x%04X never showed %s (mask 0x%02X, last 0x%02X): ",
                  w.name, unsigned(port), w.bits, unsigned(w.mask), unsigned(status));
    e.rethrow_with(where);
}
}  // namespace

void acrtc_wait(Gd& g, AcrtcWait wait) {
    const WaitRow& w = wait == AcrtcWait::idle && acrtc_board(g.v).idle == AcrtcIdleWait::fifo_empty
                           ? kIdleEmpty
                           : kWaits[uint8_t(wait)];
    uint8_t status = 0;
    const uint16_t port = acrtc_port(g, AcrtcPort::status);
    try {
        while (!((status = g.in(port)) & w.mask)) {
        }
    } catch (const pc::PollBudgetExceeded& e) {
        wait_failed(w, port, status, e);
    }
}

uint16_t acrtc_read_word(Gd& g) {
    acrtc_wait(g, AcrtcWait::read);
    return acrtc_in_word(g);
}

}  // namespace gd
