#include "driver/clients/dos_client.h"

#include "pc/core/errors.h"

namespace gd::dos {

namespace {
Result call(Gd& g, pc::Regs& r) {
    g.m.interrupt(0x21, r);
    return Result{!r.carry(), r.ax};
}

Result path_call(Gd& g, uint16_t ax, pc::FarPtr path, uint16_t cx) {
    pc::Regs r = g.call_regs(ax);
    r.ds = path.seg;
    r.dx = path.off;
    r.cx = cx;
    return call(g, r);
}

Result transfer(Gd& g, uint8_t function, uint16_t handle, pc::FarPtr buffer, uint16_t count) {
    pc::Regs r = g.call_regs(uint16_t(function << 8));
    r.bx = handle;
    r.cx = count;
    r.ds = buffer.seg;
    r.dx = buffer.off;
    return call(g, r);
}
}  // namespace

void print(Gd& g, uint16_t data_offset) {
    pc::Regs r = g.call_regs(0x0900);
    r.dx = data_offset;
    g.m.interrupt(0x21, r);
}

void put_char(Gd& g, uint8_t c) {
    pc::Regs r = g.call_regs(0x0200);
    r.dx = c;
    g.m.interrupt(0x21, r);
}

pc::FarPtr get_vector(Gd& g, uint8_t n) {
    pc::Regs r = g.call_regs(uint16_t(0x3500 | n));
    g.m.interrupt(0x21, r);
    return pc::FarPtr{r.es, r.bx};
}

void set_vector(Gd& g, uint8_t n, pc::FarPtr handler) {
    pc::Regs r = g.call_regs(uint16_t(0x2500 | n));
    r.ds = handler.seg;
    r.dx = handler.off;
    g.m.interrupt(0x21, r);
}

Result alloc_memory(Gd& g, uint16_t paragraphs) {
    pc::Regs r = g.call_regs(0x4800);
    r.bx = paragraphs;
    return call(g, r);
}

Result free_memory(Gd& g, uint16_t segment) {
    pc::Regs r = g.call_regs(0x4900);
    r.es = segment;
    return call(g, r);
}

uint16_t current_psp(Gd& g) {
    pc::Regs r = g.call_regs(0x6200);
    g.m.interrupt(0x21, r);
    return r.bx;
}

uint16_t environment_segment(Gd& g, uint16_t psp) { return g.mem().read16(pc::FarPtr{psp, 0x2C}); }

uint16_t version(Gd& g) {
    pc::Regs r = g.call_regs(0x3000);
    g.m.interrupt(0x21, r);
    return r.ax;
}

Result open(Gd& g, pc::FarPtr path, uint8_t mode) { return path_call(g, uint16_t(0x3D00 | mode), path, 0); }
Result create(Gd& g, pc::FarPtr path, uint16_t attributes) { return path_call(g, 0x3C00, path, attributes); }
Result create_unique(Gd& g, pc::FarPtr folder, uint16_t attributes) {
    return path_call(g, 0x5A00, folder, attributes);
}
Result remove(Gd& g, pc::FarPtr path) { return path_call(g, 0x4100, path, 0); }
Result make_directory(Gd& g, pc::FarPtr path) { return path_call(g, 0x3900, path, 0); }
Result rename(Gd& g, pc::FarPtr from, pc::FarPtr to) {
    pc::Regs r = g.call_regs(0x5600);
    r.ds = from.seg;
    r.dx = from.off;
    r.es = to.seg;
    r.di = to.off;
    return call(g, r);
}

Result read(Gd& g, uint16_t handle, pc::FarPtr buffer, uint16_t count) {
    return transfer(g, 0x3F, handle, buffer, count);
}
Result write(Gd& g, uint16_t handle, pc::FarPtr buffer, uint16_t count) {
    return transfer(g, 0x40, handle, buffer, count);
}

SeekResult seek(Gd& g, uint16_t handle, uint8_t origin, uint32_t offset) {
    pc::Regs r = g.call_regs(uint16_t(0x4200 | origin));
    r.bx = handle;
    r.cx = uint16_t(offset >> 16);
    r.dx = uint16_t(offset);
    g.m.interrupt(0x21, r);
    if (r.carry()) return SeekResult{false, r.ax, 0};
    return SeekResult{true, 0, uint32_t(r.dx) << 16 | r.ax};
}

Result close(Gd& g, uint16_t handle) {
    pc::Regs r = g.call_regs(0x3E00);
    r.bx = handle;
    return call(g, r);
}

void exit(Gd& g, uint8_t code) {
    pc::Regs r = g.call_regs(uint16_t(0x4C00 | code));
    g.m.interrupt(0x21, r);
    throw pc::MachineError("DOS did not end the program (int 21h 4Ch returned)");
}

void stay_resident(Gd& g, uint8_t code, uint16_t paragraphs) {
    pc::Regs r = g.call_regs(uint16_t(0x3100 | code));
    r.dx = paragraphs;
    g.m.interrupt(0x21, r);
    throw pc::MachineError("DOS did not keep the program resident (int 21h 31h returned)");
}

}  // namespace gd::dos
