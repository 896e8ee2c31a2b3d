#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pc {

// The graphics processor's frame memory: 16-bit words behind a 20-bit word address. A board may fit less
// memory than the chip can address (a power of two); addresses then wrap around it.
//
// Memory is held in pages that come into being at their first write; a page never written reads as zeros
// from one shared page. A machine with many boards therefore costs only what their programs draw.
class VideoMemory {
public:
    static constexpr uint32_t kAddressMask = 0xFFFFF;  // the chip's 20-bit word addresses
    static constexpr unsigned kPageBits = 12;
    static constexpr uint32_t kPageWords = 1u << kPageBits;

    explicit VideoMemory(uint32_t words = 1u << 20);
    VideoMemory(const VideoMemory&) = delete;
    VideoMemory& operator=(const VideoMemory&) = delete;

    uint16_t read(uint32_t address) const {
        address &= mask_;
        return read_[address >> kPageBits][address & (kPageWords - 1)];
    }
    void write(uint32_t address, uint16_t value) {
        address &= mask_;
        uint16_t* page = pages_[address >> kPageBits].get();
        if (!page) [[unlikely]]
            page = allocate(address >> kPageBits);
        page[address & (kPageWords - 1)] = value;
    }
    // The word itself, for a writer that keeps it in hand (its page comes into being).
    uint16_t* writable_word(uint32_t address) {
        address &= mask_;
        uint16_t* page = pages_[address >> kPageBits].get();
        if (!page) [[unlikely]]
            page = allocate(address >> kPageBits);
        return page + (address & (kPageWords - 1));
    }
    // `count` words from `address` upward set to `value`, wrapping as single writes would: a page at a time.
    void fill(uint32_t address, uint32_t count, uint16_t value);
    uint32_t size() const { return mask_ + 1; }
    // Every word back to 0; the pages go.
    void clear();
    // How many words the written pages hold (what the memory costs the host).
    size_t allocated_words() const;
    // The written pages, by number, for a machine snapshot; restoring drops the pages written since.
    using Pages = std::vector<std::pair<uint32_t, std::vector<uint16_t>>>;
    Pages save() const;
    void restore(const Pages& pages);

private:
    static constexpr size_t kMaxPages = (kAddressMask + 1) >> kPageBits;
    uint16_t* allocate(uint32_t page);

    uint32_t mask_;
    std::array<const uint16_t*, kMaxPages> read_{};
    std::array<std::unique_ptr<uint16_t[]>, kMaxPages> pages_;
};

}  // namespace pc
