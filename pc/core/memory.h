#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>

#include "pc/core/far_ptr.h"

namespace pc {

// 1 MiB of real-mode memory. Every address wraps at 1 MiB; each byte of a multi-byte access wraps on its own,
// so a word at FFFF:FFFF reads its high byte from linear 0x00000 (as on a PC with A20 off).
class Memory {
public:
    Memory();

    uint8_t read8(uint32_t lin) const { watch(lin, 1); return bytes_[lin & kMask]; }
    void write8(uint32_t lin, uint8_t v) { bytes_[lin & kMask] = v; }
    uint16_t read16(uint32_t lin) const;
    void write16(uint32_t lin, uint16_t v);
    uint32_t read32(uint32_t lin) const;
    void write32(uint32_t lin, uint32_t v);

    uint8_t read8(FarPtr p) const { return read8(p.linear()); }
    void write8(FarPtr p, uint8_t v) { write8(p.linear(), v); }
    // Segment:offset words wrap inside the segment, as the 8086 addresses them.
    uint16_t read16(FarPtr p) const {
        watch(p.linear(), 2);
        return uint16_t(raw8(p.linear()) | (raw8((p + 1).linear()) << 8));
    }
    void write16(FarPtr p, uint16_t v) { write8(p, uint8_t(v)); write8(p + 1, uint8_t(v >> 8)); }
    uint32_t read32(FarPtr p) const {
        watch(p.linear(), 4);
        uint32_t v = 0;
        for (uint16_t i = 0; i < 4; ++i) v |= uint32_t(raw8((p + i).linear())) << (8 * i);
        return v;
    }
    void write32(FarPtr p, uint32_t v) { write16(p, uint16_t(v)); write16(p + 2, uint16_t(v >> 16)); }
    FarPtr read_far(FarPtr p) const { return FarPtr::from_dword(read32(p)); }
    void write_far(FarPtr p, FarPtr v) { write32(p, v.as_dword()); }

    // Blocks run through linear memory and wrap at 1 MiB.
    void read_block(uint32_t lin, std::span<uint8_t> out) const {
        // Inline, so that a block of a fixed size that neither wraps nor meets the watched bytes (a
        // record of a page) is a few moves.
        if (out.empty()) return;
        const uint32_t first = lin & kMask;
        if (out.size() <= kMemorySize - first && !watched(lin, uint32_t(out.size())))
            return void(std::memcpy(out.data(), &bytes_[first], out.size()));
        read_block_wrapping(lin, out);
    }
    void write_block(uint32_t lin, std::span<const uint8_t> in);
    void fill(uint32_t lin, uint32_t count, uint8_t v);
    // Blocks at a segment:offset whose offset wraps inside the segment, as a string move addresses them;
    // every byte read as read8 reads it (a watched byte calls the watcher once).
    void read_block(FarPtr p, std::span<uint8_t> out) const;
    void write_block(FarPtr p, std::span<const uint8_t> in);
    // A string ended by `terminator`, at most `max` bytes (terminator not included).
    std::string read_string(FarPtr p, char terminator = '\0', size_t max = 0x10000) const;
    void write_string(FarPtr p, const std::string& s, bool with_nul = true);

    // One watched range: reads inside it call the watcher first (the BIOS uses it so that reading the tick
    // counter costs time and sees the current count).
    void set_read_watch(uint32_t first, uint32_t last, std::function<void()> watcher);

    std::span<const uint8_t> raw() const { return bytes_; }
    // Host view of [lin, lin + len) for a fixed-layout record laid in simulated memory (a program's data
    // segment). The range must lie below 1 MiB without wrapping.
    uint8_t* host_view(uint32_t lin, size_t len) {
        // Inline: the driver sees its data through here at every access of a field.
        if (lin >= kMemorySize || len > kMemorySize - lin) out_of_range();
        return bytes_.data() + lin;
    }

private:
    static constexpr uint32_t kMask = kMemorySize - 1;
    [[noreturn]] static void out_of_range();
    void read_block_wrapping(uint32_t lin, std::span<uint8_t> out) const;
    uint8_t raw8(uint32_t lin) const { return bytes_[lin & kMask]; }
    bool watched(uint32_t lin, uint32_t n) const {
        if (!watcher_ || n == 0) return false;
        // A read that runs past the end of memory goes on at address 0: two pieces.
        const uint32_t first = lin & kMask;
        const uint32_t span = n > kMemorySize ? kMemorySize : n;
        const uint32_t end = first + span - 1;  // at most 2 MiB - 2: no overflow
        return (end >= watch_first_ && first <= watch_last_) || (end > kMask && (end & kMask) >= watch_first_);
    }
    void watch(uint32_t lin, uint32_t n) const {
        if (watched(lin, n)) watcher_();
    }
    alignas(16) std::array<uint8_t, kMemorySize> bytes_{};
    uint32_t watch_first_ = 1, watch_last_ = 0;
    std::function<void()> watcher_;
};

}  // namespace pc
