#include "host/quarn_callback.h"

#include <algorithm>

#include "pc/core/errors.h"

namespace host {

namespace {
constexpr uint16_t kRange = 32767;  // Quarn's pointer coordinates run 0..32767 both ways
}  // namespace

QuarnCallback::QuarnCallback()
    : params_{{1, kAbort}, {2, kSelect}, {3, kMove}, {6, kRange}, {7, kRange},
              {8, 0},      {9, kFourth}, {22, 3},    {30, 0}} {}

bool QuarnCallback::is_host_param(uint16_t n) {
    switch (n) {
    case 1: case 2: case 3: case 6: case 7: case 8: case 9: case 22: case 30: return true;
    default: return false;
    }
}

uint16_t& QuarnCallback::param_slot(uint16_t n) {
    auto it = std::find_if(params_.begin(), params_.end(), [n](const auto& p) { return p.first == n; });
    if (it == params_.end()) throw pc::MachineError("Quarn has no host parameter " + std::to_string(n));
    return it->second;
}

uint16_t QuarnCallback::param(uint16_t n) const {
    for (const auto& [id, value] : params_)
        if (id == n) return value;
    throw pc::MachineError("Quarn has no host parameter " + std::to_string(n));
}

void QuarnCallback::set_param(uint16_t n, uint16_t value) { param_slot(n) = value; }

void QuarnCallback::idle(const char* wait) {
    if (++idle_answers_ < kIdleAnswers) return;
    idle_answers_ = 0;
    throw pc::MachineError(std::string("the driver waits for input that Quarn's queues do not hold: ") + wait);
}

void QuarnCallback::pointer_event(pc::Regs& r) {
    if (!pointer_present_) {
        r.ax = 1;
        return;
    }
    PointerEvent e{param(3), rest_x_, rest_y_};
    if (pointer_.empty()) {
        idle("a pointer event (host service 3); queue it with 'pointer'");
    } else {
        e = pointer_.front();
        pointer_.pop_front();
        idle_answers_ = 0;
        // The button goes up where it went down: a move there comes next.
        if (e.code != param(3)) pointer_.push_front(PointerEvent{param(3), e.x, e.y});
        rest_x_ = e.x;
        rest_y_ = e.y;
    }
    r.ax = 0;
    r.bx = e.code;
    r.cx = e.x;
    r.dx = e.y;
}

void QuarnCallback::read_key(pc::Regs& r) {
    if (keys_.empty())
        throw pc::MachineError("the driver waits for a key (host service 6) and no key is queued; queue it with 'key'");
    QueuedKey key = std::move(keys_.front());
    keys_.pop_front();
    if (key.on_read) key.on_read();
    r.ax = key.code;
    idle_answers_ = 0;
}

void QuarnCallback::serve(pc::Regs& r) {
    switch (r.ax) {
    case 3:
        return pointer_event(r);
    case 4:
        r.ax = is_host_param(r.bx) ? param(r.bx) : 0;
        return;
    case 5:
        log_.push_back({5, r.bx, r.cx});
        if (is_host_param(r.bx)) set_param(r.bx, r.cx);
        return;
    case 6:
        return read_key(r);
    case 7:
        if (keys_.empty()) idle("a key (host service 7 polls and no key is queued); queue it with 'key'");
        r.ax = keys_.empty() ? 0 : 1;
        return;
    case 8:
    case 9:
        log_.push_back({r.ax, r.bx, r.cx});
        return;
    default:
        return;  // no such service: nothing is answered
    }
}

}  // namespace host
