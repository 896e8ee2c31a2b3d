#include "tools/tool_stdio.h"

#include <algorithm>
#include <vector>

#include "tools/tool_dos.h"
#include "tools/tool_heap.h"

namespace tools::io {

namespace {
constexpr uint16_t kMinBuffer = 16;

StreamRecord* record(Tool& t, Stream s) {
    if (s < 0 || size_t(s) >= kStreams) return nullptr;
    StreamRecord& r = t.d.streams[s];
    return (r.flags & kOpen) ? &r : nullptr;
}

pc::FarPtr buffer_at(const StreamRecord& r, uint16_t pos) { return pc::FarPtr{r.buffer_seg, pos}; }

// Writes out what the buffer holds; the buffer is then empty at the stream's position.
bool flush_buffer(Tool& t, StreamRecord& r) {
    if (r.flags & kDirty) {
        r.flags = uint16_t(r.flags & ~kDirty);
        auto at = dos::seek(t, r.handle, 0, int32_t(r.base));
        if (!at.ok) return r.flags |= kFailed, r.pos = r.fill = 0, false;
        auto n = dos::write(t, r.handle, buffer_at(r, 0), r.fill);
        const bool whole = n.ok && n.value == r.fill;
        r.base += r.fill;
        r.pos = r.fill = 0;
        if (!whole) r.flags |= kFailed;
        return whole;
    }
    // Read data: drop it, keeping the position.
    r.base += r.pos;
    r.pos = r.fill = 0;
    return true;
}

bool refill(Tool& t, StreamRecord& r) {
    if (!flush_buffer(t, r)) return false;
    auto at = dos::seek(t, r.handle, 0, int32_t(r.base));
    if (!at.ok) return r.flags |= kFailed, false;
    auto n = dos::read(t, r.handle, buffer_at(r, 0), r.buffer_size);
    if (!n.ok) return r.flags |= kFailed, false;
    r.fill = n.value;
    if (r.fill == 0) r.flags |= kAtEnd;
    return r.fill != 0;
}

int raw_getc(Tool& t, StreamRecord& r) {
    if (!(r.flags & kCanRead)) return kEof;
    if (r.flags & kDirty) flush_buffer(t, r);
    if (r.pos >= r.fill && !refill(t, r)) return kEof;
    return t.mem().read8(buffer_at(r, r.pos++));
}

bool raw_putc(Tool& t, StreamRecord& r, uint8_t c) {
    if (!(r.flags & kCanWrite)) return false;
    if (!(r.flags & kDirty) && (r.pos != 0 || r.fill != 0)) flush_buffer(t, r);  // drop read data first
    if (r.fill >= r.buffer_size && !flush_buffer(t, r)) return false;
    t.mem().write8(buffer_at(r, r.fill), c);
    r.fill++;
    r.pos = r.fill;
    r.flags |= kDirty;
    return true;
}
}  // namespace

Stream open(Tool& t, std::string_view path, std::string_view mode, uint16_t buffer_size) {
    uint16_t flags = kOpen;
    bool create = false;
    uint8_t access = 0;
    if (mode == "r" || mode == "rb") {
        flags |= kCanRead;
    } else if (mode == "rb+" || mode == "r+b") {
        flags |= kCanRead | kCanWrite;
        access = 2;
    } else if (mode == "w" || mode == "wb") {
        flags |= kCanWrite;
        create = true;
    } else {
        return -1;
    }
    if (mode == "r" || mode == "w") flags |= kText;
    Stream s = -1;
    for (size_t i = 0; i < kStreams && s < 0; ++i)
        if (!(t.d.streams[i].flags & kOpen)) s = Stream(i);
    if (s < 0) return -1;
    uint16_t size = std::max(buffer_size, kMinBuffer);
    std::optional<pc::FarPtr> buffer;
    while (!(buffer = heap::alloc(t, size)) && size > kMinBuffer) size = uint16_t(size / 2);
    if (!buffer) return -1;
    dos::Result h = create ? dos::create(t, path, 0) : dos::open(t, path, access);
    if (!h.ok) {
        heap::free(t, *buffer);
        return -1;
    }
    StreamRecord& r = t.d.streams[s];
    r = StreamRecord{flags, h.value, buffer->seg, size, 0, 0, 0};
    return s;
}

int flush(Tool& t, Stream s) {
    StreamRecord* r = record(t, s);
    if (!r) return -1;
    if (!(r->flags & kDirty)) return 0;
    return flush_buffer(t, *r) ? 0 : -1;
}

int close(Tool& t, Stream s) {
    StreamRecord* r = record(t, s);
    if (!r) return -1;
    const bool flushed = !(r->flags & kDirty) || flush_buffer(t, *r);
    const bool closed = dos::close(t, r->handle).ok;
    heap::free(t, pc::FarPtr{r->buffer_seg, 0});
    *r = StreamRecord{};
    return flushed && closed ? 0 : -1;
}

int getc(Tool& t, Stream s) {
    StreamRecord* r = record(t, s);
    if (!r) return kEof;
    int c = raw_getc(t, *r);
    if (!(r->flags & kText) || c == kEof) return c;
    if (c == 0x1A) {
        r->pos--;  // the end mark stays the end
        r->flags |= kAtEnd;
        return kEof;
    }
    if (c == '\r') {
        int next = raw_getc(t, *r);
        if (next == '\n') return '\n';
        if (next != kEof) r->pos--;
    }
    return c;
}

size_t read(Tool& t, Stream s, std::span<uint8_t> out) {
    size_t n = 0;
    for (; n < out.size(); ++n) {
        int c = getc(t, s);
        if (c == kEof) break;
        out[n] = uint8_t(c);
    }
    return n;
}

size_t write(Tool& t, Stream s, std::span<const uint8_t> in) {
    StreamRecord* r = record(t, s);
    if (!r) return 0;
    size_t n = 0;
    for (; n < in.size(); ++n) {
        if ((r->flags & kText) && in[n] == '\n' && !raw_putc(t, *r, '\r')) break;
        if (!raw_putc(t, *r, in[n])) break;
    }
    return n;
}

size_t write_text(Tool& t, Stream s, std::string_view text) {
    return write(t, s, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

int seek(Tool& t, Stream s, int32_t offset, int origin) {
    StreamRecord* r = record(t, s);
    if (!r || origin < 0 || origin > 2) return -1;
    const int32_t here = int32_t(r->base + r->pos);
    if (!flush_buffer(t, *r)) return -1;
    int32_t target = offset;
    uint8_t dos_origin = 0;
    if (origin == 1) target = here + offset;
    if (origin == 2) dos_origin = 2;
    auto at = dos::seek(t, r->handle, dos_origin, target);
    if (!at.ok) return -1;
    r->base = at.position;
    r->pos = r->fill = 0;
    r->flags = uint16_t(r->flags & ~(kAtEnd | kFailed));
    return 0;
}

int32_t tell(Tool& t, Stream s) {
    StreamRecord* r = record(t, s);
    return r ? int32_t(r->base + r->pos) : -1;
}

void rewind(Tool& t, Stream s) { seek(t, s, 0, 0); }

bool at_end(Tool& t, Stream s) {
    StreamRecord* r = record(t, s);
    return !r || (r->flags & kAtEnd);
}

uint16_t handle_of(Tool& t, Stream s) {
    StreamRecord* r = record(t, s);
    return r ? r->handle : 0xFFFF;
}

int set_length(Tool& t, Stream s, uint32_t length) {
    StreamRecord* r = record(t, s);
    if (!r || !flush_buffer(t, *r)) return -1;
    const uint32_t here = r->base;
    auto at = dos::seek(t, r->handle, 0, int32_t(length));
    if (!at.ok) return -1;
    auto n = dos::write(t, r->handle, buffer_at(*r, 0), 0);  // a write of 0 bytes sets the length
    r->base = here;
    return n.ok ? 0 : -1;
}

}  // namespace tools::io
