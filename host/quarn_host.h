#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/core/machine.h"

namespace host {

// The Quarn stand-in: a program in the simulated PC that finds the installed driver through int 79h
// and far-calls its entry with registers, keeping the buffers it hands over (strings, escape blocks) in
// its own memory block.
class QuarnHost {
public:
    static constexpr uint16_t kStackBytes = 0x1000;
    static constexpr uint16_t kBufferBytes = 0x8000;
    static constexpr uint16_t kParagraphs = (kStackBytes + kBufferBytes) / 16;

    // `segment` is the start of a memory block of kParagraphs that belongs to Quarn.
    QuarnHost(pc::Machine& m, uint16_t segment);

    // Int 79h discovery: true when a driver answered with AX = 0xA502.
    bool find_driver();
    bool has_driver() const { return entry_.has_value(); }
    pc::FarPtr entry() const { return *entry_; }
    uint8_t interface_number() const { return interface_; }

    // Registers Quarn sets before a call; CS, DS, SS and SP are Quarn's own unless set here.
    pc::Regs fresh_regs() const;
    // Far call of the driver's entry with AX = code and the given registers; returns the registers after.
    const pc::Regs& call(pc::Regs r);
    const pc::Regs& last() const { return last_; }

    // Buffers in Quarn's memory. Each call to place_* takes new room; reset_buffers() starts over.
    pc::FarPtr place_string(const std::string& text);  // NUL-terminated
    pc::FarPtr place_words(const std::vector<uint16_t>& words);
    pc::FarPtr place_bytes(const std::vector<uint8_t>& bytes);
    void reset_buffers() { buffer_used_ = 0; }

    uint16_t segment() const { return seg_; }

private:
    pc::FarPtr take(uint16_t bytes);

    pc::Machine& m_;
    uint16_t seg_;
    uint16_t buffer_used_ = 0;
    std::optional<pc::FarPtr> entry_;
    uint8_t interface_ = 0;
    pc::Regs last_{};
};

}  // namespace host
