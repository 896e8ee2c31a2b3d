#include "pc/hw/acrtc_control_registers.h"

#include <cstdio>

#include "pc/core/errors.h"

namespace pc {

namespace {
[[noreturn]] void no_such_register(uint8_t address) {
    char msg[80];
    std::snprintf(msg, sizeof msg, "HD63484: no control register at address 0x%02X", unsigned(address));
    throw MachineError(msg);
}
}  // namespace

bool AcrtcControlRegisters::exists(uint8_t address) {
    if (address & 1) return false;
    return address == kCcr || address == kOmr || address == kDcr || (address >= 0x80 && address <= 0x9C) ||
           (address >= 0xC0 && address <= 0xEA);
}

uint16_t AcrtcControlRegisters::read(uint8_t address) const {
    if (!exists(address)) no_such_register(address);
    return regs_[address / 2];
}

void AcrtcControlRegisters::write(uint8_t address, uint16_t value) {
    if (!exists(address)) no_such_register(address);
    regs_[address / 2] = value;
}

uint32_t AcrtcControlRegisters::start_address(int screen) const {
    uint8_t base = screen_base(screen);
    return (uint32_t(regs_[(base + 4) / 2] & 0x000F) << 16) | regs_[(base + 6) / 2];
}

}  // namespace pc
