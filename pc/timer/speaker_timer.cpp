#include "pc/timer/speaker_timer.h"

#include "pc/core/errors.h"

namespace pc {

SpeakerTimer::SpeakerTimer(Machine& m) : m_(m) {
    m_.ports().claim(0x42, 0x43, this);
    m_.ports().claim(0x61, 0x61, this);
    m_.register_state(this, this);
}

SpeakerTimer::~SpeakerTimer() {
    m_.unregister_state(this);
    m_.ports().release(this);
}

struct SpeakerTimer::State {
    uint8_t port61, mode, access;
    bool expect_high;
    uint16_t pending_low, count;
    bool loaded;
    uint64_t run_start_ns, clocks_before;
    std::optional<uint16_t> latch;
    bool latch_high_next;
    uint32_t mode_writes;
    std::vector<Tone> tones;
};

std::shared_ptr<const void> SpeakerTimer::save_state() const {
    return saved_copy(State{port61_, mode_, access_, expect_high_, pending_low_, count_, loaded_, run_start_ns_,
                            clocks_before_, latch_, latch_high_next_, mode_writes_, tones_});
}

void SpeakerTimer::restore_state(const void* saved) {
    const State& s = saved_as<State>(saved);
    port61_ = s.port61;
    mode_ = s.mode;
    access_ = s.access;
    expect_high_ = s.expect_high;
    pending_low_ = s.pending_low;
    count_ = s.count;
    loaded_ = s.loaded;
    run_start_ns_ = s.run_start_ns;
    clocks_before_ = s.clocks_before;
    latch_ = s.latch;
    latch_high_next_ = s.latch_high_next;
    mode_writes_ = s.mode_writes;
    tones_ = s.tones;
}

SpeakerTimer& SpeakerTimer::install(Machine& m) {
    if (SpeakerTimer* t = m.get<SpeakerTimer>()) return *t;
    return m.install<SpeakerTimer>(m);
}

uint64_t SpeakerTimer::elapsed_clocks() const {
    if (!loaded_) return 0;
    uint64_t running = (port61_ & 1) ? timer_clocks(m_.now_ns() - run_start_ns_) : 0;
    return clocks_before_ + running;
}

bool SpeakerTimer::output() const {
    if (!loaded_) return mode_ == 3;  // mode 0 holds the output low until the count runs out
    uint64_t n = count();
    if (mode_ == 0) return elapsed_clocks() >= n;
    if (!(port61_ & 1)) return true;  // mode 3 with the gate low holds the output high
    uint64_t phase = elapsed_clocks() % n;
    return phase < (n + 1) / 2;
}

uint16_t SpeakerTimer::current_count() const {
    uint64_t n = count();
    uint64_t e = elapsed_clocks();
    if (mode_ == 3) return uint16_t((n - (2 * (e % ((n + 1) / 2))) % n) & 0xFFFF);
    return uint16_t((n - (e % 0x10000)) & 0xFFFF);
}

void SpeakerTimer::set_gate(bool on) {
    bool was = port61_ & 1;
    if (was == on) return;
    if (on) {
        run_start_ns_ = m_.now_ns();
        if (mode_ == 3) clocks_before_ = 0;  // a rising gate restarts the square wave
    } else if (loaded_) {
        clocks_before_ += timer_clocks(m_.now_ns() - run_start_ns_);
    }
}

void SpeakerTimer::update_tone() {
    bool sounding = loaded_ && mode_ == 3 && (port61_ & 3) == 3;
    Tone* cur = (!tones_.empty() && !tones_.back().end_ns) ? &tones_.back() : nullptr;
    if (cur && (!sounding || cur->divisor != count())) {
        cur->end_ns = m_.now_ns();
        cur = nullptr;
    }
    if (sounding && !cur) tones_.push_back(Tone{count(), double(kTimerHz) / double(count()), m_.now_ns(), {}});
}

uint8_t SpeakerTimer::in8(uint16_t port) {
    if (port == 0x61) {
        uint8_t v = port61_ & 0x0F;
        if (output()) v |= 0x20;
        if ((timer_clocks(m_.now_ns()) / 18) & 1) v |= 0x10;  // memory refresh toggles every 15 us
        return v;
    }
    if (port == 0x42) {
        uint16_t v = latch_ ? *latch_ : current_count();
        if (access_ == 2) { latch_.reset(); return uint8_t(v >> 8); }
        if (access_ == 1) { latch_.reset(); return uint8_t(v); }
        uint8_t b = latch_high_next_ ? uint8_t(v >> 8) : uint8_t(v);
        if (latch_high_next_) latch_.reset();
        latch_high_next_ = !latch_high_next_;
        return b;
    }
    return 0xFF;  // 0x43 cannot be read
}

void SpeakerTimer::out8(uint16_t port, uint8_t value) {
    if (port == 0x61) {
        set_gate(value & 1);
        port61_ = value & 0x0F;
        update_tone();
        return;
    }
    if (port == 0x43) {
        if ((value >> 6) != 2) return;  // channels 0 and 1 run the PC's clock and refresh; not modelled here
        uint8_t access = (value >> 4) & 3;
        if (access == 0) {  // latch the count for reading; a count still held and unread stays
            if (!latch_) {
                latch_ = current_count();
                latch_high_next_ = false;
            }
            return;
        }
        uint8_t mode = (value >> 1) & 7;
        if (mode != 0 && mode != 3 && mode != 7)
            throw MachineError("timer channel 2: mode " + std::to_string(mode) + " is not modelled");
        if (value & 1) throw MachineError("timer channel 2: BCD counting is not modelled");
        mode_ = mode == 7 ? 3 : mode;
        access_ = access;
        expect_high_ = false;
        loaded_ = false;  // a control word stops the count until a new one is loaded
        latch_.reset();
        latch_high_next_ = false;  // reads start again with the low byte
        ++mode_writes_;
        update_tone();
        return;
    }
    if (port == 0x42) {
        bool complete = false;
        if (access_ == 1) { count_ = value; complete = true; }
        else if (access_ == 2) { count_ = uint16_t(value << 8); complete = true; }
        else if (!expect_high_) { pending_low_ = value; expect_high_ = true; }
        else { count_ = uint16_t(pending_low_ | (value << 8)); expect_high_ = false; complete = true; }
        if (complete) {
            loaded_ = true;
            clocks_before_ = 0;
            run_start_ns_ = m_.now_ns();
            update_tone();
        }
    }
}

}  // namespace pc
