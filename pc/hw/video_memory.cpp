#include "pc/hw/video_memory.h"

#include <algorithm>

#include "pc/core/errors.h"

namespace pc {

namespace {
// What every page reads before its first write.
constexpr uint16_t kZeroPage[VideoMemory::kPageWords] = {};
}  // namespace

VideoMemory::VideoMemory(uint32_t words) {
    if (words < kPageWords || words > kAddressMask + 1 || (words & (words - 1)) != 0)
        throw MachineError("video memory must be a power of two of 4K to 1M words");
    mask_ = words - 1;
    read_.fill(kZeroPage);
}

uint16_t* VideoMemory::allocate(uint32_t page) {
    pages_[page] = std::make_unique<uint16_t[]>(kPageWords);
    read_[page] = pages_[page].get();
    return pages_[page].get();
}

void VideoMemory::clear() {
    for (auto& p : pages_) p.reset();
    read_.fill(kZeroPage);
}

void VideoMemory::fill(uint32_t address, uint32_t count, uint16_t value) {
    while (count > 0) {
        address &= mask_;
        const uint32_t in_page = address & (kPageWords - 1);
        const uint32_t n = std::min(count, kPageWords - in_page);
        uint16_t* page = writable_word(address) - in_page;
        std::fill(page + in_page, page + in_page + n, value);
        address += n;
        count -= n;
    }
}

VideoMemory::Pages VideoMemory::save() const {
    Pages out;
    for (uint32_t i = 0; i < kMaxPages; ++i)
        if (pages_[i]) out.emplace_back(i, std::vector<uint16_t>(pages_[i].get(), pages_[i].get() + kPageWords));
    return out;
}

void VideoMemory::restore(const Pages& pages) {
    size_t next = 0;
    for (uint32_t i = 0; i < kMaxPages; ++i) {
        if (next < pages.size() && pages[next].first == i) {
            uint16_t* page = pages_[i] ? pages_[i].get() : allocate(i);
            std::copy(pages[next].second.begin(), pages[next].second.end(), page);
            ++next;
        } else if (pages_[i]) {
            pages_[i].reset();
            read_[i] = kZeroPage;
        }
    }
}

size_t VideoMemory::allocated_words() const {
    size_t n = 0;
    for (const auto& p : pages_) n += p ? kPageWords : 0;
    return n;
}

}  // namespace pc
