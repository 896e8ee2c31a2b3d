#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pc/core/clock.h"

namespace pc {

// What a device promises about the value a port of it reads; a board model overrides PortDevice::hold for
// the ports a program waits on (its status, a busy flag, a FIFO count). The machine asks when a program
// reads the same port again and gets the same value, with nothing else done in between (no other port
// access, nothing else that takes virtual time): that is a busy wait, and the answer lets the machine
//  - charge every poll that would still read the same value in one step, from the Machine::kPollsBeforeSkip-th
//    read in a row (each poll still costs its bus cycle and the wait budget still applies), so a wait on a
//    busy chip costs no host time per poll and ends at the same virtual time;
//  - fail at once a wait whose value can never change by itself (no command running, FIFOs empty, a latch
//    nobody writes, a port no device claims): after Machine::kStuckPolls such reads in a row it raises
//    WaitCannotEnd naming the port, the value and `why`.
// The answer is about the value the read just returned, at the width it was read, while no other access
// reaches the device: `until_ns` is the earliest virtual time at which a read could give another value,
// kForever when only an access can change it, 0 for no promise (the default: every read happens). Promise a
// time only where reading has no side effect (a FIFO read, an auto-incrementing index, a read the model
// logs) and where programs do not count the reads (a port read as a delay, as 0x61 is): skipped polls are
// polls the program does not see. Less than the truth (an earlier time) is always safe, more never is.
// kForever may be said of any read, side effects or not: those polls still happen one by one until the
// wait fails, so a program that counts up to 65,536 polls of a dead port still gets to the end of its count.
struct PortHold {
    static constexpr uint64_t kForever = UINT64_MAX;
    uint64_t until_ns = 0;
    const char* why = nullptr;  // with kForever: what keeps the value as it is ("no command running ...")
};

// A device on the I/O bus. Devices that sit on an 8-bit bus see a 16-bit access as two byte accesses
// (port, then port + 1); devices on a 16-bit bus say so with takes_words and get the word whole.
class PortDevice {
public:
    virtual ~PortDevice() = default;
    virtual uint8_t in8(uint16_t port) = 0;
    virtual void out8(uint16_t port, uint8_t value) = 0;
    virtual bool takes_words(uint16_t /*port*/) const { return false; }
    virtual uint16_t in16(uint16_t port) { return uint16_t(in8(port) | (in8(uint16_t(port + 1)) << 8)); }
    virtual void out16(uint16_t port, uint16_t value) {
        out8(port, uint8_t(value));
        out8(uint16_t(port + 1), uint8_t(value >> 8));
    }
    // See PortHold. The default promises nothing.
    virtual PortHold hold(uint16_t /*port*/) const { return {}; }
};

struct UnclaimedAccess {
    uint16_t port;
    bool write;
    uint8_t width;  // 8 or 16
    uint16_t value;
};

// The simulated I/O bus. Nothing here ever touches a port of the host.
class PortBus {
public:
    // Every access advances the clock by one bus cycle; the clock also tells a busy wait (a read repeated
    // with no time passed in between) from two reads apart.
    explicit PortBus(VirtualClock& clock) : clock_(clock) {}

    // Claims ports first..last for a device; a port that is already claimed is an error.
    void claim(uint16_t first, uint16_t last, PortDevice* device);
    void release(PortDevice* device);
    PortDevice* device_at(uint16_t port) const { return devices_[port]; }

    // The byte accesses are inline: a program's port loop is the machine's hottest path.
    uint8_t in8(uint16_t port) {
        const uint64_t before = clock_.now_ns();
        const uint8_t v = read8(port);
        watch(port, v, 1, before);
        return v;
    }
    void out8(uint16_t port, uint8_t value) {
        last_.key = 0;
        access();
        if (PortDevice* d = devices_[port]) [[likely]]
            return d->out8(port, value);
        log_unclaimed(port, true, 8, value);
    }
    uint16_t in16(uint16_t port);
    void out16(uint16_t port, uint16_t value);

    // Accesses to ports no device claims: they read all ones and are kept here (the first kLogLimit).
    const std::vector<UnclaimedAccess>& unclaimed_log() const { return unclaimed_; }
    uint64_t unclaimed_count() const { return unclaimed_count_; }
    void clear_unclaimed_log() { unclaimed_.clear(); unclaimed_count_ = 0; }

    // What every bus access costs, read where the machine keeps it: `cycle_ns` of virtual time, and the
    // machine's wait budget checked after it: a wait has run past it once the clock is past `deadline_ns`
    // (the time the wait started plus the budget). The check runs inline on every port access;
    // `over_budget` is called only when a wait ran past it.
    using OverBudget = void (*)(void* context);
    struct AccessTiming {
        const uint64_t* cycle_ns;
        const uint64_t* deadline_ns;
        OverBudget over_budget;
        void* context;
    };
    void set_access_timing(const AccessTiming& timing) { timing_ = timing; }

    // Called when a read repeats the last bus access (same port and width, same value, no time passed in
    // between but the read's own bus cycles) and this run of reads has reached the count the hook asked to
    // be called at (2, the first repeat, to begin with): `polls` counts the reads in a row. `accesses` is
    // the read's bus cycles (2 for a word split into bytes); `devices` the device at port and at port + 1.
    // The hook answers the count to be called at next in this run (0: not again), so a device that promises
    // nothing costs nothing more per read.
    struct RepeatedRead {
        uint16_t port;
        uint16_t value;
        uint8_t accesses;
        uint32_t polls;
        PortDevice* devices[2];
    };
    using RepeatHook = uint32_t (*)(void* context, const RepeatedRead& read);
    void set_repeat_hook(RepeatHook hook, void* context) {
        on_repeat_ = hook;
        repeat_context_ = context;
    }

    static constexpr size_t kLogLimit = 4096;

    // Which device claims each port, the unclaimed accesses and the run of reads, for a machine snapshot.
    struct Saved;
    std::shared_ptr<const Saved> save() const;
    void restore(const Saved& saved);

private:
    void log_unclaimed(uint16_t port, bool write, uint8_t width, uint16_t value);
    void access() {
        // The new time kept at hand: read back from the clock it would be loaded again after the store.
        const uint64_t cycle = *timing_.cycle_ns, now = clock_.now_ns() + cycle;
        clock_.advance(cycle);
        if (now > *timing_.deadline_ns) [[unlikely]]
            timing_.over_budget(timing_.context);
    }
    uint8_t read8(uint16_t port) {
        access();
        if (PortDevice* d = devices_[port]) return d->in8(port);
        log_unclaimed(port, false, 8, 0xFF);
        return 0xFF;
    }
    // After a read: is it the same read as the last bus access? Then the repeat hook may hear of it.
    void watch(uint16_t port, uint16_t value, uint8_t accesses, uint64_t before_ns) {
        const uint64_t key = read_key(port, value, accesses);
        if (last_.key == key && last_.after_ns == before_ns) {
            ++last_.polls;
            if (last_.polls == last_.ask_at) repeated(port, value, accesses);
            last_.after_ns = clock_.now_ns();
        } else {
            last_ = {key, 1, 2, clock_.now_ns()};
        }
    }
    // A read as one word, so that telling a repeat costs one comparison: never 0, the key of no read.
    static uint64_t read_key(uint16_t port, uint16_t value, uint8_t accesses) {
        return uint64_t(1) << 40 | uint64_t(accesses) << 32 | uint64_t(value) << 16 | port;
    }
    void repeated(uint16_t port, uint16_t value, uint8_t accesses);
    struct LastRead {
        uint64_t key = 0;     // read_key of the read, 0 when the last access was none
        uint32_t polls = 0;   // reads in a row
        uint32_t ask_at = 0;  // when the repeat hook is called next
        uint64_t after_ns = 0;  // the clock when it ended
    };
    std::array<PortDevice*, 0x10000> devices_{};
    std::vector<UnclaimedAccess> unclaimed_;
    uint64_t unclaimed_count_ = 0;
    // Until the machine says otherwise: accesses take no time and no wait runs out.
    static constexpr uint64_t kNoCycle = 0, kNoDeadline = UINT64_MAX;
    AccessTiming timing_{&kNoCycle, &kNoDeadline, nullptr, nullptr};
    VirtualClock& clock_;
    LastRead last_;
    RepeatHook on_repeat_ = nullptr;
    void* repeat_context_ = nullptr;
};

}  // namespace pc
