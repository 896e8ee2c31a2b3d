#include "driver/acrtc/acrtc_bus.h"

#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_data.h"

namespace gd {

bool acrtc_word_io(Gd& g) { return acrtc_data(g).word_io != 0; }

// Each transfer looks the driver's data up once for its port and its width.
void acrtc_select_address(Gd& g, uint8_t address) {
    const AcrtcData& a = acrtc_data(g);
    const uint16_t port = a.board.ports[uint8_t(AcrtcPort::address)];
    if (a.word_io)
        g.out16(port, address);
    else
        g.out(port, address);
}

namespace {
// One word to the data-write port: a 16-bit transfer, or its high byte then its low byte.
void send_word(Gd& g, uint16_t port, bool word_io, uint16_t word) {
    if (word_io) return g.out16(port, word);
    g.out(port, uint8_t(word >> 8));
    g.out(port, uint8_t(word));
}
}  // namespace

void acrtc_out_word(Gd& g, uint16_t word) {
    const AcrtcData& a = acrtc_data(g);
    send_word(g, a.board.ports[uint8_t(AcrtcPort::data_write)], a.word_io, word);
}

namespace {
// `count` words, word i from word_at(i), with the port and the transfer width looked up once.
template <typename WordAt>
void send_words(Gd& g, size_t count, WordAt word_at) {
    const AcrtcData& a = acrtc_data(g);
    const uint16_t port = a.board.ports[uint8_t(AcrtcPort::data_write)];
    const bool word_io = a.word_io;
    for (size_t i = 0; i < count; ++i) send_word(g, port, word_io, word_at(i));
}
}  // namespace

void acrtc_out_words(Gd& g, std::span<const uint16_t> words) {
    send_words(g, words.size(), [words](size_t i) { return words[i]; });
}

void acrtc_out_stored_words(Gd& g, const uint8_t* bytes, size_t count) {
    send_words(g, count, [bytes](size_t i) { return uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8); });
}

uint16_t acrtc_in_word(Gd& g) {
    const AcrtcData& a = acrtc_data(g);
    const uint16_t port = a.board.ports[uint8_t(AcrtcPort::data_read)];
    if (a.word_io) return g.in16(port);
    const uint8_t high = g.in(port);
    return uint16_t(high << 8 | g.in(port));
}

uint8_t acrtc_status(Gd& g) { return g.in(acrtc_port(g, AcrtcPort::status)); }

void acrtc_use_word_io(Gd& g) { acrtc_data(g).word_io = 1; }

void acrtc_board_pause(Gd& g, uint32_t turns) {
    // The loop's instruction fetches are what its time is made of.
    for (uint32_t i = 0; i < turns; ++i) (void)g.m.timed_read8(pc::FarPtr{g.cs, 0});
}

void acrtc_latch_write(Gd& g, uint16_t port, uint8_t value, uint32_t turns) {
    g.out(port, value);
    acrtc_board_pause(g, turns);
}

void acrtc_select_fifo(Gd& g) { acrtc_select_address(g, acrtc::kFifoEntry); }

void acrtc_write_register(Gd& g, uint8_t reg, uint16_t value) {
    const uint16_t data = acrtc_port(g, AcrtcPort::data_write);
    if (acrtc_word_io(g)) {
        acrtc_select_address(g, reg);
        g.out16(data, value);
    } else {
        acrtc_select_address(g, reg);
        g.out(data, uint8_t(value >> 8));
        acrtc_select_address(g, uint8_t(reg + 1));
        g.out(data, uint8_t(value));
    }
    acrtc_select_fifo(g);
}

uint16_t acrtc_read_register(Gd& g, uint8_t reg) {
    const uint16_t data = acrtc_port(g, AcrtcPort::data_read);
    uint16_t value;
    if (acrtc_word_io(g)) {
        acrtc_select_address(g, reg);
        value = g.in16(data);
    } else {
        acrtc_select_address(g, reg);
        const uint8_t high = g.in(data);
        acrtc_select_address(g, uint8_t(reg + 1));
        value = uint16_t(high << 8 | g.in(data));
    }
    acrtc_select_fifo(g);
    return value;
}

}  // namespace gd
