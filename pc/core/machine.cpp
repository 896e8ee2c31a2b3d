#include "pc/core/machine.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "pc/core/errors.h"

namespace pc {

namespace {
std::string hex_address(FarPtr p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X:%04X", p.seg, p.off);
    return buf;
}
}  // namespace

Machine::Machine() {
    ports_.set_access_timing({&costs_.port_access_ns, &wait_deadline_ns_,
                              [](void* context) { static_cast<Machine*>(context)->wait_budget_exceeded(); }, this});
    ports_.set_repeat_hook(
        [](void* context, const PortBus::RepeatedRead& read) { return static_cast<Machine*>(context)->repeated_read(read); },
        this);
}

Machine::~Machine() {
    // Components may hold routines and devices that refer to each other; drop the routines first.
    routines_.clear();
    owners_.clear();
    graveyard_.clear();
    components_.clear();
    kept_.clear();
}

OwnerId Machine::new_owner(std::string name) {
    OwnerId id = next_owner_++;
    owners_[id] = Owner{std::move(name), nullptr};
    return id;
}

void Machine::set_owner_object(OwnerId owner, std::shared_ptr<void> object) {
    auto it = owners_.find(owner);
    if (it == owners_.end()) throw MachineError("native object for an owner that is gone");
    it->second.object = std::move(object);
}

std::string Machine::owner_name(OwnerId owner) const {
    auto it = owners_.find(owner);
    return it == owners_.end() ? std::string() : it->second.name;
}

void Machine::drop_owner(OwnerId owner) {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->second.owner == owner) {
            graveyard_.push_back(it->second.routine);
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
    auto o = owners_.find(owner);
    if (o != owners_.end()) {
        if (o->second.object) graveyard_.push_back(std::move(o->second.object));
        owners_.erase(o);
    }
    if (depth_ == 0) graveyard_.clear();
}

void Machine::bind(FarPtr at, OwnerId owner, Routine routine) {
    if (owner != kNoOwner && !owners_.count(owner)) throw MachineError("binding for an owner that is gone");
    auto& b = routines_[at.linear()];
    if (b.routine) graveyard_.push_back(b.routine);
    b = Binding{owner, std::make_shared<Routine>(std::move(routine))};
}

void Machine::unbind(FarPtr at) {
    auto it = routines_.find(at.linear());
    if (it == routines_.end()) return;
    graveyard_.push_back(it->second.routine);
    routines_.erase(it);
    if (depth_ == 0) graveyard_.clear();
}

OwnerId Machine::routine_owner(FarPtr at) const {
    auto it = routines_.find(at.linear());
    return it == routines_.end() ? kNoOwner : it->second.owner;
}

std::vector<OwnerId> Machine::owners_in_range(uint32_t first, uint32_t last) const {
    std::vector<OwnerId> out;
    for (const auto& [lin, b] : routines_) {
        if (lin >= first && lin <= last && b.owner != kNoOwner) {
            bool seen = false;
            for (OwnerId o : out) seen = seen || o == b.owner;
            if (!seen) out.push_back(b.owner);
        }
    }
    return out;
}

void Machine::push16(Regs& r, uint16_t v) {
    r.sp = uint16_t(r.sp - 2);
    mem_.write16(FarPtr{r.ss, r.sp}, v);
}

uint16_t Machine::pop16(Regs& r) {
    uint16_t v = mem_.read16(FarPtr{r.ss, r.sp});
    r.sp = uint16_t(r.sp + 2);
    return v;
}

void Machine::run_bound(FarPtr at, Regs& r, bool missing_is_error) {
    auto it = routines_.find(at.linear());
    if (it == routines_.end()) {
        if (missing_is_error) throw MachineError("far call to " + hex_address(at) + " where no code is bound");
        return;
    }
    NestedCall nest(*this, at);
    std::shared_ptr<Routine> routine = it->second.routine;  // keeps the code alive while it runs
    (*routine)(r);
}

void Machine::interrupt(uint8_t n, Regs& r) {
    FarPtr target = vector(n);
    uint16_t saved_flags = r.flags;
    push16(r, r.flags);
    push16(r, r.cs);
    push16(r, r.ip);
    uint16_t caller_cs = r.cs, caller_ip = r.ip, caller_sp = r.sp;
    r.cs = target.seg;
    r.ip = target.off;
    r.set_flag(Regs::kInterrupt, false);
    run_bound(target, r, false);
    // IRET: CS:IP and the stack come back; the routine's result flags stay, the interrupt flag is the caller's.
    r.sp = caller_sp;
    pop16(r);
    pop16(r);
    pop16(r);
    r.cs = caller_cs;
    r.ip = caller_ip;
    r.set_flag(Regs::kInterrupt, saved_flags & Regs::kInterrupt);
}

void Machine::far_call(FarPtr target, Regs& r) {
    push16(r, r.cs);
    push16(r, r.ip);
    uint16_t caller_cs = r.cs, caller_ip = r.ip, caller_sp = r.sp;
    r.cs = target.seg;
    r.ip = target.off;
    run_bound(target, r, true);
    r.sp = caller_sp;
    pop16(r);
    pop16(r);
    r.cs = caller_cs;
    r.ip = caller_ip;
}

Machine::NestedCall::NestedCall(Machine& m, const char* where) : m_(m) {
    if (m_.depth_ >= kMaxCallDepth)
        throw MachineError(std::string("calls nest deeper than the stack allows at ") + where);
    ++m_.depth_;
}

Machine::NestedCall::NestedCall(Machine& m, FarPtr at) : m_(m) {
    if (m_.depth_ >= kMaxCallDepth) throw MachineError("calls nest deeper than the stack allows at " + hex_address(at));
    ++m_.depth_;
}

Machine::NestedCall::~NestedCall() {
    if (--m_.depth_ == 0) m_.graveyard_.clear();
}

void Machine::wait_budget_exceeded() {
    char msg[160];
    std::snprintf(msg, sizeof msg,
                  "a busy wait never ended: it polled for more than %.3f s of virtual time (the wait budget)",
                  double(wait_budget_ns_) / 1e9);
    start_wait(clock_.now_ns());
    throw PollBudgetExceeded(msg);
}

namespace {
// What the devices behind a read promise together (a word split into bytes reads two ports).
PortHold read_hold(const PortBus::RepeatedRead& read, char* unclaimed, size_t size) {
    PortHold hold{PortHold::kForever, nullptr};
    for (uint8_t i = 0; i < read.accesses; ++i) {
        const uint16_t port = uint16_t(read.port + i);
        PortHold h{PortHold::kForever, unclaimed};
        if (read.devices[i])
            h = read.devices[i]->hold(port);
        else
            std::snprintf(unclaimed, size, "no device claims port 0x%04X", unsigned(port));
        hold.until_ns = std::min(hold.until_ns, h.until_ns);
        if (!hold.why) hold.why = h.why;
    }
    return hold;
}
}  // namespace

uint32_t Machine::repeated_read(const PortBus::RepeatedRead& read) {
    const uint64_t cost = costs_.port_access_ns;
    if (!fast_polls_ || cost == 0) return 0;
    char unclaimed[48];
    const PortHold hold = read_hold(read, unclaimed, sizeof unclaimed);
    const uint64_t now = clock_.now_ns();
    if (hold.until_ns == PortHold::kForever) {
        if (read.polls < kStuckPolls) return kStuckPolls;
        char msg[256];
        std::snprintf(msg, sizeof msg, "port 0x%04X read 0x%0*X %u times in a row and cannot change: %s",
                      unsigned(read.port), read.value <= 0xFF ? 2 : 4, unsigned(read.value), unsigned(read.polls),
                      hold.why ? hold.why : "its device says so");
        start_wait(now);
        throw WaitCannotEnd(msg);
    }
    if (hold.until_ns == 0) return 0;  // no promise: every read happens
    if (read.polls < kPollsBeforeSkip) return kPollsBeforeSkip;
    const uint32_t next = read.polls + 1;
    if (hold.until_ns <= now) return next;
    // The polls after this one that still read the same value: those that end before the value changes.
    const uint64_t per_poll = cost * read.accesses;
    const uint64_t polls = (hold.until_ns - now - 1) / per_poll;
    if (polls == 0) return next;
    // The wait budget, checked after every bus cycle as the polls themselves would.
    const uint64_t used = now - wait_start_ns_;
    const uint64_t cycles_left = used > wait_budget_ns_ ? 0 : (wait_budget_ns_ - used) / cost + 1;
    if (cycles_left <= polls * read.accesses) {
        clock_.advance(cycles_left * cost);
        wait_budget_exceeded();
    }
    clock_.advance(polls * per_poll);
    return next;
}

uint8_t Machine::timed_read8(FarPtr p) {
    clock_.advance(costs_.memory_cycle_ns);
    poll();
    return mem_.read8(p);
}

void Machine::register_state(const void* object, StatePart* part) { parts_.emplace_back(object, part); }

void Machine::unregister_state(StatePart* part) {
    std::erase_if(parts_, [part](const auto& p) { return p.second == part; });
}

std::shared_ptr<const Machine::Snapshot> Machine::save() const {
    if (depth_ != 0) throw MachineError("a machine is saved between calls, not from inside a routine");
    auto registered = [this](const void* object) {
        return std::any_of(parts_.begin(), parts_.end(), [object](const auto& p) { return p.first == object; });
    };
    for (const auto& [type, component] : components_)
        if (!registered(component.get()))
            throw MachineError(std::string("the machine cannot be saved: its component ") + type.name() +
                               " keeps no snapshot of its state");
    for (const auto& device : kept_)
        if (!registered(device.get())) throw MachineError("the machine cannot be saved: a device keeps no snapshot of its state");
    auto s = std::make_shared<Snapshot>();
    s->memory.assign(mem_.raw().begin(), mem_.raw().end());
    s->clock = clock_;
    s->costs = costs_;
    s->ports = ports_.save();
    s->routines = routines_;
    s->owners = owners_;
    s->next_owner = next_owner_;
    s->wait_start_ns = wait_start_ns_;
    s->wait_budget_ns = wait_budget_ns_;
    s->fast_polls = fast_polls_;
    s->components = components_;
    s->kept = kept_;
    s->parts = parts_;
    for (const auto& [object, part] : parts_) s->states.push_back(part->save_state());
    return s;
}

void Machine::restore(const Snapshot& s) {
    if (depth_ != 0) throw MachineError("a machine is restored between calls, not from inside a routine");
    std::copy(s.memory.begin(), s.memory.end(), mem_.host_view(0, s.memory.size()));
    clock_ = s.clock;
    costs_ = s.costs;
    ports_.restore(*s.ports);
    wait_budget_ns_ = s.wait_budget_ns;
    start_wait(s.wait_start_ns);
    fast_polls_ = s.fast_polls;
    // What came after the snapshot goes only once everything else is back: a device's destructor still
    // looks the machine up (its monitor list, its ports).
    auto routines = std::exchange(routines_, s.routines);
    auto owners = std::exchange(owners_, s.owners);
    auto components = std::exchange(components_, s.components);
    auto kept = std::exchange(kept_, s.kept);
    next_owner_ = s.next_owner;
    parts_ = s.parts;
    for (size_t i = 0; i < s.parts.size(); ++i) s.parts[i].second->restore_state(s.states[i].get());
    routines.clear();
    owners.clear();
    components.clear();
    kept.clear();
}

}  // namespace pc
