#pragma once
#include <cstdint>
#include <vector>

namespace pc {

// The graphics processor's frame memory: 16-bit words behind a 20-bit word address. A board may fit less
// memory than the chip can address (a power of two); addresses then wrap around it.
class VideoMemory {
public:
    static constexpr uint32_t kAddressMask = 0xFFFFF;  // the chip's 20-bit word addresses

    explicit VideoMemory(uint32_t words = 1u << 20);

    uint16_t read(uint32_t address) const { return words_[address & mask_]; }
    void write(uint32_t address, uint16_t value) { words_[address & mask_] = value; }
    uint32_t size() const { return mask_ + 1; }

private:
    std::vector<uint16_t> words_;
    uint32_t mask_;
};

}  // namespace pc
