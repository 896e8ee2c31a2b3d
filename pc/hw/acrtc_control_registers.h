#pragma once
#include <array>
#include <cstdint>

namespace pc {

// The HD63484's control registers as the host reaches them through the address register: CCR (0x02), OMR
// (0x04), DCR (0x06) and the display registers 0x80-0x9C, 0xC0-0xDE and 0xE0-0xEA. Addresses are even; a
// register the chip does not have is a fault of the program that addresses it.
class AcrtcControlRegisters {
public:
    static constexpr uint8_t kCcr = 0x02;
    static constexpr uint8_t kOmr = 0x04;
    static constexpr uint8_t kDcr = 0x06;

    static bool exists(uint8_t address);

    uint16_t read(uint8_t address) const;
    void write(uint8_t address, uint16_t value);

    uint16_t ccr() const { return regs_[kCcr / 2]; }
    bool paused() const { return ccr() & 0x4000; }
    uint8_t depth_code() const { return uint8_t((ccr() >> 8) & 7); }  // bits per pixel = 1 << code
    bool display_started() const { return regs_[kOmr / 2] & 0x4000; }
    bool base_screen_on() const { return regs_[kDcr / 2] & 0x4000; }

    // Screens 0 (upper), 1 (base), 2 (lower) and 3 (window): memory width in words and start address.
    uint16_t memory_width(int screen) const { return uint16_t(regs_[(screen_base(screen) + 2) / 2] & 0x0FFF); }
    uint32_t start_address(int screen) const;

private:
    static uint8_t screen_base(int screen) { return uint8_t(0xC0 + 8 * (screen & 3)); }
    std::array<uint16_t, 128> regs_{};
};

}  // namespace pc
