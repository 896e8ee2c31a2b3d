#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "pc/core/clock.h"
#include "pc/core/port_bus.h"
#include "pc/hw/acrtc_commands.h"
#include "pc/hw/acrtc_control_registers.h"
#include "pc/hw/acrtc_drawing.h"
#include "pc/hw/video_memory.h"

namespace pc {

// How long the chip takes, in cycles of its clock (8 MHz). Taking a word from the write FIFO and carrying
// out a command without drawing take a few cycles, less than one bus write of the host, so lists a program
// sends without waiting keep up with it; drawing takes about 500 ns per pixel, the chip's published speed.
struct Hd63484Timing {
    uint64_t cycle_ns = 125;
    uint32_t word_cycles = 2;     // one word from the write FIFO
    uint32_t command_cycles = 2;  // a command, before the work it draws
    uint32_t work_cycles = 4;     // each pixel a drawing command walks, each word CLR, RD or WT moves
};

struct Hd63484Options {
    uint32_t memory_words = 1u << 20;  // frame memory fitted on the board (a power of two)
    // Off: every command is done the moment its last word is in, so the write FIFO never fills and the
    // command-end bit is back at once.
    bool keeps_time = true;
    Hd63484Timing timing;
};

// The HD63484 graphics processor as the host sees it, independent of the bus around it: the status
// register, the write FIFO (command and parameter words), the read FIFO (bytes, high byte of each word
// first), the control registers and the frame memory the commands draw into. The byte-pair and 16-bit bus
// interfaces of acrtc_ports.h put it on a board's ports.
//
// Time: the chip takes the words of the write FIFO one after the other as it gets free, and is busy with
// each command for the work it draws; the status bits, the room in the write FIFO and the answers in the
// read FIFO follow that virtual time, so a program that does not wait where the chip needs it fails loudly.
// What a command does to frame memory and the drawing registers is carried out, in order, when its last
// word arrives, and its place on the chip's timeline says when the status shows it done: the picture
// holds every command sent (a look at the screen never catches a half-drawn list), while the program
// sees the chip busy for as long as the real one would be. So a pause holds only the words that arrive
// after it, and an abort drops a command still missing words; complete commands stay drawn.
class Hd63484 {
public:
    static constexpr uint8_t kWriteFifoEmpty = 0x01;
    static constexpr uint8_t kWriteFifoReady = 0x02;
    static constexpr uint8_t kReadFifoReady = 0x04;
    static constexpr uint8_t kCommandEnd = 0x20;
    static constexpr size_t kWriteFifoWords = 8;
    static constexpr size_t kReadFifoBytes = 16;

    // The clock says when the chip has done what it was sent; without one (null) no time passes and every
    // command is done at once.
    explicit Hd63484(const VirtualClock* clock = nullptr, Hd63484Options options = {});
    Hd63484(const Hd63484&) = delete;
    Hd63484& operator=(const Hd63484&) = delete;

    uint8_t status() const {
        const uint64_t t = now();
        if (t >= status_until_ns_) compute_status(t);
        return status_;
    }
    // Until when the status just read stays as it is, if the host only reads it (see PortHold).
    PortHold status_hold() const;
    // A word into the write FIFO. Writing while it is full is a program fault (the word would be lost).
    // Inline for the usual case, a running chip that has taken every word before this one: every word of
    // every command comes here.
    void write_fifo(uint16_t word) {
        status_changed();
        const uint64_t t = now();
        if (t >= straight_from_ns_) [[likely]]
            return take(word, t);
        write_fifo_waiting(word, t);
    }
    // A byte from the read FIFO; reading it empty is a program fault (the host did not wait for it).
    uint8_t read_fifo_byte();
    // Control registers at even addresses; `lanes` are the bits a byte-wide bus writes (0xFF00 high byte,
    // 0x00FF low byte). Setting bit 15 of CCR (0x02) aborts: both FIFOs empty, the command in progress
    // dropped, status 0x23; the drawing-parameter registers keep their values. Bit 14 pauses: the chip
    // takes no more words until it is cleared.
    uint16_t read_register(uint8_t address) const { return control_.read(address); }
    void write_register(uint8_t address, uint16_t value, uint16_t lanes = 0xFFFF);
    // Sets a control register with no side effect, for a board that was set up before the program starts.
    void preset_register(uint8_t address, uint16_t value) {
        control_.write(address, value);
        follow_pause();
    }
    // The chip as at power-up: every register 0, both FIFOs empty, frame memory cleared.
    void reset();

    const AcrtcControlRegisters& control() const { return control_; }
    AcrtcDrawing& drawing() { return drawing_; }
    const AcrtcDrawing& drawing() const { return drawing_; }
    VideoMemory& memory() { return memory_; }
    const VideoMemory& memory() const { return memory_; }
    // The pixel at a chip point (y upward, relative to the origin).
    uint16_t pixel(int32_t x, int32_t y) const { return drawing_.pixel({x, y}); }
    // Virtual time at which the last command sent ends.
    uint64_t command_end_ns() const { return command_end_ns_; }
    // Everything the chip holds (registers, FIFOs, its timeline, frame memory), for a machine snapshot.
    struct Saved;
    std::shared_ptr<const Saved> save() const;
    void restore(const Saved& s);
    // Told of every command as the chip carries it out (for traces); empty: nobody is told.
    void set_command_observer(std::function<void(const AcrtcCommand&)> observer) { observer_ = std::move(observer); }

private:
    struct ReadByte {
        uint8_t value;
        uint64_t ready_ns;
    };
    uint64_t now() const { return clock_->now_ns(); }
    // Words the chip has not yet taken at time t (held ones included).
    size_t words_waiting(uint64_t t) const;
    // The status at time t, and until when it stays so (the next time a word is taken, the command ends
    // or an answer becomes ready). Inline: a status read after each word a program sends comes here. Most
    // find every word taken and no answer coming: then only the command's end can change what they read.
    void compute_status(uint64_t t) const {
        if (t >= straight_from_ns_ && read_count_ == 0) [[likely]] {
            status_until_ns_ = UINT64_MAX;
            status_ = kWriteFifoEmpty | kWriteFifoReady;
            if (!decoder_.idle()) return;
            if (t >= command_end_ns_)
                status_ |= kCommandEnd;
            else
                status_until_ns_ = command_end_ns_;
            return;
        }
        compute_status_waiting(t);
    }
    // The same with words waiting, held or paused, or answers in the read FIFO.
    void compute_status_waiting(uint64_t t) const {
        size_t waiting = held_count_;
        uint64_t until = UINT64_MAX;
        for (size_t i = 0, at = newest_; i < kWriteFifoWords && taken_ns_[at] > t; ++i) {
            ++waiting;
            until = taken_ns_[at];  // going back in time: the last one is taken first
            at = (at + kWriteFifoWords - 1) % kWriteFifoWords;
        }
        uint8_t s = 0;
        if (waiting == 0) s |= kWriteFifoEmpty;
        if (waiting < kWriteFifoWords) s |= kWriteFifoReady;
        if (read_count_) {
            if (read_fifo_[read_head_].ready_ns <= t)
                s |= kReadFifoReady;
            else
                until = std::min(until, read_fifo_[read_head_].ready_ns);
        }
        if (waiting == 0 && decoder_.idle()) {
            if (t >= command_end_ns_)
                s |= kCommandEnd;
            else
                until = std::min(until, command_end_ns_);
        }
        status_ = s;
        status_until_ns_ = until;
    }
    void status_changed() { status_until_ns_ = 0; }
    // A word that finds words still waiting in the FIFO, or a paused chip.
    void write_fifo_waiting(uint16_t word, uint64_t t);
    // The chip takes a word that arrives at time t (now, with nothing held before it) as soon as it is
    // free, and carries out the command it completes. Only a word that has to wait goes into the ring: one
    // taken at once is never waiting at a later time, and every word before it was taken before it.
    void take(uint16_t word, uint64_t t) {
        const uint64_t start = std::max(t, free_ns_);
        if (start > t) {
            newest_ = (newest_ + 1) % kWriteFifoWords;
            taken_ns_[newest_] = start;
        }
        straight_from_ns_ = start;
        free_ns_ = start + word_ns_;
        if (const AcrtcCommand* command = decoder_.take(word)) carry_out(*command);
    }
    // After the pause bit or the held words changed: a chip that is paused or holds words takes none
    // straight, and keeps the last word's taken time aside until it takes words again.
    void follow_pause() {
        const bool gated = held_count_ || control_.paused();
        if (gated && straight_from_ns_ != UINT64_MAX) {
            set_aside_ns_ = straight_from_ns_;
            straight_from_ns_ = UINT64_MAX;
        } else if (!gated && straight_from_ns_ == UINT64_MAX) {
            straight_from_ns_ = set_aside_ns_;
        }
    }
    void carry_out(const AcrtcCommand& command);
    void abort();

    const VirtualClock* clock_;  // never null: a chip given none reads a clock that stays at 0
    Hd63484Options options_;
    uint64_t word_ns_, command_ns_, work_ns_;
    VideoMemory memory_;
    AcrtcControlRegisters control_;
    AcrtcDrawing drawing_;
    AcrtcCommandDecoder decoder_;
    // When the chip takes each of the last kWriteFifoWords words that had to wait for it (a ring, newest at
    // newest_): the words still waiting at a time are the newest of these taken after it.
    std::array<uint64_t, kWriteFifoWords> taken_ns_{};
    size_t newest_ = 0;
    // From when a word written goes straight to the chip, none waiting before it: when the chip takes the
    // last word sent; UINT64_MAX while it is paused or holds words, that time then set aside. One time
    // that each word sets and checks.
    uint64_t straight_from_ns_ = 0;
    uint64_t set_aside_ns_ = 0;
    uint64_t free_ns_ = 0;         // when the chip can take its next word
    uint64_t command_end_ns_ = 0;  // when the last command ends
    std::array<uint16_t, kWriteFifoWords> held_{};  // words in the FIFO of a paused chip, taken when it goes on
    size_t held_count_ = 0;
    std::array<ReadByte, kReadFifoBytes> read_fifo_{};
    size_t read_head_ = 0, read_count_ = 0;
    std::function<void(const AcrtcCommand&)> observer_;
    // A busy-waiting host reads the status again and again: it is kept until it next changes.
    mutable uint8_t status_ = 0;
    mutable uint64_t status_until_ns_ = 0;
};

}  // namespace pc
