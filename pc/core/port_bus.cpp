#include "pc/core/port_bus.h"

#include <cstdio>

#include "pc/core/errors.h"

namespace pc {

void PortBus::claim(uint16_t first, uint16_t last, PortDevice* device) {
    for (uint32_t p = first; p <= last; ++p) {
        if (devices_[p] && devices_[p] != device) {
            char msg[64];
            std::snprintf(msg, sizeof msg, "port 0x%04X is already claimed by another device", unsigned(p));
            throw MachineError(msg);
        }
    }
    for (uint32_t p = first; p <= last; ++p) devices_[p] = device;
}

void PortBus::release(PortDevice* device) {
    for (auto& d : devices_)
        if (d == device) d = nullptr;
}

struct PortBus::Saved {
    std::array<PortDevice*, 0x10000> devices;
    std::vector<UnclaimedAccess> unclaimed;
    uint64_t unclaimed_count;
    LastRead last;
};

std::shared_ptr<const PortBus::Saved> PortBus::save() const {
    auto s = std::make_shared<Saved>();  // on the heap: the port table is half a megabyte
    s->devices = devices_;
    s->unclaimed = unclaimed_;
    s->unclaimed_count = unclaimed_count_;
    s->last = last_;
    return s;
}

void PortBus::restore(const Saved& saved) {
    devices_ = saved.devices;
    unclaimed_ = saved.unclaimed;
    unclaimed_count_ = saved.unclaimed_count;
    last_ = saved.last;
}

void PortBus::log_unclaimed(uint16_t port, bool write, uint8_t width, uint16_t value) {
    ++unclaimed_count_;
    if (unclaimed_.size() < kLogLimit) unclaimed_.push_back({port, write, width, value});
}

void PortBus::repeated(uint16_t port, uint16_t value, uint8_t accesses) {
    if (!on_repeat_) return;
    // Not a run of reads while the hook runs: an error it raises ends the run.
    const uint64_t key = last_.key;
    last_.key = 0;
    last_.ask_at = on_repeat_(repeat_context_, {port, value, accesses, last_.polls,
                                                {devices_[port], devices_[uint16_t(port + 1)]}});
    last_.key = key;
}

uint16_t PortBus::in16(uint16_t port) {
    const uint64_t before = clock_.now_ns();
    PortDevice* d = devices_[port];
    uint16_t v;
    uint8_t accesses = 1;
    if (d && d->takes_words(port)) {
        access();
        v = d->in16(port);
    } else {
        // An 8-bit device (or none): two byte cycles, low byte from port, high byte from port + 1.
        const uint8_t lo = read8(port);
        const uint8_t hi = read8(uint16_t(port + 1));
        v = uint16_t(lo | (hi << 8));
        accesses = 2;
    }
    watch(port, v, accesses, before);
    return v;
}

void PortBus::out16(uint16_t port, uint16_t value) {
    last_.key = 0;
    PortDevice* d = devices_[port];
    if (d && d->takes_words(port)) {
        access();
        return d->out16(port, value);
    }
    out8(port, uint8_t(value));
    out8(uint16_t(port + 1), uint8_t(value >> 8));
}

}  // namespace pc
