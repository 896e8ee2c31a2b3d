#pragma once
#include <cstdint>

namespace pc {

// The register frame at the system's boundaries (far entry, interrupts, callbacks, DOS, BIOS, XMS).
struct Regs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t si = 0, di = 0, bp = 0, sp = 0;
    uint16_t cs = 0, ds = 0, es = 0, ss = 0;
    uint16_t ip = 0;
    uint16_t flags = 0x0202;  // interrupts enabled, reserved bit 1 set

    static constexpr uint16_t kCarry = 0x0001;
    static constexpr uint16_t kZero = 0x0040;
    static constexpr uint16_t kSign = 0x0080;
    static constexpr uint16_t kInterrupt = 0x0200;
    static constexpr uint16_t kDirection = 0x0400;

    uint8_t al() const { return uint8_t(ax); }
    uint8_t ah() const { return uint8_t(ax >> 8); }
    uint8_t bl() const { return uint8_t(bx); }
    uint8_t bh() const { return uint8_t(bx >> 8); }
    uint8_t cl() const { return uint8_t(cx); }
    uint8_t ch() const { return uint8_t(cx >> 8); }
    uint8_t dl() const { return uint8_t(dx); }
    uint8_t dh() const { return uint8_t(dx >> 8); }
    void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
    void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
    void set_bl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
    void set_bh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
    void set_cl(uint8_t v) { cx = uint16_t((cx & 0xFF00) | v); }
    void set_ch(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
    void set_dl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
    void set_dh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }

    bool carry() const { return flags & kCarry; }
    bool zero() const { return flags & kZero; }
    bool interrupts_enabled() const { return flags & kInterrupt; }
    void set_flag(uint16_t f, bool on) { flags = uint16_t(on ? (flags | f) : (flags & ~f)); }
    void set_carry(bool on) { set_flag(kCarry, on); }
    void set_zero(bool on) { set_flag(kZero, on); }

    bool operator==(const Regs&) const = default;
};

}  // namespace pc
