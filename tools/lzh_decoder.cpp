// The LZHUF decoder of -lh1- members, and the copy of stored (-lh0-) ones.
#include <algorithm>
#include <cstring>

#include "tools/lzh_engine.h"
#include "tools/tool_heap.h"

namespace tools::lzh {

namespace {
constexpr uint32_t kBufferLimit = 16384;
constexpr uint16_t kNoParent = 0;

// The packed bytes of the member through the input buffer; past the packed data every byte reads 0.
class PackedInput {
public:
    PackedInput(Tool& t, DecoderState& s, uint8_t* buffer, uint32_t size) : t_(t), s_(s), buffer_(buffer), size_(size) {}

    uint8_t read_byte() {
        if (s_.position - s_.data_start >= s_.packed) return 0;
        if (next_ == fill_) {
            const uint32_t left = s_.packed - (s_.position - s_.data_start);
            fill_ = uint32_t(io::read(t_, s_.archive, std::span<uint8_t>(buffer_, std::min(size_, left))));
            next_ = 0;
            if (fill_ == 0) {
                s_.packed = s_.position - s_.data_start;  // the archive ends early: the rest reads 0
                return 0;
            }
        }
        s_.position++;
        return buffer_[next_++];
    }

    // One bit, the bit buffer refilled a byte at a time while it holds fewer than 9 bits.
    int read_bit() {
        refill();
        const int bit = (s_.bit_buffer >> 15) & 1;
        s_.bit_buffer = uint16_t(s_.bit_buffer << 1);
        s_.bit_count--;
        s_.bits_used++;
        return bit;
    }

    int read_8_bits() {
        refill();
        const int v = s_.bit_buffer >> 8;
        s_.bit_buffer = uint16_t(s_.bit_buffer << 8);
        s_.bit_count = uint8_t(s_.bit_count - 8);
        s_.bits_used += 8;
        return v;
    }

private:
    void refill() {
        while (s_.bit_count <= 8) {
            s_.bit_buffer = uint16_t(s_.bit_buffer | (read_byte() << (8 - s_.bit_count)));
            s_.bit_count = uint8_t(s_.bit_count + 8);
        }
    }

    Tool& t_;
    DecoderState& s_;
    uint8_t* buffer_;
    uint32_t size_;
    uint32_t next_ = 0, fill_ = 0;
};

// Output through its buffer, never more than the unpacked size.
class UnpackedOutput {
public:
    UnpackedOutput(Tool& t, io::Stream out, uint8_t* buffer, uint32_t size) : t_(t), out_(out), buffer_(buffer), size_(size) {}
    void put(uint8_t c) {
        if (fill_ == size_) flush();
        buffer_[fill_++] = c;
        ++count_;
    }
    bool flush() {
        const bool whole = io::write(t_, out_, std::span<const uint8_t>(buffer_, fill_)) == fill_;
        ok_ = ok_ && whole;
        fill_ = 0;
        return ok_;
    }
    uint32_t count() const { return count_; }
    bool ok() const { return ok_; }

private:
    Tool& t_;
    io::Stream out_;
    uint8_t* buffer_;
    uint32_t size_;
    uint32_t fill_ = 0, count_ = 0;
    bool ok_ = true;
};

int decode_symbol(DecoderState& s, PackedInput& in) {
    int c = s.child[kRoot];
    while (c < kNodes) c = s.child[c + in.read_bit()];
    c -= kNodes;
    lzh_tree_update(s, c);
    return c;
}

int decode_distance(PackedInput& in) {
    int v = in.read_8_bits();
    const int upper = lzh_position_code(uint8_t(v)) << 6;
    for (int n = lzh_position_bits(uint8_t(v)) - 2; n > 0; --n) v = (v << 1) + in.read_bit();
    return upper | (v & 0x3F);
}
}  // namespace

uint8_t lzh_position_code(uint8_t v) {
    if (v < 32) return 0;
    if (v < 80) return uint8_t(v / 16 - 1);
    if (v < 144) return uint8_t(v / 8 - 6);
    if (v < 192) return uint8_t(v / 4 - 24);
    if (v < 240) return uint8_t(v / 2 - 72);
    return uint8_t(v - 192);
}

uint8_t lzh_position_bits(uint8_t v) {
    if (v < 32) return 3;
    if (v < 80) return 4;
    if (v < 144) return 5;
    if (v < 192) return 6;
    if (v < 240) return 7;
    return 8;
}

void lzh_tree_init(DecoderState& s) {
    for (int i = 0; i < kSymbols; ++i) {
        s.frequency[i] = 1;
        s.child[i] = uint16_t(i + kNodes);
        s.parent[i + kNodes] = uint16_t(i);
    }
    for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
        s.frequency[j] = uint16_t(s.frequency[i] + s.frequency[i + 1]);
        s.child[j] = uint16_t(i);
        s.parent[i] = s.parent[i + 1] = uint16_t(j);
    }
    s.frequency[kNodes] = 0xFFFF;  // the sentinel behind the last node
    s.parent[kRoot] = kNoParent;
    // The ring blank-filled in full; decoding starts F bytes before its end.
    std::memset(s.ring, ' ', sizeof s.ring);
    s.ring_position = uint16_t(kRing - kLongest);
    s.bit_buffer = 0;
    s.bit_count = 0;
    s.bits_used = 0;
}

void lzh_tree_rebuild(DecoderState& s) {
    // The leaves, gathered in order with halved frequencies.
    int j = 0;
    for (int i = 0; i < kNodes; ++i)
        if (s.child[i] >= kNodes) {
            s.frequency[j] = uint16_t((s.frequency[i] + 1) / 2);
            s.child[j] = s.child[i];
            ++j;
        }
    // The internal nodes, pairwise, each placed in frequency order.
    for (int i = 0, k = kSymbols; k < kNodes; i += 2, ++k) {
        const uint16_t f = uint16_t(s.frequency[i] + s.frequency[i + 1]);
        int at = k - 1;
        while (at > 0 && f < s.frequency[at]) --at;
        ++at;
        std::memmove(&s.frequency[at + 1], &s.frequency[at], size_t(k - at) * sizeof(uint16_t));
        s.frequency[at] = f;
        std::memmove(&s.child[at + 1], &s.child[at], size_t(k - at) * sizeof(uint16_t));
        s.child[at] = uint16_t(i);
    }
    for (int i = 0; i < kNodes; ++i) {
        const int c = s.child[i];
        if (c >= kNodes) s.parent[c] = uint16_t(i);
        else s.parent[c] = s.parent[c + 1] = uint16_t(i);
    }
}

void lzh_tree_update(DecoderState& s, int symbol) {
    if (s.frequency[kRoot] == kMaxFrequency) lzh_tree_rebuild(s);
    int c = s.parent[symbol + kNodes];
    do {
        const uint16_t k = ++s.frequency[c];
        int l = c + 1;
        if (k > s.frequency[l]) {
            while (k > s.frequency[++l]) {
            }
            --l;
            s.frequency[c] = s.frequency[l];
            s.frequency[l] = k;
            const int i = s.child[c];
            s.parent[i] = uint16_t(l);
            if (i < kNodes) s.parent[i + 1] = uint16_t(l);
            const int j = s.child[l];
            s.child[l] = uint16_t(i);
            s.parent[j] = uint16_t(c);
            if (j < kNodes) s.parent[j + 1] = uint16_t(c);
            s.child[c] = uint16_t(j);
            c = l;
        }
        c = s.parent[c];
    } while (c != kNoParent);
}

int lzh_expand(Tool& t, pc::FarPtr state, io::Stream out) {
    DecoderState& s = state_at(t, state);
    if (!s.method_known) return -1;
    if (s.method == '0' && s.packed != s.unpacked) return -1;  // stored data is as long as it unpacks
    auto in_buffer = heap::alloc_halving(t, s.packed, kBufferLimit);
    auto out_buffer = in_buffer ? heap::alloc_halving(t, s.unpacked, kBufferLimit) : std::nullopt;
    if (!out_buffer) {
        if (in_buffer) heap::free(t, in_buffer->block);
        return -1;
    }
    uint8_t* in_bytes = t.mem().host_view(in_buffer->block.linear(), in_buffer->size);
    uint8_t* out_bytes = t.mem().host_view(out_buffer->block.linear(), out_buffer->size);
    io::seek(t, s.archive, int32_t(s.data_start), 0);
    s.position = s.data_start;
    PackedInput in(t, s, in_bytes, in_buffer->size);
    UnpackedOutput o(t, out, out_bytes, out_buffer->size);
    bool overrun = false;
    if (s.method == '0') {
        while (o.count() < s.unpacked && s.position - s.data_start < s.packed) o.put(in.read_byte());
    } else {
        // A code that takes bits from past the packed data (or past the end of an archive cut short) is a
        // broken member: decoding stops there.
        auto past_the_data = [&s] { return s.bits_used > uint64_t(s.packed) * 8; };
        while (o.count() < s.unpacked && !past_the_data()) {
            const int c = decode_symbol(s, in);
            if (c < 256) {
                o.put(uint8_t(c));
                s.ring[s.ring_position] = uint8_t(c);
                s.ring_position = uint16_t((s.ring_position + 1) % kRing);
                continue;
            }
            const uint16_t from = uint16_t((s.ring_position - decode_distance(in) - 1) & (kRing - 1));
            const int length = c - 255 + kThreshold;
            for (int k = 0; k < length && o.count() < s.unpacked; ++k) {
                const uint8_t b = s.ring[(from + k) & (kRing - 1)];
                o.put(b);
                s.ring[s.ring_position] = b;
                s.ring_position = uint16_t((s.ring_position + 1) % kRing);
            }
        }
        overrun = past_the_data();
    }
    const bool written = o.flush();
    heap::free(t, out_buffer->block);
    heap::free(t, in_buffer->block);
    // The next header lies right behind the packed data.
    io::seek(t, s.archive, int32_t(s.data_start + s.packed), 0);
    return written && !overrun && o.count() == s.unpacked ? 0 : -1;
}

}  // namespace tools::lzh
