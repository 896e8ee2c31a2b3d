#include "tools/tool_heap.h"

#include <algorithm>

#include "pc/core/errors.h"
#include "tools/tool_dos.h"

namespace tools::heap {

namespace {
constexpr uint16_t kMark = 0x5048;  // "HP"
constexpr uint16_t kFree = 0, kUsed = 1;
// Header fields, in the node's first paragraph.
constexpr uint16_t kMarkAt = 0, kStateAt = 2, kSizeAt = 4, kPrevAt = 6;

struct Node {
    uint16_t seg, state, size, prev;
    bool marked;
};

Node node_at(Tool& t, uint16_t seg) {
    pc::Memory& m = t.mem();
    return Node{seg, m.read16(pc::FarPtr{seg, kStateAt}), m.read16(pc::FarPtr{seg, kSizeAt}),
                m.read16(pc::FarPtr{seg, kPrevAt}), m.read16(pc::FarPtr{seg, kMarkAt}) == kMark};
}

void put_node(Tool& t, uint16_t seg, uint16_t state, uint16_t size, uint16_t prev) {
    pc::Memory& m = t.mem();
    m.write16(pc::FarPtr{seg, kMarkAt}, kMark);
    m.write16(pc::FarPtr{seg, kStateAt}, state);
    m.write16(pc::FarPtr{seg, kSizeAt}, size);
    m.write16(pc::FarPtr{seg, kPrevAt}, prev);
}

uint32_t heap_end(Tool& t) { return uint32_t(t.d.heap_seg) + t.d.heap_paragraphs; }

// The node behind `n`, if it lies inside the heap.
std::optional<uint16_t> next_of(Tool& t, const Node& n) {
    const uint32_t next = uint32_t(n.seg) + n.size;
    if (next >= heap_end(t)) return std::nullopt;
    return uint16_t(next);
}

void set_prev(Tool& t, uint16_t seg, uint16_t prev) { t.mem().write16(pc::FarPtr{seg, kPrevAt}, prev); }
}  // namespace

void init(Tool& t) {
    t.d.heap_seg = 0;
    t.d.heap_paragraphs = 0;
    dos::Result r = dos::alloc(t, kWantedParagraphs);
    uint16_t size = kWantedParagraphs;
    if (!r.ok) {
        size = r.value;
        if (size < 2) return;
        r = dos::alloc(t, size);
        if (!r.ok) return;
    }
    t.d.heap_seg = r.value;
    t.d.heap_paragraphs = size;
    put_node(t, r.value, kFree, size, 0);
}

std::optional<pc::FarPtr> alloc(Tool& t, uint32_t bytes) {
    if (t.d.heap_seg == 0 || bytes > kMaxBlockBytes) return std::nullopt;
    const uint16_t need = uint16_t(1 + (bytes + 15) / 16);
    for (uint32_t seg = t.d.heap_seg; seg < heap_end(t);) {
        Node n = node_at(t, uint16_t(seg));
        if (!n.marked || n.size == 0) return std::nullopt;  // a broken heap hands out nothing
        if (n.state == kFree && n.size >= need) {
            if (n.size > need) {
                // Split: the rest stays free behind the new block.
                const uint16_t rest = uint16_t(seg + need);
                put_node(t, rest, kFree, uint16_t(n.size - need), need);
                if (auto after = next_of(t, node_at(t, rest))) set_prev(t, *after, uint16_t(n.size - need));
                put_node(t, n.seg, kUsed, need, n.prev);
            } else {
                put_node(t, n.seg, kUsed, n.size, n.prev);
            }
            return pc::FarPtr{uint16_t(seg + 1), 0};
        }
        seg += n.size;
    }
    return std::nullopt;
}

std::optional<Buffer> alloc_halving(Tool& t, uint32_t wanted, uint32_t limit) {
    uint32_t size = std::max<uint32_t>(1, std::min(wanted, limit));
    for (;;) {
        if (auto p = alloc(t, size)) return Buffer{*p, size};
        if (size == 1) return std::nullopt;  // never an endless halving
        size /= 2;
    }
}

void free(Tool& t, pc::FarPtr block) {
    if (block.off != 0 || t.d.heap_seg == 0 || block.seg <= t.d.heap_seg || block.seg > heap_end(t))
        throw pc::MachineError("free of a pointer that is no heap block");
    Node n = node_at(t, uint16_t(block.seg - 1));
    if (!n.marked || n.state != kUsed) throw pc::MachineError("free of a pointer that is no heap block");
    // Join with a free neighbour on either side.
    uint16_t seg = n.seg, size = n.size, prev = n.prev;
    if (auto after = next_of(t, n)) {
        Node a = node_at(t, *after);
        if (a.marked && a.state == kFree) size = uint16_t(size + a.size);
    }
    if (prev != 0 && seg - prev >= t.d.heap_seg) {
        Node b = node_at(t, uint16_t(seg - prev));
        if (b.marked && b.state == kFree) {
            seg = b.seg;
            size = uint16_t(size + b.size);
            prev = b.prev;
        }
    }
    put_node(t, seg, kFree, size, prev);
    if (auto after = next_of(t, node_at(t, seg))) set_prev(t, *after, size);
}

State check(Tool& t) {
    if (t.d.heap_seg == 0) return State::empty;
    Node first = node_at(t, t.d.heap_seg);
    if (!first.marked || first.prev != 0 || first.size == 0) return State::bad_start;
    bool any_used = false;
    uint16_t prev_size = 0;
    for (uint32_t seg = t.d.heap_seg; seg < heap_end(t);) {
        Node n = node_at(t, uint16_t(seg));
        if (!n.marked || n.size == 0 || seg + n.size > heap_end(t) || n.prev != prev_size ||
            (n.state != kFree && n.state != kUsed))
            return State::bad_node;
        any_used = any_used || n.state == kUsed;
        prev_size = n.size;
        seg += n.size;
    }
    return any_used ? State::sound : State::empty;
}

uint32_t largest_free(Tool& t) {
    uint32_t best = 0;
    if (t.d.heap_seg == 0) return 0;
    for (uint32_t seg = t.d.heap_seg; seg < heap_end(t);) {
        Node n = node_at(t, uint16_t(seg));
        if (!n.marked || n.size == 0) break;
        if (n.state == kFree && n.size > 1) best = std::max<uint32_t>(best, uint32_t(n.size - 1) * 16);
        seg += n.size;
    }
    return best;
}

}  // namespace tools::heap
