#include "pc/core/memory.h"

#include <cstring>
#include <stdexcept>

namespace pc {

Memory::Memory() = default;

uint16_t Memory::read16(uint32_t lin) const {
    watch(lin, 2);
    return uint16_t(raw8(lin) | (raw8(lin + 1) << 8));
}

void Memory::write16(uint32_t lin, uint16_t v) {
    write8(lin, uint8_t(v));
    write8(lin + 1, uint8_t(v >> 8));
}

uint32_t Memory::read32(uint32_t lin) const {
    watch(lin, 4);
    return raw8(lin) | (uint32_t(raw8(lin + 1)) << 8) | (uint32_t(raw8(lin + 2)) << 16) | (uint32_t(raw8(lin + 3)) << 24);
}

void Memory::write32(uint32_t lin, uint32_t v) {
    write16(lin, uint16_t(v));
    write16(lin + 2, uint16_t(v >> 16));
}

void Memory::read_block_wrapping(uint32_t lin, std::span<uint8_t> out) const {
    watch(lin, uint32_t(out.size()));
    const uint32_t first = lin & kMask;
    if (out.size() <= kMemorySize - first) {
        std::memcpy(out.data(), &bytes_[first], out.size());
        return;
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] = bytes_[(lin + i) & kMask];
}

void Memory::write_block(uint32_t lin, std::span<const uint8_t> in) {
    if (in.empty()) return;
    const uint32_t first = lin & kMask;
    if (in.size() <= kMemorySize - first) {
        std::memcpy(&bytes_[first], in.data(), in.size());
        return;
    }
    for (size_t i = 0; i < in.size(); ++i) bytes_[(lin + i) & kMask] = in[i];
}

void Memory::read_block(FarPtr p, std::span<uint8_t> out) const {
    // Inside the segment and past the watched range, the bytes are one linear block.
    if (p.off + out.size() <= 0x10000 && !watched(p.linear(), uint32_t(out.size())))
        return read_block(p.linear(), out);
    for (size_t i = 0; i < out.size(); ++i) out[i] = read8(p + uint16_t(i));
}

void Memory::write_block(FarPtr p, std::span<const uint8_t> in) {
    if (p.off + in.size() <= 0x10000) return write_block(p.linear(), in);
    for (size_t i = 0; i < in.size(); ++i) write8(p + uint16_t(i), in[i]);
}

void Memory::fill(uint32_t lin, uint32_t count, uint8_t v) {
    for (uint32_t i = 0; i < count; ++i) bytes_[(lin + i) & kMask] = v;
}

std::string Memory::read_string(FarPtr p, char terminator, size_t max) const {
    std::string s;
    for (size_t i = 0; i < max; ++i) {
        char c = char(read8(p + uint16_t(i)));
        if (c == terminator) break;
        s.push_back(c);
    }
    return s;
}

void Memory::write_string(FarPtr p, const std::string& s, bool with_nul) {
    for (size_t i = 0; i < s.size(); ++i) write8(p + uint16_t(i), uint8_t(s[i]));
    if (with_nul) write8(p + uint16_t(s.size()), 0);
}

void Memory::out_of_range() { throw std::out_of_range("a record in simulated memory runs past 1 MiB"); }

void Memory::set_read_watch(uint32_t first, uint32_t last, std::function<void()> watcher) {
    watch_first_ = first;
    watch_last_ = last;
    watcher_ = std::move(watcher);
}

}  // namespace pc
