#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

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
    // Claims ports first..last for a device; a port that is already claimed is an error.
    void claim(uint16_t first, uint16_t last, PortDevice* device);
    void release(PortDevice* device);
    PortDevice* device_at(uint16_t port) const { return devices_[port]; }

    uint8_t in8(uint16_t port);
    void out8(uint16_t port, uint8_t value);
    uint16_t in16(uint16_t port);
    void out16(uint16_t port, uint16_t value);

    // Accesses to ports no device claims: they read all ones and are kept here (the first kLogLimit).
    const std::vector<UnclaimedAccess>& unclaimed_log() const { return unclaimed_; }
    uint64_t unclaimed_count() const { return unclaimed_count_; }
    void clear_unclaimed_log() { unclaimed_.clear(); unclaimed_count_ = 0; }

    // Called once for every bus access (the machine charges time and checks its wait budget there). A plain
    // function and its context: the hook runs on every port access, so it costs one call and no more.
    using AccessHook = void (*)(void* context);
    void set_access_hook(AccessHook hook, void* context) {
        on_access_ = hook;
        access_context_ = context;
    }

    static constexpr size_t kLogLimit = 4096;

private:
    void log_unclaimed(uint16_t port, bool write, uint8_t width, uint16_t value);
    void access() {
        if (on_access_) on_access_(access_context_);
    }
    std::array<PortDevice*, 0x10000> devices_{};
    std::vector<UnclaimedAccess> unclaimed_;
    uint64_t unclaimed_count_ = 0;
    AccessHook on_access_ = nullptr;
    void* access_context_ = nullptr;
};

}  // namespace pc
