#pragma once
#include <cstdint>
#include <vector>

#include "pc/hw/hd63484.h"

namespace pc {

// The chip on an 8-bit data bus. The address register selects what the data port reaches: address 0 the
// FIFOs, whose words go high byte first (the address steps between 0 and 1 to keep the byte order); an
// even address r the high byte of control register r, r + 1 its low byte.
class AcrtcByteInterface {
public:
    explicit AcrtcByteInterface(Hd63484& chip) : chip_(chip) {}
    uint8_t read_status() { return chip_.status(); }
    // Selecting another address between the two bytes of a FIFO word would lose its high byte: a fault.
    void write_address(uint8_t address);
    uint8_t read_data();
    // Inline: the FIFO's bytes are what a drawing program writes most.
    void write_data(uint8_t value) {
        if (address_ == 0) {
            fifo_high_ = value;
            half_word_ = true;
            address_ = 1;
        } else if (address_ == 1) {
            address_ = 0;
            half_word_ = false;
            chip_.write_fifo(uint16_t((fifo_high_ << 8) | value));
        } else {
            write_register_byte(value);
        }
    }
    uint8_t address() const { return address_; }
    // The high byte of a FIFO word whose low byte has not come yet.
    bool half_word() const { return half_word_; }
    uint8_t fifo_high() const { return fifo_high_; }

private:
    friend class AcrtcPorts;  // its snapshot
    void write_register_byte(uint8_t value);
    Hd63484& chip_;
    // The address and the half-word flag side by side: each byte of a FIFO word sets both in one store.
    uint8_t address_ = 0;
    bool half_word_ = false;  // the high byte of a FIFO word is in, its low byte not yet
    uint8_t fifo_high_ = 0;
};

// The chip on a 16-bit data bus: the FIFOs and control registers move a whole word per transfer. The
// address register takes an 8-bit write as well as a 16-bit one.
class AcrtcWordInterface {
public:
    explicit AcrtcWordInterface(Hd63484& chip) : chip_(chip) {}
    uint16_t read_status() { return chip_.status(); }
    void write_address(uint16_t address) { address_ = uint8_t(address & 0xFE); }
    uint16_t read_data();
    void write_data(uint16_t value);
    uint8_t address() const { return address_; }

private:
    friend class AcrtcPorts;  // its snapshot
    Hd63484& chip_;
    uint8_t address_ = 0;
};

// How a board's bus reaches the chip: byte pairs only, 16-bit words only, or either (a 16-bit board that
// also takes the byte-pair protocol on its ports).
enum class AcrtcBus : uint8_t { BytePairs, Words, WordsOrBytePairs };

// Where a board puts the chip's host interface. Two roles may share a port (a write goes to one, a read
// to the other): address and status, data read and data write.
struct AcrtcPortMap {
    uint16_t address;
    uint16_t status;
    uint16_t data_read;
    uint16_t data_write;
    AcrtcBus bus;
};

// The chip's ports on a board: routes the board's port accesses to the interface its bus width gives.
// A read of a port that has only a write role reads all ones; a write to a read-only port is lost.
class AcrtcPorts {
public:
    AcrtcPorts(Hd63484& chip, const AcrtcPortMap& map);

    const AcrtcPortMap& map() const { return map_; }
    std::vector<uint16_t> ports() const;  // each port once
    bool claims(uint16_t port) const;
    bool takes_words(uint16_t port) const { return map_.bus != AcrtcBus::BytePairs && claims(port); }

    uint8_t in8(uint16_t port);
    void out8(uint16_t port, uint8_t value);
    // A byte to the data port of a board that takes byte pairs there (what out8 does for that port).
    void write_data_byte(uint8_t value) { bytes_.write_data(value); }
    // 16-bit transfers: only on a 16-bit bus (an 8-bit board splits them on the bus into two bytes). On a
    // bus that takes both, an 8-bit data transfer is a byte of the byte-pair protocol.
    uint16_t in16(uint16_t port);
    void out16(uint16_t port, uint16_t value);

    const AcrtcByteInterface& bytes() const { return bytes_; }
    // Where each interface stands (its address, a FIFO word's high byte), for a machine snapshot.
    struct Saved {
        uint8_t byte_address, fifo_high;
        bool half_word;
        uint8_t word_address;
    };
    Saved save() const { return {bytes_.address_, bytes_.fifo_high_, bytes_.half_word_, words_.address_}; }
    void restore(const Saved& s) {
        bytes_.address_ = s.byte_address;
        bytes_.fifo_high_ = s.fifo_high;
        bytes_.half_word_ = s.half_word;
        words_.address_ = s.word_address;
    }
    const AcrtcWordInterface& words() const { return words_; }

private:
    bool word_bus() const { return map_.bus != AcrtcBus::BytePairs; }

    AcrtcPortMap map_;
    AcrtcByteInterface bytes_;
    AcrtcWordInterface words_;
};

}  // namespace pc
