#include "driver/clients/xms_client.h"

namespace gd::xms {

namespace {
constexpr uint8_t kNoDriver = 0x80;  // "function not implemented", also when no driver is there

pc::FarPtr entry(Gd& g) { return pc::FarPtr{g.d.xms.entry_seg, g.d.xms.entry_off}; }

// AX = 1 is success; BL the error code otherwise.
Result call(Gd& g, pc::Regs& r) {
    if (!present(g)) return Result{false, kNoDriver};
    g.m.far_call(entry(g), r);
    if (r.ax == 1) return Result{true, r.dx};
    return Result{false, r.bl()};
}

uint32_t far_offset(pc::FarPtr p) { return uint32_t(p.seg) << 16 | p.off; }

Result move(Gd& g, uint32_t length, uint16_t src_handle, uint32_t src, uint16_t dst_handle, uint32_t dst) {
    XmsMoveBlock& b = g.d.xms.move;
    b.length = length;
    b.source_handle = src_handle;
    b.source_offset = src;
    b.dest_handle = dst_handle;
    b.dest_offset = dst;
    pc::Regs r = g.call_regs(0x0B00);
    r.si = GD_FIELD(xms.move);
    return call(g, r);
}
}  // namespace

bool detect(Gd& g) {
    g.d.xms.entry_seg = 0;
    g.d.xms.entry_off = 0;
    pc::Regs r = g.call_regs(0x4300);
    g.m.interrupt(0x2F, r);
    if (r.al() != 0x80) return false;
    r = g.call_regs(0x4310);
    g.m.interrupt(0x2F, r);
    g.d.xms.entry_seg = r.es;
    g.d.xms.entry_off = r.bx;
    return present(g);
}

bool present(Gd& g) { return g.d.xms.entry_seg != 0 || g.d.xms.entry_off != 0; }

uint16_t version(Gd& g) {
    if (!present(g)) return 0;
    pc::Regs r = g.call_regs(0x0000);
    g.m.far_call(entry(g), r);
    return r.ax;
}

Result largest_free(Gd& g) {
    pc::Regs r = g.call_regs(0x0800);
    if (!present(g)) return Result{false, kNoDriver};
    g.m.far_call(entry(g), r);
    // Function 08h answers in AX (largest block) and BL (error when AX = 0).
    if (r.ax != 0) return Result{true, r.ax};
    return Result{false, r.bl()};
}

Result allocate(Gd& g, uint16_t kilobytes) {
    pc::Regs r = g.call_regs(0x0900);
    r.dx = kilobytes;
    return call(g, r);
}

Result release(Gd& g, uint16_t handle) {
    pc::Regs r = g.call_regs(0x0A00);
    r.dx = handle;
    return call(g, r);
}

Result move_to(Gd& g, uint16_t handle, uint32_t offset, uint32_t length, pc::FarPtr source) {
    return move(g, length, 0, far_offset(source), handle, offset);
}

Result move_from(Gd& g, uint16_t handle, uint32_t offset, uint32_t length, pc::FarPtr destination) {
    return move(g, length, handle, offset, 0, far_offset(destination));
}

}  // namespace gd::xms
