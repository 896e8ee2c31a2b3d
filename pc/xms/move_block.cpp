#include "pc/xms/move_block.h"

#include <algorithm>
#include <vector>

namespace pc {

XmsMoveBlock XmsMoveBlock::read(const Memory& mem, FarPtr at) {
    XmsMoveBlock mb;
    mb.length = mem.read32(at);
    mb.source_handle = mem.read16(at + 4);
    mb.source_offset = mem.read32(at + 6);
    mb.dest_handle = mem.read16(at + 10);
    mb.dest_offset = mem.read32(at + 12);
    return mb;
}

void XmsMoveBlock::write(Memory& mem, FarPtr at) const {
    mem.write32(at, length);
    mem.write16(at + 4, source_handle);
    mem.write32(at + 6, source_offset);
    mem.write16(at + 10, dest_handle);
    mem.write32(at + 12, dest_offset);
}

namespace {

// Resolves one end: its start and the size of the memory it lies in, or false for a bad handle.
bool resolve(const ExtendedMemory& xm, uint16_t handle, uint32_t offset, XmsMovePlan::End& end, uint64_t& limit) {
    if (handle == 0) {
        // Not wrapped at 1 MiB: a pointer past it is refused rather than moved to low memory.
        FarPtr p = FarPtr::from_dword(offset);
        end = {0, uint32_t(p.seg) * 16 + p.off};
        limit = kMemorySize;
        return true;
    }
    if (!xm.valid(handle)) return false;
    end = {handle, offset};
    limit = xm.size_bytes(handle);
    return true;
}

// The first byte must lie inside its memory unless nothing is moved.
bool start_ok(uint64_t start, uint64_t limit, uint32_t length) { return start < limit || (start == limit && length == 0); }

}  // namespace

XmsError plan_xms_move(const XmsMoveBlock& mb, const ExtendedMemory& xm, XmsMovePlan& plan) {
    if (mb.length & 1) return XmsError::kBadLength;
    XmsMovePlan p;
    p.length = mb.length;
    uint64_t src_limit = 0, dst_limit = 0;
    if (!resolve(xm, mb.source_handle, mb.source_offset, p.source, src_limit)) return XmsError::kBadSourceHandle;
    if (!start_ok(p.source.start, src_limit, mb.length)) return XmsError::kBadSourceOffset;
    if (!resolve(xm, mb.dest_handle, mb.dest_offset, p.dest, dst_limit)) return XmsError::kBadDestHandle;
    if (!start_ok(p.dest.start, dst_limit, mb.length)) return XmsError::kBadDestOffset;
    if (uint64_t(p.source.start) + mb.length > src_limit || uint64_t(p.dest.start) + mb.length > dst_limit)
        return XmsError::kBadLength;
    bool same_memory = p.source.handle == p.dest.handle;
    bool overlap = same_memory && p.source.start < uint64_t(p.dest.start) + mb.length &&
                   p.dest.start < uint64_t(p.source.start) + mb.length;
    if (overlap && p.source.start > p.dest.start) return XmsError::kBadOverlap;
    plan = p;
    return XmsError::kNone;
}

void run_xms_move(const XmsMovePlan& plan, ExtendedMemory& xm, Memory& mem) {
    if (plan.length == 0) return;
    // Through a buffer, so that an overlapping move reads every byte before it is overwritten.
    std::vector<uint8_t> buf(plan.length);
    if (plan.source.handle == 0) {
        mem.read_block(plan.source.start, buf);
    } else {
        auto src = xm.bytes(plan.source.handle).subspan(plan.source.start, plan.length);
        std::copy(src.begin(), src.end(), buf.begin());
    }
    if (plan.dest.handle == 0) {
        mem.write_block(plan.dest.start, buf);
    } else {
        auto dst = xm.bytes(plan.dest.handle).subspan(plan.dest.start, plan.length);
        std::copy(buf.begin(), buf.end(), dst.begin());
    }
}

}  // namespace pc
