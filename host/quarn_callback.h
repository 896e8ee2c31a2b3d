#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pc/core/regs.h"

namespace host {

// A pointer event as Quarn reports it: its event code and the position in host units, y counted upward.
struct PointerEvent {
    uint16_t code;
    uint16_t x, y;
};

// A service the driver asked of Quarn that changes or tells Quarn something (services 5, 8 and 9).
struct CallbackLogEntry {
    uint16_t service;
    uint16_t bx, cx;
};

// What Quarn's callback answers: services 3 to 9 from queues of pointer events and keys that a test or a
// script fills, and a table of host parameters. A button event is followed by a move at the same place
// (the button let go); once the pointer queue is empty the pointer rests where it was and reports moves
// there. A driver that waits for input no queue holds ends the run with an error naming the wait.
class QuarnCallback {
public:
    // Quarn's event codes (host parameters 3, 2, 1 and 9).
    static constexpr uint16_t kMove = 0, kSelect = 1, kAbort = 2, kFourth = 4;
    // Answers at rest (moves with nothing queued, "no key" to service 7) before the wait counts as endless.
    static constexpr uint32_t kIdleAnswers = 10000;

    QuarnCallback();

    void queue_pointer(PointerEvent e) { pointer_.push_back(e); }
    // `on_read` runs when the driver reads the key (service 6), before it gets the code: a script's look at
    // the screen while the driver's own loop waits for that key.
    void queue_key(uint16_t code, std::function<void()> on_read = {}) { keys_.push_back({code, std::move(on_read)}); }
    size_t pointer_events_queued() const { return pointer_.size(); }
    // Without a pointer device service 3 answers AX = 1 (no event) and nothing else.
    void set_pointer_present(bool on) { pointer_present_ = on; }
    size_t keys_queued() const { return keys_.size(); }

    // Host parameters 1, 2, 3, 6, 7, 8, 9, 22 and 30; any other number is refused.
    static bool is_host_param(uint16_t n);
    uint16_t param(uint16_t n) const;
    void set_param(uint16_t n, uint16_t value);

    const std::vector<CallbackLogEntry>& log() const { return log_; }
    // One call of the callback: AX = service, BX, CX its arguments; results in AX, BX, CX, DX.
    void serve(pc::Regs& r);

private:
    void pointer_event(pc::Regs& r);
    void read_key(pc::Regs& r);
    void idle(const char* wait);
    uint16_t& param_slot(uint16_t n);

    std::deque<PointerEvent> pointer_;
    struct QueuedKey {
        uint16_t code;
        std::function<void()> on_read;
    };
    std::deque<QueuedKey> keys_;
    std::vector<std::pair<uint16_t, uint16_t>> params_;
    std::vector<CallbackLogEntry> log_;
    uint16_t rest_x_ = 0, rest_y_ = 0;
    uint32_t idle_answers_ = 0;
    bool pointer_present_ = true;
};

}  // namespace host
