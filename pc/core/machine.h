#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "pc/core/clock.h"
#include "pc/core/far_ptr.h"
#include "pc/core/machine_state.h"
#include "pc/core/memory.h"
#include "pc/core/port_bus.h"
#include "pc/core/regs.h"

namespace pc {

// Native code bound at a far address: the way the machine runs programs, DOS, the BIOS and drivers.
using Routine = std::function<void(Regs&)>;
using OwnerId = uint32_t;
constexpr OwnerId kNoOwner = 0;

// The simulated PC: memory, the I/O bus, the virtual clock, native routines at far addresses, software
// interrupts through the vector table at 0000:0000 and far calls. Subsystems (DOS, BIOS, XMS, the timer,
// boards) are components that the machine owns and that find each other through it.
class Machine {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Memory& mem() { return mem_; }
    const Memory& mem() const { return mem_; }
    PortBus& ports() { return ports_; }
    VirtualClock& clock() { return clock_; }
    const VirtualClock& clock() const { return clock_; }
    Costs& costs() { return costs_; }
    uint64_t now_ns() const { return clock_.now_ns(); }
    void spend(uint64_t ns) { clock_.advance(ns); }

    // --- owners and native routines ---
    // An owner groups the routines (and the native object) of one program or service, so that they can
    // be dropped together, e.g. when DOS takes a resident program's memory back.
    OwnerId new_owner(std::string name);
    void set_owner_object(OwnerId owner, std::shared_ptr<void> object);
    void drop_owner(OwnerId owner);
    bool owner_alive(OwnerId owner) const { return owners_.count(owner) != 0; }
    std::string owner_name(OwnerId owner) const;

    void bind(FarPtr at, OwnerId owner, Routine routine);
    void unbind(FarPtr at);
    bool has_routine(FarPtr at) const { return routines_.count(at.linear()) != 0; }
    OwnerId routine_owner(FarPtr at) const;
    // The owners of the routines bound inside [first, last] of linear memory.
    std::vector<OwnerId> owners_in_range(uint32_t first, uint32_t last) const;

    // --- control transfer ---
    // Software interrupt: reads the vector at 0000:n*4 and runs the routine bound there with flags, CS and
    // IP pushed on SS:SP; a vector with no routine behaves like a bare IRET. The routine's flags come back
    // to the caller except the interrupt flag, which the IRET restores.
    void interrupt(uint8_t n, Regs& r);
    // Far call: CS and IP pushed, the routine at target runs, far return. A target with no routine is a
    // machine error (the program would run into garbage).
    void far_call(FarPtr target, Regs& r);

    FarPtr vector(uint8_t n) const { return mem_.read_far(FarPtr{0, uint16_t(n * 4)}); }
    void set_vector(uint8_t n, FarPtr v) { mem_.write_far(FarPtr{0, uint16_t(n * 4)}, v); }

    void push16(Regs& r, uint16_t v);
    uint16_t pop16(Regs& r);

    int call_depth() const { return depth_; }
    static constexpr int kMaxCallDepth = 64;
    // A call inside a program that does not go through the vector table or a far address (a routine
    // reached through a table of the program's own) nests like a far call: past kMaxCallDepth it is a
    // machine error.
    class NestedCall {
    public:
        // `where` names the call in the error (a routine's name); an address is only formatted on an error.
        NestedCall(Machine& m, const char* where);
        NestedCall(Machine& m, FarPtr at);
        ~NestedCall();
        NestedCall(const NestedCall&) = delete;
        NestedCall& operator=(const NestedCall&) = delete;

    private:
        Machine& m_;
    };

    // --- time and waits ---
    // A busy wait polls the bus, the tick counter or memory; each poll checks how much virtual time has
    // passed since the budget was last reset (the runner resets it before every script line). A wait that
    // can never end runs past the budget and fails loudly instead of hanging; a long legal wait ends first.
    // The longest legal one is a 65,535 ms delay at a calibration of 65,535 loop turns per millisecond,
    // each turn one bus cycle: about 72 minutes of virtual time.
    static constexpr uint64_t kDefaultWaitBudgetNs = 4ull * 3600 * 1'000'000'000;
    void poll() {
        if (clock_.now_ns() > wait_deadline_ns_) wait_budget_exceeded();
    }
    void reset_poll_budget() { start_wait(clock_.now_ns()); }
    void set_wait_budget_ns(uint64_t ns) {
        wait_budget_ns_ = ns;
        start_wait(wait_start_ns_);
    }
    uint64_t wait_budget_ns() const { return wait_budget_ns_; }
    // A read that repeats the last bus access is a poll of a busy wait (see PortHold). From the
    // kPollsBeforeSkip-th read of the same value in a row, the polls that would still read it are charged
    // at once: a program may check a status a few times in a row without waiting (one check per wait, each
    // satisfied), and those checks keep their own times; a loop that polls that often is waiting. A wait
    // on a value that can no longer change fails with WaitCannotEnd once it has polled kStuckPolls times (a
    // program that counts its polls in a 16-bit register still gets to the end of its count). Off, every
    // poll is a read of its own (the same machine afterwards; tests compare the two).
    static constexpr uint32_t kPollsBeforeSkip = 4;
    static constexpr uint32_t kStuckPolls = 65536;
    void set_poll_fast_forward(bool on) { fast_polls_ = on; }
    // A memory read inside a busy loop: costs one memory cycle of virtual time.
    uint8_t timed_read8(FarPtr p);

    // --- components ---
    template <class T, class... Args>
    T& install(Args&&... args) {
        auto p = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *p;
        components_[std::type_index(typeid(T))] = p;
        return ref;
    }
    template <class T>
    void add_component(std::shared_ptr<T> p) { components_[std::type_index(typeid(T))] = std::move(p); }
    // A component that is a part of the machine's state (a StatePart), installed and registered as one.
    template <class T, class... Args>
    T& install_part(Args&&... args) {
        T& part = install<T>(std::forward<Args>(args)...);
        register_state(&part, &part);
        return part;
    }
    template <class T>
    T* get() const {
        auto it = components_.find(std::type_index(typeid(T)));
        return it == components_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Devices with no type of their own to look up by (boards may come in several); the machine keeps them alive.
    void keep(std::shared_ptr<void> p) { kept_.push_back(std::move(p)); }

    // --- snapshots ---
    // A part whose state lives outside simulated memory registers itself, with the object the machine
    // holds it as (a component, a kept device) or any object of its own, and leaves when it goes.
    void register_state(const void* object, StatePart* part);
    void unregister_state(StatePart* part);
    // The whole machine at one moment: memory, clock, ports, routines and owners, the components and
    // devices and each registered part's state (video memory, DOS's and XMS's tables, the files DOS changed
    // in its writable drives' folders). Saving fails with MachineError when a component or device is not a
    // registered part (its state could not come back). Save and restore only between calls, never from
    // inside a routine.
    class Snapshot;
    std::shared_ptr<const Snapshot> save() const;
    // Back to the snapshot, in place: parts that came after it go, those it holds get their state back.
    void restore(const Snapshot& snapshot);

private:
    struct Binding {
        OwnerId owner;
        std::shared_ptr<Routine> routine;
    };
    struct Owner {
        std::string name;
        std::shared_ptr<void> object;
    };
    void run_bound(FarPtr at, Regs& r, bool missing_is_error);
    [[noreturn]] void wait_budget_exceeded();
    uint32_t repeated_read(const PortBus::RepeatedRead& read);

    Memory mem_;
    VirtualClock clock_;
    PortBus ports_{clock_};
    Costs costs_;
    std::unordered_map<uint32_t, Binding> routines_;
    std::map<OwnerId, Owner> owners_;
    OwnerId next_owner_ = 1;
    int depth_ = 0;
    // Objects of dropped owners live until the outermost call returns, since their code may still be running.
    std::vector<std::shared_ptr<void>> graveyard_;
    // A wait that started at `t`: the budget runs out once the clock is past the deadline.
    void start_wait(uint64_t t) {
        wait_start_ns_ = t;
        wait_deadline_ns_ = wait_budget_ns_ > UINT64_MAX - t ? UINT64_MAX : t + wait_budget_ns_;
    }
    uint64_t wait_start_ns_ = 0;
    uint64_t wait_budget_ns_ = kDefaultWaitBudgetNs;
    uint64_t wait_deadline_ns_ = kDefaultWaitBudgetNs;  // wait_start_ns_ + wait_budget_ns_, checked at every access
    bool fast_polls_ = true;
    std::unordered_map<std::type_index, std::shared_ptr<void>> components_;
    std::vector<std::shared_ptr<void>> kept_;
    std::vector<std::pair<const void*, StatePart*>> parts_;  // in the order they registered
};

class Machine::Snapshot {
private:
    friend class Machine;
    std::vector<uint8_t> memory;
    VirtualClock clock;
    Costs costs;
    std::shared_ptr<const PortBus::Saved> ports;
    std::unordered_map<uint32_t, Binding> routines;
    std::map<OwnerId, Owner> owners;
    OwnerId next_owner = 1;
    uint64_t wait_start_ns = 0, wait_budget_ns = 0;
    bool fast_polls = true;
    std::unordered_map<std::type_index, std::shared_ptr<void>> components;
    std::vector<std::shared_ptr<void>> kept;
    std::vector<std::pair<const void*, StatePart*>> parts;
    std::vector<std::shared_ptr<const void>> states;  // by parts
};

}  // namespace pc
