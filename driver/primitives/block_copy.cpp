// The block copy: API code 40 stores a source rectangle inside the window, API code 41 copies it on the
// screen to a destination corner (the back-end's copy_block and copy_block_to do the moving).
#include "driver/primitives/block_copy.h"

#include <utility>

#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"
#include "driver/drawing/clipping.h"
#include "driver/drawing/draw_stages.h"
#include "driver/drawing/view_transform.h"
#include "driver/screen/cursor.h"

namespace gd {

void gd_copy_source(Gd& g, pc::Regs& r) {
    CopyRecord& c = g.d.copy;
    ClipPoint a{wrap_s16(r.bx), wrap_s16(r.cx)}, b{wrap_s16(r.dx), wrap_s16(r.si)};
    list_to_screen_2(g, a, b);
    if (clip_outcodes(g.d.clip, a, b) != 0) {
        c.source_valid = 0;
        return;
    }
    // Corners in order, so that the width and height are never negative.
    if (b.x < a.x) std::swap(a.x, b.x);
    if (b.y < a.y) std::swap(a.y, b.y);
    const WindowState& w = g.d.win;
    c.x1 = wrap_s16(a.x + w.origin_x);
    c.y1 = wrap_s16(a.y + w.origin_y);
    c.x2 = wrap_s16(b.x + w.origin_x);
    c.y2 = wrap_s16(b.y + w.origin_y);
    c.source_valid = backend_ops(g).copy_block(g);
}

void gd_copy_block(Gd& g, pc::Regs& r) {
    CopyRecord& c = g.d.copy;
    if (c.source_valid == 0) return;
    cursor_hide(g);
    ClipPoint d{wrap_s16(r.bx), wrap_s16(r.cx)};
    list_to_screen_1(g, d);
    const ClipPoint e{d.x + c.width, d.y + c.height};
    if (clip_outcodes(g.d.clip, d, e) != 0) {
        // A destination that leaves the window gets only its outline.
        box_clip_draw(g, d.x, d.y, e.x, e.y, false);
        return;
    }
    WindowState& w = g.d.win;
    c.dest_x = wrap_s16(d.x + w.origin_x);
    c.dest_y = wrap_s16(d.y + w.origin_y);
    w.write_mode = kWriteReplace;
    w.colour = g.d.desc.colour_mask;
    backend_ops(g).acrtc_set_colours(g, kWriteReplace, g.d.desc.colour_mask, g.d.desc.colour_mask);
    backend_ops(g).copy_block_to(g);
}

}  // namespace gd
