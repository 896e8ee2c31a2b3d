#include "driver/clients/bios_client.h"

namespace gd::bios {

void set_cursor(Gd& g, uint8_t row, uint8_t column) {
    pc::Regs r = g.call_regs(0x0200);
    r.set_dh(row);
    r.set_dl(column);
    g.m.interrupt(0x10, r);
}

void write_char(Gd& g, uint8_t c, uint8_t attribute) {
    pc::Regs r = g.call_regs(uint16_t(0x0900 | c));
    r.bx = attribute;
    r.cx = 1;
    g.m.interrupt(0x10, r);
}

uint16_t read_key(Gd& g) {
    pc::Regs r = g.call_regs(0x0000);
    g.m.interrupt(0x16, r);
    return r.ax;
}

}  // namespace gd::bios
