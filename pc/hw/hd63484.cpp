#include "pc/hw/hd63484.h"

#include <algorithm>

#include "pc/core/errors.h"

namespace pc {

Hd63484::Hd63484(const VirtualClock* clock, Hd63484Options options)
    : clock_(clock), options_(options), memory_(options.memory_words), drawing_(memory_, control_) {}

uint8_t Hd63484::status() {
    run_fifo();
    uint8_t s = 0;
    if (write_fifo_.empty()) s |= kWriteFifoEmpty;
    if (write_fifo_.size() < kWriteFifoWords) s |= kWriteFifoReady;
    if (!read_fifo_.empty()) s |= kReadFifoReady;
    if (write_fifo_.empty() && decoder_.idle() && now() >= busy_until_ns_) s |= kCommandEnd;
    return s;
}

void Hd63484::write_fifo(uint16_t word) {
    run_fifo();
    if (write_fifo_.size() >= kWriteFifoWords)
        throw MachineError("HD63484: word written to a full write FIFO (the host did not wait for FIFO ready)");
    write_fifo_.push_back({word, now()});
    run_fifo();
}

uint8_t Hd63484::read_fifo_byte() {
    run_fifo();
    if (read_fifo_.empty())
        throw MachineError("HD63484: read from an empty read FIFO (the host did not wait for read ready)");
    uint8_t b = read_fifo_.front();
    read_fifo_.pop_front();
    return b;
}

uint16_t Hd63484::read_register(uint8_t address) {
    run_fifo();
    return control_.read(address);
}

void Hd63484::write_register(uint8_t address, uint16_t value, uint16_t lanes) {
    run_fifo();
    uint16_t merged = uint16_t((control_.read(address) & ~lanes) | (value & lanes));
    control_.write(address, merged);
    if (address == AcrtcControlRegisters::kCcr && (value & lanes & 0x8000)) abort();
    run_fifo();  // a cleared pause lets queued commands go on
}

void Hd63484::run_fifo() {
    uint64_t t = now();
    while (!write_fifo_.empty() && !control_.paused()) {
        uint64_t start = std::max(busy_until_ns_, write_fifo_.front().arrived_ns);
        if (start > t) break;
        uint16_t word = write_fifo_.front().word;
        write_fifo_.pop_front();
        busy_until_ns_ = start;
        std::optional<AcrtcCommand> command = decoder_.take(word);
        if (!command) continue;
        busy_until_ns_ = start + options_.command_ns;
        if (std::optional<uint16_t> answer = run_command(*command, drawing_)) {
            if (read_fifo_.size() + 2 > kReadFifoBytes)
                throw MachineError("HD63484: read FIFO overflow (the host did not read the answers)");
            read_fifo_.push_back(uint8_t(*answer >> 8));
            read_fifo_.push_back(uint8_t(*answer));
        }
    }
}

void Hd63484::abort() {
    write_fifo_.clear();
    read_fifo_.clear();
    decoder_.reset();
    busy_until_ns_ = now();
}

}  // namespace pc
