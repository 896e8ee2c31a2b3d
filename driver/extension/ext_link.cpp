#include "driver/extension/ext_link.h"

#include "driver/clients/dos_client.h"
#include "driver/core/code_layout.h"
#include "driver/core/variant.h"
#include "driver/core/write_modes.h"
#include "driver/primitives/primitive_entries.h"
#include "driver/screen/cursor.h"
#include "driver/screen/message_printer.h"

namespace gd {

namespace {
constexpr uint8_t kSignature[4] = {'d', 'I', 5, 0};  // the handler's bytes 2..5
constexpr uint8_t kAccepted = 5;                     // AH of the start call's answer
constexpr uint16_t kForwardClass = 0x4000;

bool has_signature(Gd& g, pc::FarPtr handler) {
    for (uint16_t i = 0; i < 4; ++i)
        if (g.mem().read8(pc::FarPtr{handler.seg, uint16_t(handler.off + 2 + i)}) != kSignature[i]) return false;
    return true;
}

// The entries draw only into a started screen of an active driver.
bool entries_live(const Gd& g) { return g.d.active == 1 && g.d.ext.graphics_started == 1; }

// The entries are far routines of their own: the caller's data segments come back as they were.
template <class F>
void as_entry(pc::Regs& r, F&& body) {
    const uint16_t ds = r.ds, es = r.es;
    body();
    r.ds = ds;
    r.es = es;
}
}  // namespace

void ext7e_detect(Gd& g, bool graphics_started) {
    DriverData& d = g.d;
    d.p.link_on = 0;
    d.p.link_answer = 0;
    d.ext.graphics_started = graphics_started ? 1 : 0;
    const pc::FarPtr handler = dos::get_vector(g, kExtVector);
    if (!has_signature(g, handler)) return;

    ExtInitBlock& b = d.ext.block;
    b.plane_width = d.p.plane_width;
    b.plane_height = d.p.plane_height;
    b.line_entry = code::kExtLine;
    b.box_entry = code::kExtBox;
    b.attribute_entry = code::kExtAttribute;
    b.trace_entry = code::kExtTrace;
    b.far_entry = code::kFarEntry;
    for (uint16_t& e : b.reserved_entry) e = code::kExtReserved;

    pc::Regs r = g.call_regs(0);
    r.dx = g.cs;
    r.si = GD_FIELD(ext.block);
    g.m.interrupt(kExtVector, r);
    if (r.ah() != kAccepted) return;
    d.p.link_answer = r.bx;
    d.p.link_on = 1;
    d.ext.handler_off = handler.off;
    d.ext.handler_seg = handler.seg;
}

void ext7e_close(Gd& g) {
    g.d.p.link_on = 0;
    g.d.ext.graphics_started = 0;
}

void gd_esc_ext7e(Gd& g, pc::Regs& r) {
    DriverData& d = g.d;
    if (d.p.link_on == 0) return;
    // An extension that has gone since the start call (its vector moved or its signature is gone) is
    // not called.
    const pc::FarPtr handler = dos::get_vector(g, kExtVector);
    if (handler.off != d.ext.handler_off || handler.seg != d.ext.handler_seg || !has_signature(g, handler)) return;
    cursor_hide(g);

    uint16_t sub = g.mem().read16(pc::FarPtr{r.es, r.si});
    if (sub & 0x8000) sub = uint16_t(-sub);
    const uint16_t mode = d.win.write_mode, colour = d.win.colour, zero = d.win.colour0_substitute;
    const uint16_t cls = d.p.class_word, id_low = d.p.element_id_low, id_high = d.p.element_id_high;
    d.p.element_id_low = 1;
    d.p.element_id_high = 0;
    d.p.class_word = kForwardClass;
    d.win.write_mode = kWriteOr;
    d.win.colour = d.p.link_colour;

    pc::Regs call = r;
    call.ax = uint16_t(2 * sub);
    call.cx = uint16_t((d.p.link_ch & 0xFF) << 8 | (d.p.link_cl & 0xFF));
    call.ds = g.ds;
    g.m.interrupt(kExtVector, call);
    r.ax = call.ax;
    r.dx = call.dx;

    d.win.write_mode = mode;
    d.win.colour = colour;
    d.win.colour0_substitute = zero;
    d.p.class_word = cls;
    d.p.element_id_low = id_low;
    d.p.element_id_high = id_high;
}

void ext_line_entry(Gd& g, pc::Regs& r) {
    as_entry(r, [&] {
        if (!entries_live(g)) return;
        cursor_hide(g);
        gd_line_record(g, int16_t(r.bx), int16_t(r.cx), int16_t(r.dx), int16_t(r.si), r.di);
    });
}

void ext_box_entry(Gd& g, pc::Regs& r) {
    as_entry(r, [&] {
        if (!entries_live(g)) return;
        cursor_hide(g);
        gd_box_record(g, int16_t(r.bx), int16_t(r.cx), int16_t(r.dx), int16_t(r.si), r.di);
    });
}

void ext_attribute_entry(Gd& g, pc::Regs& r) {
    as_entry(r, [&] {
        if (!entries_live(g)) return;
        g.d.win.write_mode = r.ax;
        g.d.win.colour = r.bx;
        g.d.p.background_colour = r.cx;
        backend_ops(g).acrtc_set_colours(g, r.ax, r.bx, r.cx);
    });
}

void ext_trace_entry(Gd& g, pc::Regs& r) {
    as_entry(r, [&] {
        if (!entries_live(g)) return;
        script_run_dump(g, r, GD_FIELD(messages.number_entry));
    });
}

void ext_reserved_entry(Gd&, pc::Regs&) {}

}  // namespace gd
