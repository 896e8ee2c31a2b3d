#include "pc/hw/hd63484.h"

#include <algorithm>
#include <cstdint>

#include "pc/core/errors.h"

namespace pc {

namespace {
const VirtualClock kStoppedClock;  // the time of a chip without a clock
}  // namespace

Hd63484::Hd63484(const VirtualClock* clock, Hd63484Options options)
    : clock_(clock ? clock : &kStoppedClock),
      options_(options),
      word_ns_(clock && options.keeps_time ? options.timing.word_cycles * options.timing.cycle_ns : 0),
      command_ns_(clock && options.keeps_time ? options.timing.command_cycles * options.timing.cycle_ns : 0),
      work_ns_(clock && options.keeps_time ? options.timing.work_cycles * options.timing.cycle_ns : 0),
      memory_(options.memory_words),
      drawing_(memory_, control_) {}

size_t Hd63484::words_waiting(uint64_t t) const {
    size_t n = held_count_;
    for (size_t i = 0, at = newest_; i < kWriteFifoWords && taken_ns_[at] > t; ++i) {
        ++n;
        at = (at + kWriteFifoWords - 1) % kWriteFifoWords;
    }
    return n;
}

PortHold Hd63484::status_hold() const {
    (void)status();
    if (status_until_ns_ != UINT64_MAX) return {status_until_ns_, nullptr};
    return {PortHold::kForever, held_count_ ? "the HD63484 is paused (CCR bit 14) with words waiting in its write FIFO"
                                               : "the HD63484 is idle: no command running, its write FIFO empty and "
                                                 "no answer coming into its read FIFO"};
}

void Hd63484::write_fifo_waiting(uint16_t word, uint64_t t) {
    if (words_waiting(t) >= kWriteFifoWords)
        throw MachineError("HD63484: word written to a full write FIFO (the host did not wait for FIFO ready)");
    if (control_.paused() || held_count_) {
        held_[held_count_++] = word;
        follow_pause();
        return;
    }
    take(word, t);
}

void Hd63484::carry_out(const AcrtcCommand& command) {
    if (observer_) observer_(command);
    AcrtcResult result = run_command(command, drawing_);
    free_ns_ += command_ns_ + result.work * work_ns_;
    command_end_ns_ = free_ns_;
    if (result.answer) {
        if (read_count_ + 2 > kReadFifoBytes)
            throw MachineError("HD63484: read FIFO overflow (the host did not read the answers)");
        for (uint8_t b : {uint8_t(*result.answer >> 8), uint8_t(*result.answer)}) {
            read_fifo_[(read_head_ + read_count_) % kReadFifoBytes] = {b, free_ns_};
            ++read_count_;
        }
    }
}

uint8_t Hd63484::read_fifo_byte() {
    status_changed();
    if (!read_count_ || read_fifo_[read_head_].ready_ns > now())
        throw MachineError("HD63484: read from an empty read FIFO (the host did not wait for read ready)");
    uint8_t b = read_fifo_[read_head_].value;
    read_head_ = (read_head_ + 1) % kReadFifoBytes;
    --read_count_;
    return b;
}

void Hd63484::write_register(uint8_t address, uint16_t value, uint16_t lanes) {
    status_changed();
    uint16_t merged = uint16_t((control_.read(address) & ~lanes) | (value & lanes));
    control_.write(address, merged);
    if (address != AcrtcControlRegisters::kCcr) return;
    if (value & lanes & 0x8000) return abort();
    if (!control_.paused() && held_count_) {
        // The pause is over: the chip takes the held words from now on.
        const uint64_t t = now();
        const size_t n = held_count_;
        held_count_ = 0;
        for (size_t i = 0; i < n; ++i) take(held_[i], t);
    }
    follow_pause();
}

void Hd63484::abort() {
    status_changed();
    const uint64_t t = now();
    held_count_ = 0;
    taken_ns_.fill(t);
    straight_from_ns_ = free_ns_ = command_end_ns_ = t;
    follow_pause();
    read_head_ = read_count_ = 0;
    decoder_.reset();
}

struct Hd63484::Saved {
    VideoMemory::Pages memory;
    AcrtcControlRegisters control;
    AcrtcDrawing::Registers drawing;
    AcrtcCommandDecoder decoder;
    std::array<uint64_t, kWriteFifoWords> taken_ns;
    size_t newest;
    uint64_t straight_from_ns, set_aside_ns, free_ns, command_end_ns;
    std::array<uint16_t, kWriteFifoWords> held;
    size_t held_count;
    std::array<ReadByte, kReadFifoBytes> read_fifo;
    size_t read_head, read_count;
};

std::shared_ptr<const Hd63484::Saved> Hd63484::save() const {
    return std::make_shared<const Saved>(Saved{memory_.save(), control_, drawing_.registers(), decoder_, taken_ns_,
                                               newest_, straight_from_ns_, set_aside_ns_, free_ns_, command_end_ns_,
                                               held_, held_count_, read_fifo_, read_head_, read_count_});
}

void Hd63484::restore(const Saved& s) {
    memory_.restore(s.memory);
    control_ = s.control;
    drawing_.set_registers(s.drawing);
    decoder_ = s.decoder;
    taken_ns_ = s.taken_ns;
    newest_ = s.newest;
    straight_from_ns_ = s.straight_from_ns;
    set_aside_ns_ = s.set_aside_ns;
    free_ns_ = s.free_ns;
    command_end_ns_ = s.command_end_ns;
    held_ = s.held;
    held_count_ = s.held_count;
    read_fifo_ = s.read_fifo;
    read_head_ = s.read_head;
    read_count_ = s.read_count;
    status_changed();
}

void Hd63484::reset() {
    for (int a = 0; a < 256; a += 2)
        if (AcrtcControlRegisters::exists(uint8_t(a))) control_.write(uint8_t(a), 0);
    drawing_.reset();
    memory_.clear();
    abort();
}

}  // namespace pc
