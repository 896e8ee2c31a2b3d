#include "pc/hw/acrtc_ports.h"

#include <algorithm>
#include <cstdio>

#include "pc/core/errors.h"

namespace pc {

namespace {
[[noreturn]] void byte_on_word_bus(uint16_t port, bool write) {
    char msg[96];
    std::snprintf(msg, sizeof msg, "HD63484 on a 16-bit bus: 8-bit %s of data port 0x%04X is not modelled",
                  write ? "write" : "read", unsigned(port));
    throw MachineError(msg);
}
}  // namespace

void AcrtcByteInterface::write_address(uint8_t address) {
    if (half_word_) {
        char msg[128];
        std::snprintf(msg, sizeof msg,
                      "HD63484: address 0x%02X selected between the high and low byte of a FIFO word (high byte 0x%02X)",
                      unsigned(address), unsigned(fifo_high_));
        throw MachineError(msg);
    }
    address_ = address;
}

uint8_t AcrtcByteInterface::read_data() {
    if (address_ < 2) return chip_.read_fifo_byte();
    uint16_t v = chip_.read_register(address_ & 0xFE);
    return (address_ & 1) ? uint8_t(v) : uint8_t(v >> 8);
}

void AcrtcByteInterface::write_register_byte(uint8_t value) {
    if (address_ & 1) {
        chip_.write_register(address_ & 0xFE, value, 0x00FF);
    } else {
        chip_.write_register(address_, uint16_t(value << 8), 0xFF00);
    }
}

uint16_t AcrtcWordInterface::read_data() {
    if (address_ != 0) return chip_.read_register(address_);
    uint8_t high = chip_.read_fifo_byte();
    return uint16_t((high << 8) | chip_.read_fifo_byte());
}

void AcrtcWordInterface::write_data(uint16_t value) {
    if (address_ == 0)
        chip_.write_fifo(value);
    else
        chip_.write_register(address_, value);
}

AcrtcPorts::AcrtcPorts(Hd63484& chip, const AcrtcPortMap& map) : map_(map), bytes_(chip), words_(chip) {}

std::vector<uint16_t> AcrtcPorts::ports() const {
    std::vector<uint16_t> p = {map_.address, map_.status, map_.data_read, map_.data_write};
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    return p;
}

bool AcrtcPorts::claims(uint16_t port) const {
    return port == map_.address || port == map_.status || port == map_.data_read || port == map_.data_write;
}

uint8_t AcrtcPorts::in8(uint16_t port) {
    if (port == map_.status) return bytes_.read_status();
    if (port == map_.data_read) {
        if (map_.bus == AcrtcBus::Words) byte_on_word_bus(port, false);
        return bytes_.read_data();
    }
    return 0xFF;
}

void AcrtcPorts::out8(uint16_t port, uint8_t value) {
    if (port == map_.address) {
        // One address register behind both protocols.
        if (map_.bus != AcrtcBus::Words) bytes_.write_address(value);
        if (map_.bus != AcrtcBus::BytePairs) words_.write_address(value);
    } else if (port == map_.data_write) {
        if (map_.bus == AcrtcBus::Words) byte_on_word_bus(port, true);
        bytes_.write_data(value);
    }
}

uint16_t AcrtcPorts::in16(uint16_t port) {
    if (!word_bus()) throw MachineError("HD63484 on an 8-bit bus takes no 16-bit transfers");
    if (port == map_.status) return words_.read_status();
    if (port == map_.data_read) return words_.read_data();
    return 0xFFFF;
}

void AcrtcPorts::out16(uint16_t port, uint16_t value) {
    if (!word_bus()) throw MachineError("HD63484 on an 8-bit bus takes no 16-bit transfers");
    if (port == map_.address) {
        words_.write_address(value);
        if (map_.bus == AcrtcBus::WordsOrBytePairs) bytes_.write_address(uint8_t(value));
    } else if (port == map_.data_write) {
        words_.write_data(value);
    }
}

}  // namespace pc
