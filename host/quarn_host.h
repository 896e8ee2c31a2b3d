#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/quarn_callback.h"
#include "pc/core/machine.h"

namespace host {

// The Quarn stand-in: a program in the simulated PC that finds the installed driver through int 79h
// and far-calls its entry with registers, keeping the buffers it hands over (strings, escape blocks) in
// its own memory block. Its callback, a far routine in that block, answers the driver's host services;
// Quarn registers it with API code 71 once its first API code 0 has activated the driver (unless told
// not to). Quarn never calls the driver while a call to it is running, also not from inside its callback.
class QuarnHost : public pc::StatePart {
public:
    static constexpr uint16_t kStackBytes = 0x1000;
    static constexpr uint16_t kBufferBytes = 0x8000;
    static constexpr uint16_t kCodeBytes = 0x0010;  // the callback's entry, behind the stack
    static constexpr uint16_t kParagraphs = (kStackBytes + kBufferBytes + kCodeBytes) / 16;

    // `segment` is the start of a memory block of kParagraphs that belongs to Quarn.
    QuarnHost(pc::Machine& m, uint16_t segment);
    ~QuarnHost() override;
    // Quarn's buffers, its callback's queues and log, what it found of the driver: saved with the machine.
    std::shared_ptr<const void> save_state() const override;
    void restore_state(const void* saved) override;
    QuarnHost(const QuarnHost&) = delete;
    QuarnHost& operator=(const QuarnHost&) = delete;

    // Int 79h discovery: true when a driver answered with AX = 0xA502.
    bool find_driver();
    bool has_driver() const { return entry_.has_value(); }
    pc::FarPtr entry() const { return *entry_; }
    uint8_t interface_number() const { return interface_; }

    // Registers Quarn sets before a call; CS, DS, SS and SP are Quarn's own unless set here.
    pc::Regs fresh_regs() const;
    // Far call of the driver's entry with AX = code and the given registers; returns the registers after.
    // A successful first API code 0 is followed by the callback's registration (API code 71), whose
    // registers do not replace the API code 0 answer.
    const pc::Regs& call(pc::Regs r);
    const pc::Regs& last() const { return last_; }

    // The callback: its far address, its queues, host parameters and log.
    pc::FarPtr callback_address() const { return pc::FarPtr{seg_, kCallbackIp}; }
    QuarnCallback& callback() { return callback_; }
    // Whether Quarn registers its callback after API code 0 (on by default).
    void set_callback_enabled(bool on) { callback_enabled_ = on; }
    bool callback_registered() const { return callback_registered_; }
    // API code 71 with ES:SI = the callback; the registers after it.
    pc::Regs register_callback();

    // Buffers in Quarn's memory. Each call to place_* takes new room; reset_buffers() starts over.
    pc::FarPtr place_string(const std::string& text);  // NUL-terminated
    pc::FarPtr place_words(const std::vector<uint16_t>& words);
    pc::FarPtr place_bytes(const std::vector<uint8_t>& bytes);
    void reset_buffers() { buffer_used_ = 0; }

    uint16_t segment() const { return seg_; }

private:
    struct State {
        uint16_t buffer_used;
        std::optional<pc::FarPtr> entry;
        uint8_t interface;
        pc::Regs last;
        QuarnCallback callback;
        bool callback_enabled, callback_registered;
    };
    static constexpr uint16_t kCallbackIp = kBufferBytes + kStackBytes;
    pc::FarPtr take(uint16_t bytes);
    void far_call_driver(pc::Regs& r);

    pc::Machine& m_;
    uint16_t seg_;
    pc::OwnerId owner_;
    uint16_t buffer_used_ = 0;
    std::optional<pc::FarPtr> entry_;
    uint8_t interface_ = 0;
    pc::Regs last_{};
    QuarnCallback callback_;
    bool callback_enabled_ = true;
    bool callback_registered_ = false;
    bool in_call_ = false;
};

}  // namespace host
