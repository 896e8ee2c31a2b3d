#include "pc/dos/memory_arena.h"

#include <stdexcept>

namespace pc {

namespace {
constexpr uint8_t kMiddle = 'M', kLast = 'Z';
}

MemoryArena::MemoryArena(Memory& mem, uint16_t first_mcb, uint16_t end_segment)
    : mem_(mem), first_(first_mcb), end_(end_segment) {
    if (end_segment <= first_mcb + 1) throw std::invalid_argument("the DOS memory arena is empty");
    mem_.fill(linear(first_, 0), 16, 0);
    write(McbInfo{first_, 0, uint16_t(end_ - first_ - 1), true});
}

McbInfo MemoryArena::read(uint16_t mcb) const {
    McbInfo b;
    b.mcb = mcb;
    b.last = mem_.read8(FarPtr{mcb, 0}) == kLast;
    b.owner = mem_.read16(FarPtr{mcb, 1});
    b.size = mem_.read16(FarPtr{mcb, 3});
    return b;
}

void MemoryArena::write(const McbInfo& b) {
    mem_.write8(FarPtr{b.mcb, 0}, b.last ? kLast : kMiddle);
    mem_.write16(FarPtr{b.mcb, 1}, b.owner);
    mem_.write16(FarPtr{b.mcb, 3}, b.size);
}

std::optional<std::vector<McbInfo>> MemoryArena::blocks() const {
    std::vector<McbInfo> out;
    uint32_t mcb = first_;
    // Every step moves at least one paragraph up, so the walk ends.
    while (mcb < end_) {
        uint8_t sig = mem_.read8(FarPtr{uint16_t(mcb), 0});
        if (sig != kMiddle && sig != kLast) return std::nullopt;
        McbInfo b = read(uint16_t(mcb));
        uint32_t next = mcb + 1 + b.size;
        if (next > end_) return std::nullopt;
        out.push_back(b);
        if (b.last) {
            if (next != end_) return std::nullopt;
            return out;
        }
        mcb = next;
    }
    return std::nullopt;  // ran off the end without a last block
}

std::optional<McbInfo> MemoryArena::block(uint16_t segment) const {
    auto all = blocks();
    if (!all) return std::nullopt;
    for (const McbInfo& b : *all)
        if (b.segment() == segment) return b;
    return std::nullopt;
}

bool MemoryArena::coalesce() {
    auto all = blocks();
    if (!all) return false;
    for (size_t i = 0; i < all->size(); ++i) {
        McbInfo b = (*all)[i];
        if (b.owner != 0) continue;
        size_t j = i + 1;
        while (j < all->size() && (*all)[j].owner == 0) {
            b.size = uint16_t(b.size + 1 + (*all)[j].size);
            b.last = (*all)[j].last;
            ++j;
        }
        if (j != i + 1) write(b);
        i = j - 1;
    }
    return true;
}

void MemoryArena::split(McbInfo b, uint16_t paragraphs) {
    if (b.size <= paragraphs) return;
    McbInfo rest{uint16_t(b.mcb + 1 + paragraphs), 0, uint16_t(b.size - paragraphs - 1), b.last};
    mem_.fill(linear(rest.mcb, 0), 16, 0);
    write(rest);
    b.size = paragraphs;
    b.last = false;
    write(b);
}

std::optional<uint16_t> MemoryArena::largest_free() {
    if (!coalesce()) return std::nullopt;
    uint16_t best = 0;
    auto all = blocks();
    for (const McbInfo& b : *all)
        if (b.owner == 0 && b.size > best) best = b.size;
    return best;
}

DosResult<uint16_t> MemoryArena::allocate(uint16_t paragraphs, uint16_t owner, uint16_t* largest) {
    using R = DosResult<uint16_t>;
    if (!coalesce()) return R::fail(dos_error::kArenaTrashed);
    uint16_t best = 0;
    auto all = blocks();
    for (const McbInfo& b : *all) {
        if (b.owner != 0) continue;
        if (b.size >= paragraphs) {
            split(b, paragraphs);
            McbInfo taken = read(b.mcb);
            taken.owner = owner;
            write(taken);
            mem_.fill(linear(b.mcb, kNameOffset), 8, 0);
            return R::of(b.segment());
        }
        if (b.size > best) best = b.size;
    }
    if (largest) *largest = best;
    return R::fail(dos_error::kNotEnoughMemory);
}

uint16_t MemoryArena::free(uint16_t segment) {
    if (!blocks()) return dos_error::kArenaTrashed;
    auto b = block(segment);
    if (!b) return dos_error::kInvalidBlock;
    b->owner = 0;
    write(*b);
    coalesce();
    return 0;
}

uint16_t MemoryArena::resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
    if (!coalesce()) return dos_error::kArenaTrashed;
    auto b = block(segment);
    if (!b) return dos_error::kInvalidBlock;
    if (paragraphs <= b->size) {
        split(*b, paragraphs);
        coalesce();
        return 0;
    }
    // Growing takes the free block behind (after coalescing there is at most one).
    McbInfo grown = *b;
    if (!b->last) {
        McbInfo next = read(uint16_t(b->mcb + 1 + b->size));
        if (next.owner == 0) {
            grown.size = uint16_t(b->size + 1 + next.size);
            grown.last = next.last;
        }
    }
    if (grown.size >= paragraphs) {
        write(grown);
        split(grown, paragraphs);
        return 0;
    }
    write(grown);
    if (largest) *largest = grown.size;
    return dos_error::kNotEnoughMemory;
}

void MemoryArena::set_owner(uint16_t segment, uint16_t owner) {
    if (auto b = block(segment)) {
        b->owner = owner;
        write(*b);
    }
}

void MemoryArena::set_name(uint16_t segment, const std::string& name) {
    if (!block(segment)) return;
    uint32_t at = linear(uint16_t(segment - 1), kNameOffset);
    mem_.fill(at, 8, 0);
    for (size_t i = 0; i < name.size() && i < 8; ++i) mem_.write8(at + uint32_t(i), uint8_t(name[i]));
}

void MemoryArena::free_owned_by(uint16_t owner) {
    if (owner == 0) return;
    auto all = blocks();
    if (!all) return;
    for (McbInfo b : *all) {
        if (b.owner != owner) continue;
        b.owner = 0;
        write(b);
    }
    coalesce();
}

}  // namespace pc
