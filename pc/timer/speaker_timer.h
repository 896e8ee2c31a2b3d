#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/core/machine.h"

namespace pc {

// One tone the speaker played: a square wave from timer channel 2 with gate and speaker on.
struct Tone {
    uint32_t divisor;      // channel 2 count (0 = 65536)
    double hz;             // kTimerHz / divisor
    uint64_t start_ns;
    std::optional<uint64_t> end_ns;  // empty while it still sounds
};

// Interval timer channel 2 (ports 0x42, 0x43) and system control port 0x61 with the speaker.
// Modes 0 (interrupt on terminal count) and 3 (square wave); counts low byte then high byte (or one byte
// when the control word says so); reading 0x42 after a latch command gives the count.
// It makes no PortHold promise: programs count reads of port 0x61 as a delay (each read one bus cycle),
// and a counted loop must have every one of its reads.
class SpeakerTimer : public PortDevice, public StatePart {
public:
    explicit SpeakerTimer(Machine& m);
    ~SpeakerTimer() override;
    static SpeakerTimer& install(Machine& m);

    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;

    const std::vector<Tone>& tones() const { return tones_; }
    void clear_tones() { tones_.clear(); }
    bool output() const;  // channel 2 output now
    uint8_t mode() const { return mode_; }
    uint32_t count() const { return count_ == 0 ? 0x10000 : count_; }
    uint8_t port61() const { return port61_; }
    uint32_t mode_writes() const { return mode_writes_; }

    std::shared_ptr<const void> save_state() const override;
    void restore_state(const void* saved) override;

private:
    uint64_t elapsed_clocks() const;
    void set_gate(bool on);
    void update_tone();
    uint16_t current_count() const;

    Machine& m_;
    // Everything below is the timer's state, saved and restored whole.
    struct State;
    uint8_t port61_ = 0;
    uint8_t mode_ = 0;
    uint8_t access_ = 3;       // 1 low byte only, 2 high byte only, 3 low then high
    bool expect_high_ = false;
    uint16_t pending_low_ = 0;
    uint16_t count_ = 0;
    bool loaded_ = false;
    uint64_t run_start_ns_ = 0;   // when counting last (re)started with the gate high
    uint64_t clocks_before_ = 0;  // clocks counted before the gate last went low (mode 0)
    std::optional<uint16_t> latch_;
    bool latch_high_next_ = false;
    uint32_t mode_writes_ = 0;
    std::vector<Tone> tones_;
};

}  // namespace pc
