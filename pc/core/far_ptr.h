#pragma once
#include <cstdint>

namespace pc {

constexpr uint32_t kMemorySize = 1u << 20;  // 1 MiB, A20 off

// A real-mode address: segment and offset.
struct FarPtr {
    uint16_t seg = 0;
    uint16_t off = 0;

    constexpr uint32_t linear() const { return ((uint32_t(seg) << 4) + off) & (kMemorySize - 1); }
    constexpr FarPtr operator+(uint16_t delta) const { return {seg, uint16_t(off + delta)}; }
    constexpr bool operator==(const FarPtr&) const = default;
    // The doubleword as stored in a vector table: offset low, segment high.
    constexpr uint32_t as_dword() const { return (uint32_t(seg) << 16) | off; }
    static constexpr FarPtr from_dword(uint32_t v) { return {uint16_t(v >> 16), uint16_t(v)}; }
};

constexpr uint32_t linear(uint16_t seg, uint16_t off) { return FarPtr{seg, off}.linear(); }

}  // namespace pc
