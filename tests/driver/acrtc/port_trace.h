#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/core/machine.h"

namespace gdtest {

// One access to a traced port.
struct PortAccess {
    uint16_t port;
    uint16_t value;
    bool write;
    uint8_t width;  // 8 or 16
};

// Puts itself between the bus and a device for the device's ports in [first, last]: every access to
// them is logged, then passed on. The device's other ports stay as they were; the destructor gives the
// traced ports back.
class PortTrace : public pc::PortDevice {
public:
    PortTrace(pc::Machine& m, pc::PortDevice& device, uint16_t first, uint16_t last);
    ~PortTrace() override;
    PortTrace(const PortTrace&) = delete;
    PortTrace& operator=(const PortTrace&) = delete;

    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;
    bool takes_words(uint16_t port) const override { return device_.takes_words(port); }
    uint16_t in16(uint16_t port) override;
    void out16(uint16_t port, uint16_t value) override;

    const std::vector<PortAccess>& log() const { return log_; }
    void clear() { log_.clear(); }

private:
    pc::Machine& m_;
    pc::PortDevice& device_;
    std::vector<uint16_t> ports_;
    std::vector<PortAccess> log_;
};

// The HD63484 accesses of a trace as short words: "aXX" address port := XX, "wXX" data byte written,
// "rXX" data byte read, "s" status read; 16-bit transfers in capitals with four digits ("A0082",
// "W5106", "R5106"). Ports that are both (address and status) count as address for writes and status
// for reads.
// Any other port shows as "oPPP=VV" (written) or "iPPP=VV" (read).
std::string acrtc_trace_text(const std::vector<PortAccess>& log, uint16_t address_port, uint16_t data_port);
// A trace text with each run of two or more status reads in a row shown as "s*": a wait that polled while
// the chip was busy, where "s" is a wait that found its bits at the first look.
std::string collapse_polls(const std::string& trace);

}  // namespace gdtest
