#include "pc/xms/extended_memory.h"

#include <algorithm>

namespace pc {

ExtendedMemory::ExtendedMemory(uint32_t total_kb, uint16_t handle_count) : total_kb_(total_kb), slots_(handle_count) {}

int ExtendedMemory::slot_of(uint16_t handle) const {
    if (handle < kFirstHandle || (handle - kFirstHandle) % kHandleStride != 0) return -1;
    size_t slot = size_t(handle - kFirstHandle) / kHandleStride;
    if (slot >= slots_.size() || !slots_[slot].used) return -1;
    return int(slot);
}

std::vector<const ExtendedMemory::Block*> ExtendedMemory::used_by_start() const {
    std::vector<const Block*> used;
    for (const Block& b : slots_)
        if (b.used && b.size_kb > 0) used.push_back(&b);
    std::sort(used.begin(), used.end(), [](const Block* a, const Block* b) { return a->start_kb < b->start_kb; });
    return used;
}

int64_t ExtendedMemory::first_fit(uint32_t kb) const {
    uint32_t at = 0;
    for (const Block* b : used_by_start()) {
        if (b->start_kb - at >= kb) return at;
        at = b->start_kb + b->size_kb;
    }
    return total_kb_ - at >= kb ? int64_t(at) : -1;
}

uint32_t ExtendedMemory::largest_free_kb() const {
    uint32_t at = 0, largest = 0;
    for (const Block* b : used_by_start()) {
        largest = std::max(largest, b->start_kb - at);
        at = b->start_kb + b->size_kb;
    }
    return std::max(largest, total_kb_ - at);
}

uint32_t ExtendedMemory::total_free_kb() const {
    uint32_t used = 0;
    for (const Block& b : slots_)
        if (b.used) used += b.size_kb;
    return total_kb_ - used;
}

uint16_t ExtendedMemory::free_handles() const {
    return uint16_t(std::count_if(slots_.begin(), slots_.end(), [](const Block& b) { return !b.used; }));
}

XmsError ExtendedMemory::allocate(uint32_t kb, uint16_t& handle) {
    auto slot = std::find_if(slots_.begin(), slots_.end(), [](const Block& b) { return !b.used; });
    if (slot == slots_.end()) return XmsError::kNoHandles;
    int64_t start = first_fit(kb);
    if (start < 0) return XmsError::kOutOfMemory;
    // A block of 0 KB is a handle without memory, as the standard allows.
    *slot = Block{true, uint32_t(start), kb, 0, std::vector<uint8_t>(size_t(kb) * 1024)};
    handle = handle_of(size_t(slot - slots_.begin()));
    return XmsError::kNone;
}

XmsError ExtendedMemory::free(uint16_t handle) {
    int slot = slot_of(handle);
    if (slot < 0) return XmsError::kBadHandle;
    if (slots_[size_t(slot)].locks) return XmsError::kLocked;
    slots_[size_t(slot)] = Block{};
    return XmsError::kNone;
}

XmsError ExtendedMemory::lock(uint16_t handle, uint32_t& linear) {
    int slot = slot_of(handle);
    if (slot < 0) return XmsError::kBadHandle;
    Block& b = slots_[size_t(slot)];
    if (b.locks == 0xFF) return XmsError::kLockOverflow;
    ++b.locks;
    linear = kBase + b.start_kb * 1024;
    return XmsError::kNone;
}

XmsError ExtendedMemory::unlock(uint16_t handle) {
    int slot = slot_of(handle);
    if (slot < 0) return XmsError::kBadHandle;
    Block& b = slots_[size_t(slot)];
    if (b.locks == 0) return XmsError::kNotLocked;
    --b.locks;
    return XmsError::kNone;
}

uint32_t ExtendedMemory::size_bytes(uint16_t handle) const {
    int slot = slot_of(handle);
    return slot < 0 ? 0 : uint32_t(slots_[size_t(slot)].bytes.size());
}

uint8_t ExtendedMemory::locks(uint16_t handle) const {
    int slot = slot_of(handle);
    return slot < 0 ? 0 : slots_[size_t(slot)].locks;
}

std::span<uint8_t> ExtendedMemory::bytes(uint16_t handle) {
    int slot = slot_of(handle);
    if (slot < 0) return {};
    return slots_[size_t(slot)].bytes;
}

std::span<const uint8_t> ExtendedMemory::bytes(uint16_t handle) const {
    int slot = slot_of(handle);
    if (slot < 0) return {};
    return slots_[size_t(slot)].bytes;
}

std::vector<XmsBlockInfo> ExtendedMemory::allocated() const {
    std::vector<XmsBlockInfo> out;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].used) out.push_back(XmsBlockInfo{handle_of(i), slots_[i].size_kb, slots_[i].locks});
    return out;
}

}  // namespace pc
