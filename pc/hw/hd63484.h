#pragma once
#include <cstdint>
#include <deque>

#include "pc/core/clock.h"
#include "pc/hw/acrtc_commands.h"
#include "pc/hw/acrtc_control_registers.h"
#include "pc/hw/acrtc_drawing.h"
#include "pc/hw/video_memory.h"

namespace pc {

struct Hd63484Options {
    uint32_t memory_words = 1u << 20;  // frame memory fitted on the board (a power of two)
    // Virtual time for which each command keeps the chip busy. 0: every command is done the moment its
    // last word is in, so the write FIFO never fills and the command-end bit is back at once.
    uint64_t command_ns = 0;
};

// The HD63484 graphics processor as the host sees it, independent of the bus around it: the status
// register, the write FIFO (command and parameter words), the read FIFO (bytes, high byte of each word
// first), the control registers and the frame memory the commands draw into. The byte-pair and 16-bit bus
// interfaces of acrtc_ports.h put it on a board's ports.
class Hd63484 {
public:
    static constexpr uint8_t kWriteFifoEmpty = 0x01;
    static constexpr uint8_t kWriteFifoReady = 0x02;
    static constexpr uint8_t kReadFifoReady = 0x04;
    static constexpr uint8_t kCommandEnd = 0x20;
    static constexpr size_t kWriteFifoWords = 8;
    static constexpr size_t kReadFifoBytes = 16;

    // The clock (may be null: no time passes) says when queued commands have run.
    explicit Hd63484(const VirtualClock* clock = nullptr, Hd63484Options options = {});
    Hd63484(const Hd63484&) = delete;
    Hd63484& operator=(const Hd63484&) = delete;

    uint8_t status();
    // A word into the write FIFO. Writing while it is full is a program fault (the word would be lost).
    void write_fifo(uint16_t word);
    // A byte from the read FIFO; reading it empty is a program fault (the host did not wait for it).
    uint8_t read_fifo_byte();
    // Control registers at even addresses; `lanes` are the bits a byte-wide bus writes (0xFF00 high byte,
    // 0x00FF low byte). Setting bit 15 of CCR (0x02) aborts: both FIFOs empty, the command in progress
    // dropped, status 0x23; the drawing-parameter registers keep their values.
    uint16_t read_register(uint8_t address);
    void write_register(uint8_t address, uint16_t value, uint16_t lanes = 0xFFFF);
    // Sets a control register with no side effect, for a board that was set up before the program starts.
    void preset_register(uint8_t address, uint16_t value) { control_.write(address, value); }

    const AcrtcControlRegisters& control() const { return control_; }
    AcrtcDrawing& drawing() { return drawing_; }
    const AcrtcDrawing& drawing() const { return drawing_; }
    VideoMemory& memory() { return memory_; }
    const VideoMemory& memory() const { return memory_; }
    // The pixel at a chip point (y upward, relative to the origin).
    uint16_t pixel(int32_t x, int32_t y) const { return drawing_.pixel({x, y}); }

private:
    struct QueuedWord {
        uint16_t word;
        uint64_t arrived_ns;
    };
    uint64_t now() const { return clock_ ? clock_->now_ns() : 0; }
    // Runs what the write FIFO holds, as far as virtual time allows.
    void run_fifo();
    void abort();

    const VirtualClock* clock_;
    Hd63484Options options_;
    VideoMemory memory_;
    AcrtcControlRegisters control_;
    AcrtcDrawing drawing_;
    AcrtcCommandDecoder decoder_;
    std::deque<QueuedWord> write_fifo_;
    std::deque<uint8_t> read_fifo_;
    uint64_t busy_until_ns_ = 0;
};

}  // namespace pc
