// The replay's line batch: unstyled lines of one write mode and colour reach the back-end 64 at a time in
// one polyline call.
#include "driver/core/routine_calls.h"
#include "driver/core/variant.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/replay.h"
#include "driver/drawing/draw_stages.h"

namespace gd {

namespace {
uint16_t segments_offset() { return GD_FIELD(replay.batch.words); }

void empty(Gd& g) {
    g.d.replay.batch.count = 0;
    g.d.replay.batch.fill = segments_offset();
}

// The batch takes its mode, colour and style from the record that starts it.
void take_attributes(Gd& g, const DlRecord& r) {
    g.d.line_batch = LineBatchAttributes{uint16_t(r.attribute & 0x0F), r.colour, uint16_t(r.attribute >> 4)};
}

// A record joins a batch only with its whole attribute byte equal to the batch's write mode, so every
// styled line makes a batch of its own.
bool joins(const Gd& g, const DlRecord& r) {
    const LineBatchAttributes& b = g.d.line_batch;
    return r.attribute == b.write_mode && r.colour == b.colour && (r.attribute >> 4) == b.style;
}

// The HD63484 takes y negated; the batch is the one place where the shared code knows it.
int16_t chip_y(int16_t y) { return int16_t(-uint16_t(y)); }
}  // namespace

void line_batch_add(Gd& g, int16_t x1, int16_t neg_y1, int16_t x2, int16_t neg_y2) {
    LineBatchSegments& b = g.d.replay.batch;
    if (b.count >= kLineBatchSegments) line_batch_flush(g);
    int16_t* w = &b.words[b.count * kLineBatchSegmentWords];
    w[0] = x1;
    w[1] = neg_y1;
    w[2] = x2;
    w[3] = neg_y2;
    ++b.count;
    b.fill = uint16_t(b.fill + 2 * kLineBatchSegmentWords);
    if (b.count == kLineBatchSegments) line_batch_flush(g);
}

void line_batch_flush(Gd& g) {
    // A back-end with batches of its own flushes them; it has no board synchronisation after a flush.
    if (const BackEndReplay* own = g.v.backend->replay) return own->flush(g);
    LineBatchSegments& b = g.d.replay.batch;
    if (b.count != 0) backend_ops(g).acrtc_polyline(g, b.count, segments_offset());
    empty(g);
    pc::Regs r = g.call_regs(0);
    call_hook(g, g.d.hooks.board_sync, r);
}

void line_batch_restart(Gd& g) {
    if (g.d.replay.batch.count != 0) line_batch_flush(g);
    g.d.replay.batch.fill = segments_offset();
}

void line_batch_discard(Gd& g) {
    empty(g);
    if (const BackEndReplay* own = g.v.backend->replay) own->discard(g);
}

void line_batch_line(Gd& g, const DlRecord& r) {
    if (g.d.replay.batch.count == 0) {
        take_attributes(g, r);
    } else if (!joins(g, r)) {
        line_batch_flush(g);
        take_attributes(g, r);
    }
    ClipPoint a{r.coords[0], r.coords[1]}, b{r.coords[2], r.coords[3]};
    // Replayed lines are always cut to the window, whatever the view mask.
    if (!gd_line_to_window(g, a, b)) return;
    a = window_to_screen(g, a);
    b = window_to_screen(g, b);
    // Cut to the window, the ends fit the board's words.
    line_batch_add(g, int16_t(a.x), chip_y(int16_t(a.y)), int16_t(b.x), chip_y(int16_t(b.y)));
}

}  // namespace gd
