#include "pc/hw/tiga/tiga_memory.h"

#include <algorithm>

namespace pc {

namespace {
constexpr uint32_t kAlign = 16;  // bytes: every block starts on a 128-bit boundary
uint32_t rounded(uint32_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }
}  // namespace

TigaMemory::TigaMemory(uint32_t heap_bytes, uint32_t frame_bytes) : heap_(heap_bytes, 0), frame_(frame_bytes, 0) {}

struct TigaMemory::Saved {
    std::vector<uint8_t> heap, frame;
    std::map<uint32_t, Block> blocks;
    uint16_t next_handle;
};

std::shared_ptr<const TigaMemory::Saved> TigaMemory::save() const {
    return std::make_shared<const Saved>(Saved{heap_, frame_, blocks_, next_handle_});
}

void TigaMemory::restore(const Saved& s) {
    std::copy(s.heap.begin(), s.heap.end(), heap_.begin());
    std::copy(s.frame.begin(), s.frame.end(), frame_.begin());
    blocks_ = s.blocks;
    next_handle_ = s.next_handle;
}

std::optional<uint32_t> TigaMemory::find_free(uint32_t bytes) const {
    if (bytes == 0 || bytes > heap_.size()) return std::nullopt;
    const uint64_t need = rounded(bytes);
    uint64_t at = 0;
    for (const auto& [offset, b] : blocks_) {
        if (offset >= at + need) return uint32_t(at);
        at = offset + rounded(b.bytes);
    }
    if (at + need <= heap_.size()) return uint32_t(at);
    return std::nullopt;
}

uint32_t TigaMemory::allocate(uint32_t bytes) {
    auto offset = find_free(bytes);
    if (!offset) return 0;
    blocks_[*offset] = Block{bytes, 0, 0};
    return kTigaHeapBase + *offset * 8;
}

bool TigaMemory::release(uint32_t address) {
    if (address < kTigaHeapBase || (address - kTigaHeapBase) % 8) return false;
    auto it = blocks_.find((address - kTigaHeapBase) / 8);
    if (it == blocks_.end() || it->second.handle != 0) return false;
    blocks_.erase(it);
    return true;
}

bool TigaMemory::shrink(uint32_t address, uint32_t bytes) {
    if (address < kTigaHeapBase || (address - kTigaHeapBase) % 8) return false;
    auto it = blocks_.find((address - kTigaHeapBase) / 8);
    if (it == blocks_.end() || it->second.handle != 0 || bytes == 0 || bytes > it->second.bytes) return false;
    it->second.bytes = bytes;
    return true;
}

uint16_t TigaMemory::allocate_handle(uint32_t bytes) {
    auto offset = find_free(bytes);
    if (!offset || next_handle_ == 0) return 0;
    const uint16_t handle = next_handle_++;
    blocks_[*offset] = Block{bytes, handle, 0};
    return handle;
}

const TigaMemory::Block* TigaMemory::block_of_handle(uint16_t handle, uint32_t* offset) const {
    if (handle == 0) return nullptr;
    for (const auto& [at, b] : blocks_)
        if (b.handle == handle) {
            if (offset) *offset = at;
            return &b;
        }
    return nullptr;
}

std::optional<uint32_t> TigaMemory::handle_address(uint16_t handle) const {
    uint32_t at = 0;
    if (!block_of_handle(handle, &at)) return std::nullopt;
    return kTigaHeapBase + at * 8;
}

bool TigaMemory::release_handle(uint16_t handle) {
    uint32_t at = 0;
    if (!block_of_handle(handle, &at)) return false;
    blocks_.erase(at);
    return true;
}

bool TigaMemory::set_handle_flags(uint16_t handle, uint16_t flags) {
    uint32_t at = 0;
    if (!block_of_handle(handle, &at)) return false;
    blocks_[at].flags = flags;
    return true;
}

std::optional<uint16_t> TigaMemory::handle_flags(uint16_t handle) const {
    const Block* b = block_of_handle(handle, nullptr);
    if (!b) return std::nullopt;
    return b->flags;
}

uint32_t TigaMemory::free_bytes() const {
    uint64_t used = 0;
    for (const auto& [at, b] : blocks_) used += rounded(b.bytes);
    return used >= heap_.size() ? 0 : uint32_t(heap_.size() - used);
}

std::span<uint8_t> TigaMemory::bytes(uint32_t address, uint32_t count) {
    if (address % 8) return {};
    if (address >= kTigaFrameBase) {
        const uint64_t at = (uint64_t(address) - kTigaFrameBase) / 8;
        if (at + count > frame_.size()) return {};
        return std::span<uint8_t>(frame_).subspan(size_t(at), count);
    }
    if (address < kTigaHeapBase) return {};
    const uint64_t at = (uint64_t(address) - kTigaHeapBase) / 8;
    auto it = blocks_.upper_bound(uint32_t(std::min<uint64_t>(at, 0xFFFFFFFF)));
    if (it == blocks_.begin()) return {};
    --it;
    if (at + count > uint64_t(it->first) + it->second.bytes) return {};
    return std::span<uint8_t>(heap_).subspan(size_t(at), count);
}

std::span<uint8_t> TigaMemory::bytes_to_end(uint32_t address) {
    if (address % 8) return {};
    if (address >= kTigaFrameBase) {
        const uint64_t at = (uint64_t(address) - kTigaFrameBase) / 8;
        return at >= frame_.size() ? std::span<uint8_t>{} : std::span<uint8_t>(frame_).subspan(size_t(at));
    }
    if (address < kTigaHeapBase) return {};
    const uint64_t at = (uint64_t(address) - kTigaHeapBase) / 8;
    auto it = blocks_.upper_bound(uint32_t(std::min<uint64_t>(at, 0xFFFFFFFF)));
    if (it == blocks_.begin()) return {};
    --it;
    const uint64_t end = uint64_t(it->first) + it->second.bytes;
    if (at >= end) return {};
    return std::span<uint8_t>(heap_).subspan(size_t(at), size_t(end - at));
}

}  // namespace pc
